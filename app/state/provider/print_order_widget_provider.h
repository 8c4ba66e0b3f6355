#pragma once

#include <QList>

#include <QCoroTask>

#include "models/order.h"
#include "models/printer.h"
#include "provider/notifier_default.h"
#include "provider/order_view_printing.h"

namespace zunaro {

class Feedback;

// The print sheet's state: the printers to choose from, the document
// (receipt, kitchen ticket or per-unit tickets) and whether only the marked
// lines print. print() hands the choice to the print callback and waits for
// it; several jobs may follow one another, but one at a time.
class PrintOrderWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(PrintOrderWidgetProvider)

 public:
  enum class Document { receipt, kitchen, tickets };

  PrintOrderWidgetProvider(bool isSelectedItems, Order order, PrintOrderCallback onPrint,
                           QList<Printer> printers, Feedback* feedback, QObject* parent = nullptr);

  const Order& order() const { return order_; }
  const QList<Printer>& printers() const { return printers_; }
  // The chosen printer's position, or -1.
  int printerIndex() const { return printerIndex_; }
  void setPrinterIndex(int index);
  Document document() const { return document_; }
  void setDocument(Document document);
  bool onlySelected() const { return onlySelected_; }
  void setOnlySelected(bool value);
  bool isPrinting() const { return isPrinting_; }
  bool canPrint() const { return !isPrinting_ && printerIndex_ >= 0; }

  // Runs the print callback with the current choice; a second call while
  // one runs does nothing. What the callback throws is shown as an error
  // toast.
  [[nodiscard]] QCoro::Task<void> print();

 private:
  Order order_;
  PrintOrderCallback onPrint_;
  QList<Printer> printers_;
  int printerIndex_{-1};
  Document document_{Document::receipt};
  bool onlySelected_{false};
  bool isPrinting_{false};
};

}  // namespace zunaro
