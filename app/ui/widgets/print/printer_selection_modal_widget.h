#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "provider/printer_selection_modal_provider.h"

namespace zunaro {

class BottomSheetDialog;
class CardListPrintersToPrint;
class LoadingMore;
class PrinterCardColumn;

// The printer picker's body: a loading row while the printers are read,
// then one printer card per printer, whose print button chooses it.
class PrinterSelectionModalWidget : public QWidget {
  Q_OBJECT

 public:
  // Takes the holder over.
  explicit PrinterSelectionModalWidget(PrinterSelectionModalProvider* provider,
                                       QWidget* parent = nullptr);

  PrinterSelectionModalProvider& provider() const { return *provider_; }
  QList<CardListPrintersToPrint*> cards() const;
  LoadingMore* loading() const { return loading_; }

 private:
  void refresh();

  QPointer<PrinterSelectionModalProvider> provider_;
  LoadingMore* loading_{};
  PrinterCardColumn* cards_{};
};

// Prints a document that the caller builds for the printer the user picks:
// a sheet "selecione_impressora" lists every printer; a choice closes it,
// then the document is built for that printer and sent by its type.
class PrinterSelectionModalHelper {
 public:
  // Opens the sheet over `context` and returns at once; the sheet is
  // answered for tests.
  static BottomSheetDialog* showWithPrint(QWidget* context, PrintBuilder builder,
                                          PrinterPickerDeps deps);

 private:
  static BottomSheetDialog* _show(QWidget* context, std::function<void(Printer)> onSelected,
                                  PrinterPickerDeps deps);
};

}  // namespace zunaro
