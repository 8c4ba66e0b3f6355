#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "models/printer.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class ButtonApp;

// One printer of the print sheet: its name (the custom name over the
// printer's own when they differ), its kind, its sector when it has one and
// an "imprimir" button, which shows progress and ignores presses while the
// printer is busy.
class CardListPrintersToPrint : public QWidget {
  Q_OBJECT

 public:
  CardListPrintersToPrint(Printer printer, std::function<void(const Printer&)> onPrint, bool busy,
                          QWidget* parent = nullptr);

  const Printer& printer() const { return printer_; }
  bool isBusy() const { return busy_; }
  void setBusy(bool busy);
  ButtonApp* printButton() const { return print_; }
  // The texts shown, top to bottom (tests read them).
  QStringList texts() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyButton();

  Printer printer_;
  std::function<void(const Printer&)> onPrint_;
  bool busy_{false};
  ButtonApp* print_{};
};

// The print sheets' column of printer cards, 8 apart.
class PrinterCardColumn : public QWidget {
 public:
  explicit PrinterCardColumn(QWidget* parent = nullptr);

  const QList<CardListPrintersToPrint*>& cards() const { return cards_; }
  // A card per printer, in this order, in place of those shown; `busy`
  // (when given) tells which show progress.
  void showPrinters(const QList<Printer>& printers,
                    const std::function<void(const Printer&)>& onPrint,
                    const std::function<bool(const Printer&)>& busy = {});

 private:
  QVBoxLayout* column_{};
  QList<CardListPrintersToPrint*> cards_;
};

}  // namespace zunaro
