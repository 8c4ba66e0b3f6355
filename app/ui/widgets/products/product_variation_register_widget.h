#pragma once

#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QPushButton;

namespace zunaro {

class Feedback;
class InputApp;
class KitRadio;
class ProductVariationRegisterWidgetProvider;
class SwitchApp;

// The flavour form: the mode (made by hand or linked to a product), the
// linked product's row or the hand-made fields, the digital-menu switch and
// "salvar". It never closes itself: the flavour list closes its sheet when
// the saved flavour comes back. Its "salvar" is its own filled button with
// the save icon, under the fields, pressing the frame's save.
class ProductVariationRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over; help texts open through `feedback`.
  ProductVariationRegisterWidget(ProductVariationRegisterWidgetProvider* provider,
                                 Feedback* feedback, QWidget* parent = nullptr);

  ProductVariationRegisterWidgetProvider& provider() const { return *provider_; }
  // The two modes, as chips of the kit's radio.
  KitRadio* manualOption() const { return manual_; }
  KitRadio* linkedOption() const { return linked_; }
  QWidget* manualFields() const { return manualFields_; }
  QWidget* linkedSection() const { return linkedSection_; }
  InputApp* nameField() const { return name_; }
  InputApp* valueField() const { return value_; }
  InputApp* costField() const { return cost_; }
  InputApp* stockField() const { return stock_; }
  InputApp* descriptionField() const { return description_; }
  SwitchApp* considersStockSwitch() const { return considersStock_; }
  SwitchApp* menuSwitch() const { return menu_; }
  QPushButton* pickButton() const { return pick_; }
  // The form's own "salvar" (the frame has no button of its own).
  QPushButton* saveButton() const { return save_; }
  QLabel* linkedName() const { return linkedName_; }
  // The picked product's 56-pixel square: its thumbnail, or a tinted box
  // with the restaurant-menu icon ("kitIcon" "restaurant").
  QWidget* linkedThumb() const { return linkedThumb_; }

 private:
  void refresh();
  void help(const char* title, const char* text);
  QWidget* buildLinkedSection();
  QWidget* buildManualFields();

  ProductVariationRegisterWidgetProvider* provider_{};
  Feedback* feedback_{};
  KitRadio* manual_{};
  KitRadio* linked_{};
  QWidget* manualFields_{};
  QWidget* linkedSection_{};
  QWidget* pickRow_{};
  QWidget* pickedCard_{};
  QLabel* linkedName_{};
  QWidget* thumbSlot_{};
  QWidget* linkedThumb_{};
  QString shownThumb_{QStringLiteral("-")};
  QLabel* linkedValue_{};
  QPushButton* pick_{};
  QPushButton* swap_{};
  InputApp* name_{};
  InputApp* description_{};
  InputApp* value_{};
  InputApp* cost_{};
  InputApp* stock_{};
  QWidget* stockBlock_{};
  QWidget* considersBlock_{};
  SwitchApp* considersStock_{};
  SwitchApp* menu_{};
  QPushButton* save_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
