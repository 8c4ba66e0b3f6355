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
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/searchable_dropdown.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class ButtonApp;
class Feedback;
class InputApp;
class SwitchApp;

namespace printer_form {

inline const QColor kInk = QColor::fromRgba(0xFF232323);
inline const QColor kGrey = QColor::fromRgba(0xFF5A5A5A);
inline const QColor kErrorRed = QColor::fromRgba(0xFFB3261E);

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
// The fields of a printer form in a part of `body` that scrolls on its own:
// the column returned takes the fields, and what the form puts in `body`
// after it (the save and test buttons) stays in view under them.
QVBoxLayout* scrolledFields(QVBoxLayout* body, QWidget* parent);
// The sheet of a printer form: a tap outside does not close it, and the
// form is fitted to the sheet, so its buttons stay in view.
BottomSheetOptions printerSheetOptions(const QString& iconName);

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

// Shows `error` under the field (none: no error), rebuilding it only when
// the error changed.
void showFieldError(InputApp* field, const std::optional<QString>& error);

// The print look every printer form has: the paper, the three font sizes,
// the sector and the automatic cutter.
struct LookFields {
  OptionDropdown* paper{};
  QList<OptionDropdown*> fonts;
  SectorDropdown* sector{};
  SwitchApp* autoCut{};
};
using SectorChanged = std::function<void(const std::optional<PrintLocaleEnum>&)>;
// What the look's fields call when the user changes them.
struct LookHandlers {
  OptionChanged paper;
  std::array<OptionChanged, 3> fonts;
  SectorChanged sector;
  std::function<void(bool)> autoCut;
};

// The handlers as the holder's setters; every form holder has
// setHasAutoCut.
template <class Holder>
LookHandlers lookHandlers(Holder* holder, void (Holder::*paper)(std::optional<PrinterOptionItem>),
                          std::array<void (Holder::*)(std::optional<PrinterOptionItem>), 3> fonts,
                          void (Holder::*sector)(std::optional<PrintLocaleEnum>)) {
  const auto option = [holder](void (Holder::*set)(std::optional<PrinterOptionItem>)) {
    return [holder, set](const std::optional<PrinterOptionItem>& item) { (holder->*set)(item); };
  };
  LookHandlers handlers;
  handlers.paper = option(paper);
  for (std::size_t i = 0; i < fonts.size(); ++i) handlers.fonts.at(i) = option(fonts.at(i));
  handlers.sector = [holder, sector](const std::optional<PrintLocaleEnum>& value) {
    (holder->*sector)(value);
  };
  handlers.autoCut = [holder](bool value) { holder->setHasAutoCut(value); };
  return handlers;
}

// The paper under "modelo_da_impressao", then the font sizes, added to
// `column`; the holder gives the items and the paper shown first.
template <class Holder>
LookFields addPaperAndFonts(QBoxLayout* column, const Holder& holder, const LookHandlers& handlers,
                            QWidget* parent);
LookFields addPaperAndFonts(QBoxLayout* column, const QList<PrinterOptionItem>& paperItems,
                            std::optional<PrinterOptionItem> paper,
                            const QList<PrinterOptionItem>& fontItems, const LookHandlers& handlers,
                            QWidget* parent);
template <class Holder>
LookFields addPaperAndFonts(QBoxLayout* column, const Holder& holder, const LookHandlers& handlers,
                            QWidget* parent) {
  return addPaperAndFonts(column, holder.paperItems(), holder.selectedPaper(),
                          holder.fontSizeItems(), handlers, parent);
}
// The sector under `sectorLabel`, then the cutter under its own label.
void addSectorAndCut(QBoxLayout* column, LookFields& look, QWidget* sectorLabel,
                     std::optional<PrintLocaleEnum> sector, const LookHandlers& handlers,
                     QWidget* parent);
// The sector's label with its help ("instrucoes_local_de_impressao").
QWidget* sectorHelpLabel(Feedback* feedback, QWidget* parent);

void showSectorAndCut(const LookFields& look, std::optional<PrintLocaleEnum> sector, bool autoCut);
// The holder's look in the fields.
template <class Holder>
void showLook(const LookFields& look, const Holder& holder, std::optional<PrintLocaleEnum> sector) {
  look.paper->setValue(holder.selectedPaper());
  look.fonts.at(0)->setValue(holder.selectedFontSize());
  look.fonts.at(1)->setValue(holder.selectedKitchenFontSize());
  look.fonts.at(2)->setValue(holder.selectedCompanyNameFontSize());
  showSectorAndCut(look, sector, holder.hasAutoCut());
}

}  // namespace printer_form
}  // namespace zunaro
