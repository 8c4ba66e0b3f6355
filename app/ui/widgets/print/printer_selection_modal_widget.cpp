/*
 * Shows a sheet for picking a printer and passes the choice to a callback, which for showWithPrint
 * prints a report. The holder reads the printers and signals `changed`; the widget then redraws
 * the spinner and the cards, and a tapped card goes back to the holder through selectPrinter. The
 * holder closes the sheet through a callback it receives before the sheet exists, so _show keeps
 * state shared between the two.
 */
#include "widgets/print/printer_selection_modal_widget.h"

#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/loading_more.h"
#include "widgets/print/card_list_printers_to_print.h"

namespace zunaro {

PrinterSelectionModalWidget::PrinterSelectionModalWidget(PrinterSelectionModalProvider* provider,
                                                         QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("printerSelectionModal"));
  // The widget becomes the holder's owner, so the holder made in _show is deleted along with the
  // sheet's content.
  provider_->setParent(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  loading_ = new LoadingMore(true, this);
  layout->addWidget(loading_, 0, Qt::AlignHCenter);
  cards_ = new PrinterCardColumn(this);
  layout->addWidget(cards_);
  connect(provider_, &PrinterSelectionModalProvider::changed, this,
          &PrinterSelectionModalWidget::refresh);
  // Shows the holder's present state, as a change signalled before the connection above would have
  // been missed.
  refresh();
}

void PrinterSelectionModalWidget::refresh() {
  if (!provider_) return;
  loading_->setLoading(provider_->isLoading());
  // No cards while the printers are read.
  cards_->showPrinters(provider_->isLoading() ? QList<Printer>() : provider_->printers(),
                       [this](const Printer& chosen) {
                         // Checked again at the tap, which comes long after this refresh has
                         // returned.
                         if (provider_) provider_->selectPrinter(chosen);
                       });
}

QList<CardListPrintersToPrint*> PrinterSelectionModalWidget::cards() const {
  return cards_->cards();
}

BottomSheetDialog* PrinterSelectionModalHelper::showWithPrint(QWidget* context,
                                                              PrintBuilder builder,
                                                              PrinterPickerDeps deps) {
  // The builder is kept in the callback and passed on as a const value, so it is still there if
  // the callback runs again. Printing is started without waiting for it.
  const auto onSelected = [builder = std::move(builder), deps](Printer printer) {
    fireAndForget(PrinterSelectionModalProvider::_printReport(std::move(printer), builder, deps));
  };
  return _show(context, onSelected, deps);
}

BottomSheetDialog* PrinterSelectionModalHelper::_show(QWidget* context,
                                                      std::function<void(Printer)> onSelected,
                                                      PrinterPickerDeps deps) {
  // The sheet does not exist yet while the holder first reads its printers:
  // a close asked for meanwhile waits for it.
  auto sheet = std::make_shared<QPointer<BottomSheetDialog>>();
  // Both values are shared pointers because the holder keeps `closeSheet` after this function has
  // returned, when plain locals would be gone.
  auto closeAsked = std::make_shared<bool>(false);
  const auto closeSheet = [sheet, closeAsked] {
    // Rejects the sheet if it is there, otherwise notes the request. After the sheet is deleted
    // the guarded pointer is null again, so a late call only sets a flag that is no longer read.
    if (*sheet) {
      (*sheet)->reject();
    } else {
      *closeAsked = true;
    }
  };
  auto* provider =
      new PrinterSelectionModalProvider(std::move(onSelected), std::move(deps), closeSheet);
  BottomSheetOptions options;
  options.iconName = QStringLiteral("print");
  *sheet = DynamicBottomSheet::bottomSheet(new PrinterSelectionModalWidget(provider), context,
                                           Translations::tr(QStringLiteral("selecione_impressora")),
                                           options);
  // Makes up for a close asked for during construction. It waits for the next turn of the event
  // loop, so the caller receives the sheet before it is rejected; if the sheet is deleted first,
  // the timer's call is dropped.
  if (*closeAsked) {
    QPointer<BottomSheetDialog> opened = *sheet;
    QTimer::singleShot(0, opened, [opened] {
      if (opened) opened->reject();
    });
  }
  return *sheet;
}

}  // namespace zunaro
