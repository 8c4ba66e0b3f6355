#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "provider/my_printers_screen_provider.h"
#include "widgets/print/printer_dialogs_host.h"
#include "widgets/kit/card_grid.h"
#include "widgets/kit/toolbar_app.h"

class QScrollArea;

namespace zunaro {

class AppScope;
class ButtonApp;
class CardListPrinters;
class EmptyPage;
class Feedback;

// The cards of the printers: two columns 10 apart with a width to height
// ratio of 2.7 when more than 800 wide (three when more than
// `threeColumnsAbove`, if given), else one column with 10 below each.
class MyPrintersGrid : public CardGrid {
  Q_OBJECT

 public:
  using PrinterAction = std::function<void(const Printer& printer, int position)>;

  explicit MyPrintersGrid(QWidget* parent = nullptr, int threeColumnsAbove = 0);

  // One card per entry; a card whose printer and position did not change is
  // kept as it is.
  void showPrinters(const QList<MyPrinterEntry>& entries, const PrinterAction& onDelete,
                    const PrinterAction& onEdit);
  QList<CardListPrinters*> cards() const;
  int columnsFor(int width) const;

 private:
  int threeColumnsAbove_{};
  // What each card shows, to keep the cards that did not change.
  QStringList cardKeys_;
};

// The route "/printers/my-printers": this computer's Bluetooth and local
// printers as cards, added, edited and deleted here.
class MyPrintersScreen : public QWidget, public PrinterDialogsHost<MyPrintersDialogs> {
  Q_OBJECT

 public:
  explicit MyPrintersScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  MyPrintersScreen(MyPrintersScreenProvider* provider, Feedback* feedback, ToolbarDeps toolbar,
                   QWidget* parent = nullptr);

  MyPrintersScreenProvider& provider() const { return *provider_; }
  MyPrintersGrid* grid() const { return grid_; }
  EmptyPage* emptyPage() const { return empty_; }
  ButtonApp* addBluetoothButton() const { return addBluetooth_; }
  ButtonApp* addLocalButton() const { return addLocal_; }
  QScrollArea* scrollArea() const { return scroll_; }

 private:
  void refresh();

  MyPrintersScreenProvider* provider_{};
  QScrollArea* scroll_{};
  EmptyPage* empty_{};
  MyPrintersGrid* grid_{};
  ButtonApp* addBluetooth_{};
  ButtonApp* addLocal_{};
};

}  // namespace zunaro
