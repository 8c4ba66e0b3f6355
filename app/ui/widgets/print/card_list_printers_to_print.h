#pragma once

#include <QWidget>

#include <functional>

#include "models/printer.h"

class QLabel;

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

}  // namespace zunaro
