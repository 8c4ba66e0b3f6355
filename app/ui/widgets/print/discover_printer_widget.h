#pragma once

#include <QList>
#include <QWidget>
#include "widgets/kit/holder_link.h"
#include "widgets/kit/list_pages.h"

class QScrollArea;
class QVBoxLayout;

namespace zunaro {

class CardListBluetoothDevice;
class DiscoverPrinterWidgetProvider;
class ErrorPage;
class Feedback;
class KitDialog;
class SimpleSkeleton;

// The Bluetooth discovery: a top bar with help and close, then the
// placeholder while the first scan runs with nothing found yet, the error
// view, the devices found, or the empty view. Pulling the list or any of
// those pages down (or scrolling up past the list's top) scans again. Takes its holder over; a scan
// starts once it is first shown.
class DiscoverPrinterWidget : public QWidget {
  Q_OBJECT

 public:
  explicit DiscoverPrinterWidget(DiscoverPrinterWidgetProvider* provider,
                                 QWidget* parent = nullptr);

  DiscoverPrinterWidgetProvider& provider() const { return *provider_; }
  ListPages* body() const { return stack_; }
  SimpleSkeleton* skeleton() const { return skeleton_; }
  ErrorPage* errorPage() const { return error_; }
  ErrorPage* emptyPage() const { return empty_; }
  QScrollArea* list() const { return scroll_; }
  const QList<CardListBluetoothDevice*>& cards() const { return cards_; }
  QWidget* helpButton() const { return help_; }
  QWidget* closeButton() const { return close_; }
  // What pulling the body down does.
  void pullToRefresh();

 Q_SIGNALS:
  void closeRequested();

 private:
  void refresh();
  void syncCards();

  DiscoverPrinterWidgetProvider* provider_{};
  ListPages* stack_{};
  SimpleSkeleton* skeleton_{};
  ErrorPage* error_{};
  ErrorPage* empty_{};
  QScrollArea* scroll_{};
  QWidget* listHolder_{};
  QVBoxLayout* listLayout_{};
  QList<CardListBluetoothDevice*> cards_;
  QWidget* help_{};
  QWidget* close_{};
  HolderLink holderLink_;
};

// Shows the discovery in a dialog at most 750 wide over `context`'s window;
// the dialog takes the holder over and is deleted once closed.
KitDialog* openDiscoverPrinter(QWidget* context, DiscoverPrinterWidgetProvider* provider);

}  // namespace zunaro
