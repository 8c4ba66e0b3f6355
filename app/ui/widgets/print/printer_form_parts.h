#pragma once

#include <QColor>
#include <QString>
#include <QBoxLayout>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

#include "provider/printer_form_options.h"
#include "utils/enum/print_locale_enum.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/searchable_dropdown.h"

class QLabel;

namespace zunaro {

class ButtonApp;
class Feedback;
class SwitchApp;

namespace printer_form {

inline const QColor kInk = QColor::fromRgba(0xFF232323);
inline const QColor kGrey = QColor::fromRgba(0xFF5A5A5A);
inline const QColor kErrorRed = QColor::fromRgba(0xFFB3261E);

QString trText(const char* key);
// A label over a field.
QLabel* sectionLabel(const QString& text, QWidget* parent);
// A plain text block.
QLabel* bodyText(const QString& text, int size, const QColor& colour, QWidget* parent);
// A label with a help icon after it.
QWidget* labelWithHelp(const QString& text, std::function<void()> onHelp, QWidget* parent,
                       const QString& helpName);
// The help alert of a label: the text aligned to the start.
void showHelp(Feedback* feedback, const QString& text, const QString& title = {});
SwitchApp* autoCutSwitch(std::function<void(bool)> onChanged, QWidget* parent);
void setButtonLoading(ButtonApp* button, bool loading);
// The frame of the printer forms: margins of 4, the "salvar" ButtonApp.
FormFrameOptions printerFrame(std::function<void()> onSave);

// A dropdown the owner sets again after every change: it is rebuilt only
// when the value it shows changes.
template <class T>
class DropdownSlot : public QWidget {
 public:
  using Options = typename SearchableDropdown<T>::Options;

  explicit DropdownSlot(Options options, QWidget* parent = nullptr)
      : QWidget(parent), options_(std::move(options)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
  }

  void setValue(std::optional<T> value) {
    if (value == options_.value) return;
    options_.value = std::move(value);
    build();
  }
  const std::optional<T>& value() const { return options_.value; }
  const QList<T>& items() const { return options_.items; }
  SearchableDropdown<T>* dropdown() const { return dropdown_; }
  // The text the closed box shows.
  QString shownText() const {
    return options_.value && options_.itemLabel ? options_.itemLabel(*options_.value)
                                                : options_.hint;
  }

 private:
  void build() {
    if (dropdown_ != nullptr) dropdown_->deleteLater();
    dropdown_ = new SearchableDropdown<T>(options_, this);
    layout()->addWidget(dropdown_);
  }

  Options options_;
  SearchableDropdown<T>* dropdown_{};
};

using OptionDropdown = DropdownSlot<PrinterOptionItem>;
using SectorDropdown = DropdownSlot<PrintLocaleEnum>;

// A dropdown over printer option items, calling `onChanged` with the
// chosen one.
OptionDropdown* optionDropdown(
    const QString& hint, const QList<PrinterOptionItem>& items,
    std::optional<PrinterOptionItem> value,
    std::function<void(const std::optional<PrinterOptionItem>&)> onChanged, QWidget* parent);
// The three font-size dropdowns (body, kitchen, company name), each under
// its label, added to `column`; each calls its own `onChanged`.
using OptionChanged = std::function<void(const std::optional<PrinterOptionItem>&)>;
QList<OptionDropdown*> addFontDropdowns(QBoxLayout* column, const QList<PrinterOptionItem>& items,
                                        const std::array<OptionChanged, 3>& onChanged,
                                        QWidget* parent);
// A dropdown over every sector, each shown by its description.
SectorDropdown* sectorDropdown(std::optional<PrintLocaleEnum> value,
                               std::function<void(const std::optional<PrintLocaleEnum>&)> onChanged,
                               QWidget* parent);

}  // namespace printer_form
}  // namespace zunaro
