#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "provider/print_order_widget_provider.h"
#include "utils/enum/print_model_enum.h"
#include "widgets/kit/holder_link.h"

class QLabel;

namespace zunaro {

class BottomSheetDialog;
class ButtonApp;
class CardListPrintersToPrint;
class PrinterCardColumn;
class ErrorPage;
class SwitchApp;

// The row of model chips: receipt, kitchen ticket, tickets, spread across
// the row; the current one filled with the primary colour.
class PrintModelChips : public QWidget {
  Q_OBJECT

 public:
  PrintModelChips(PrintModelEnum selected, std::function<void(PrintModelEnum)> onSelected,
                  QWidget* parent = nullptr);

  void setSelected(PrintModelEnum selected);
  PrintModelEnum selected() const { return selected_; }
  QAbstractButton* chip(PrintModelEnum model) const;

 private:
  void paintChips();

  PrintModelEnum selected_;
  std::function<void(PrintModelEnum)> onSelected_;
  QList<std::pair<PrintModelEnum, QAbstractButton*>> chips_;
};

// The print sheet's content: the model chips, "only marked lines" when
// lines are marked, the printers (network, Bluetooth, local) each with its
// print button, and printing on every printer of the order's sectors for
// the kitchen ticket. Without any printer: a page that leads to the
// settings. It stays open after printing.
class PrintOrderWidget : public QWidget {
  Q_OBJECT

 public:
  // Takes the holder over. `openSettings` opens the settings (the no-printer
  // page's "configurar").
  PrintOrderWidget(PrintOrderWidgetProvider* provider, std::function<void()> openSettings,
                   QWidget* parent = nullptr);

  PrintOrderWidgetProvider& provider() const { return *provider_; }
  QList<CardListPrintersToPrint*> cards() const;

  // Opens the sheet titled "imprimir_pedido" over `context`; with
  // `onSettings`, a "configuracoes" action in its top bar runs it.
  static BottomSheetDialog* open(QWidget* context, PrintOrderWidgetProvider* provider,
                                 std::function<void()> onSettings,
                                 std::function<void()> openSettings);

 private:
  void refresh();
  void rebuildCards();

  QPointer<PrintOrderWidgetProvider> provider_;
  ErrorPage* noPrinters_{};
  QWidget* content_{};
  PrintModelChips* chips_{};
  QWidget* onlySelectedSection_{};
  SwitchApp* onlySelected_{};
  QLabel* printersLabel_{};
  PrinterCardColumn* cards_{};
  QStringList cardKeys_;
  ButtonApp* printAll_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
