#pragma once

#include "provider/add_edit_business_hour_widget_provider.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class SearchableDropdownField;
class TimePickerButtonIcon;
struct TimePickerButtonIconOptions;

// The add-interval sheet: the day as a searchable drop-down, the opening
// and closing times as clock boxes side by side, and the frame's "salvar".
class AddEditBusinessHourWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit AddEditBusinessHourWidget(AddEditBusinessHourWidgetProvider* provider,
                                     QWidget* parent = nullptr);

  AddEditBusinessHourWidgetProvider& provider() const { return *provider_; }
  QWidget* dayDropdown() const { return day_; }
  TimePickerButtonIcon* openButton() const { return openButton_; }
  TimePickerButtonIcon* closeButton() const { return closeButton_; }
  QLabel* openText() const { return openText_; }
  QLabel* closeText() const { return closeText_; }

 private:
  void refresh();
  // The opening (or closing) time's picker, writing the holder.
  TimePickerButtonIconOptions timeOptions(bool opening);
  void rebuildDay();
  QWidget* timeBox(const char* label, TimePickerButtonIcon** button, QLabel** text, bool opening);

  AddEditBusinessHourWidgetProvider* provider_{};
  QVBoxLayout* daySlot_{};
  QWidget* day_{};
  int shownDay_{-1};
  TimePickerButtonIcon* openButton_{};
  TimePickerButtonIcon* closeButton_{};
  QLabel* openText_{};
  QLabel* closeText_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
