/*
 * Shows the Bluetooth devices that a DiscoverPrinterWidgetProvider finds and passes the chosen one
 * back to it. The first show, a pull and the buttons of the error and empty pages all call the
 * holder's listen(). refresh() then reads the holder's items, loading and error state, brings the
 * cards in line through syncCards() and tells ListPages what to show. The holder becomes a child
 * of the widget, so the callbacks here use it without a null check.
 */
#include "widgets/print/discover_printer_widget.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "provider/discover_printer_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/first_show.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/print/card_list_bluetooth_device.h"
#include "widgets/print/discovery_dialog.h"

namespace zunaro {

DiscoverPrinterWidget::DiscoverPrinterWidget(DiscoverPrinterWidgetProvider* provider,
                                             QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("discoverPrinterWidget"));
  // Takes ownership: the holder is deleted together with this widget.
  provider_->setParent(this);
  ToolbarModalOptions bar;
  bar.title = Translations::tr("selecionar_impressora");
  KitIconButton::Options helpOptions;
  helpOptions.symbol = KitIcon::HelpOutline;
  helpOptions.onPressed = [this] { provider_->helpBluetooth(); };
  auto* help = new KitIconButton(helpOptions);
  help->setObjectName(QStringLiteral("bluetoothHelp"));
  help_ = help;
  KitIconButton::Options closeOptions;
  closeOptions.symbol = KitIcon::Close;
  closeOptions.onPressed = [this] { Q_EMIT closeRequested(); };
  auto* close = new KitIconButton(closeOptions);
  close->setObjectName(QStringLiteral("closeDiscovery"));
  close_ = close;
  bar.actions = {help, close};
  QVBoxLayout* column = toolbarModalColumn(this, std::move(bar));

  stack_ = new ListPages(this);
  stack_->setMinimumHeight(360);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 3;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = Translations::tr("erro_carregar_dispositivos_tentar_novamente");
  errorOptions.buttonText = Translations::tr("tentar_novamente");
  errorOptions.onPressed = [this] { fireAndForget(provider_->listen()); };
  error_ = new ErrorPage(errorOptions, stack_);
  error_->setObjectName(QStringLiteral("discoveryError"));
  ErrorPageOptions emptyOptions;
  emptyOptions.message = Translations::tr("nenhum_dispositivo_encontrado");
  emptyOptions.buttonText = Translations::tr("tentar_novamente");
  emptyOptions.onPressed = [this] { fireAndForget(provider_->listen()); };
  empty_ = new ErrorPage(emptyOptions, stack_);
  empty_->setObjectName(QStringLiteral("discoveryEmpty"));
  scroll_ = new QScrollArea(stack_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  listHolder_ = new QWidget;
  listLayout_ = new QVBoxLayout(listHolder_);
  listLayout_->setContentsMargins(16, 12, 16, 16);
  listLayout_->setSpacing(8);
  // Must remain the last item of the layout, as syncCards() inserts each card just before it to
  // keep the cards packed at the top.
  listLayout_->addStretch(1);
  scroll_->setWidget(listHolder_);
  stack_->setPages(skeleton_, error_, empty_, scroll_);
  column->addWidget(stack_, 1);
  auto* pull = new PullToRefresh(scroll_, [this] { pullToRefresh(); });
  // The pull helper is built on the scroll area, so the other three pages are registered one by
  // one to make the gesture work there too.
  for (QWidget* page : {static_cast<QWidget*>(error_), static_cast<QWidget*>(empty_),
                        static_cast<QWidget*>(skeleton_)}) {
    pull->watch(page);
  }

  // Linked only after the pages and the list layout exist, because refresh() uses them.
  holderLink_.follow(this, provider_, &DiscoverPrinterWidget::refresh);
  afterFirstShow(this, [this] { fireAndForget(provider_->listen()); });
}

void DiscoverPrinterWidget::pullToRefresh() {
  fireAndForget(provider_->listen());
}

// Keeps the leading cards whose device equals the item at the same index and makes everything
// after the first difference again. With cards A, B, C and items A, X, C, D only A is kept: C and
// B are removed, then X, C and D are added.
void DiscoverPrinterWidget::syncCards() {
  const QList<BtDevice> items = provider_->items();
  // Devices keep their place: only changed rows are made again, new ones
  // are appended.
  int same = 0;
  // Both bounds are needed, as the new list can be shorter or longer than the cards.
  while (same < cards_.size() && same < items.size() &&
         cards_.at(same)->device() == items.at(same)) {
    ++same;
  }
  while (cards_.size() > same) {
    // Taken from the end so the kept cards do not shift. Hiding makes the card vanish at once,
    // while the deletion waits for the event loop, which matters if the card's own click led here.
    CardListBluetoothDevice* card = cards_.takeLast();
    card->hide();
    card->deleteLater();
  }
  for (int i = same; i < items.size(); ++i) {
    auto* card = new CardListBluetoothDevice(
        items.at(i),
        [this](const BtDevice& device) { fireAndForget(provider_->selectPrinter(device)); },
        listHolder_);
    listLayout_->insertWidget(listLayout_->count() - 1, card);
    cards_.append(card);
  }
}

void DiscoverPrinterWidget::refresh() {
  // On an error or an empty list the cards are left as they are; the next sync compares them with
  // the new items.
  const bool empty = provider_->items().isEmpty();
  // Devices found while still listening stay in view.
  if (!empty && !provider_->hasError()) syncCards();
  // Loading counts only while nothing is found. With two devices during a scan the arguments say
  // not loading and has items; with none they say loading.
  stack_->showFor(provider_->isLoading() && empty, provider_->hasError(), !empty);
}

KitDialog* openDiscoverPrinter(QWidget* context, DiscoverPrinterWidgetProvider* provider) {
  // A height share of 0 makes openDiscoveryDialog() set no maximum height on the card.
  return printer_form::openDiscoveryDialog<DiscoverPrinterWidget>(
      context, QStringLiteral("discoverPrinterDialog"), 750, 0,
      [provider](QWidget* card) { return new DiscoverPrinterWidget(provider, card); });
}

}  // namespace zunaro
