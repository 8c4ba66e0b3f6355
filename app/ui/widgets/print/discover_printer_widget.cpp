#include "widgets/print/discover_printer_widget.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "provider/discover_printer_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/print/card_list_bluetooth_device.h"
#include "widgets/print/discovery_dialog.h"

namespace zunaro {
namespace {

QString discoverTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

// How far the list is pulled down before it scans again.
constexpr int kPullDistance = 80;
constexpr int kWheelPull = 240;

}  // namespace

DiscoverPrinterWidget::DiscoverPrinterWidget(DiscoverPrinterWidgetProvider* provider,
                                             QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("discoverPrinterWidget"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  ToolbarModalOptions bar;
  bar.title = discoverTr("selecionar_impressora");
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
  column->addWidget(new ToolbarModal(bar, this));

  stack_ = new QStackedWidget(this);
  stack_->setMinimumHeight(360);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 3;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = discoverTr("erro_carregar_dispositivos_tentar_novamente");
  errorOptions.buttonText = discoverTr("tentar_novamente");
  errorOptions.onPressed = [this] { fireAndForget(provider_->listen()); };
  error_ = new ErrorPage(errorOptions, stack_);
  error_->setObjectName(QStringLiteral("discoveryError"));
  ErrorPageOptions emptyOptions;
  emptyOptions.message = discoverTr("nenhum_dispositivo_encontrado");
  emptyOptions.buttonText = discoverTr("tentar_novamente");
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
  listLayout_->addStretch(1);
  scroll_->setWidget(listHolder_);
  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(scroll_);
  stack_->addWidget(empty_);
  column->addWidget(stack_, 1);
  for (QWidget* pulled : {static_cast<QWidget*>(scroll_->viewport()), static_cast<QWidget*>(error_),
                          static_cast<QWidget*>(empty_), static_cast<QWidget*>(skeleton_)}) {
    pulled->installEventFilter(this);
  }

  connect(provider_, &NotifierDefault::changed, this, &DiscoverPrinterWidget::refresh);
  refresh();
}

DiscoverPrinterWidget::~DiscoverPrinterWidget() {
  provider_->dispose();
}

void DiscoverPrinterWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (listened_) return;
  listened_ = true;
  // After the first frame.
  QPointer<DiscoverPrinterWidget> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self) fireAndForget(self->provider_->listen());
      },
      Qt::QueuedConnection);
}

void DiscoverPrinterWidget::pullToRefresh() {
  fireAndForget(provider_->listen());
}

bool DiscoverPrinterWidget::eventFilter(QObject* watched, QEvent* event) {
  const bool atTop =
      scroll_->verticalScrollBar()->value() == scroll_->verticalScrollBar()->minimum();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      pullY_ = atTop ? int(static_cast<QMouseEvent*>(event)->position().y()) : -1;
      break;
    case QEvent::MouseButtonRelease: {
      const int y = int(static_cast<QMouseEvent*>(event)->position().y());
      const bool pulled = pullY_ >= 0 && y - pullY_ >= kPullDistance;
      pullY_ = -1;
      if (pulled) {
        pullToRefresh();
        return true;
      }
      break;
    }
    case QEvent::Wheel: {
      const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
      if (atTop && delta > 0) {
        wheelPull_ += delta;
        if (wheelPull_ >= kWheelPull) {
          wheelPull_ = 0;
          pullToRefresh();
        }
      } else {
        wheelPull_ = 0;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void DiscoverPrinterWidget::syncCards() {
  const QList<BtDevice> items = provider_->items();
  // Devices keep their place: only changed rows are made again, new ones
  // are appended.
  int same = 0;
  while (same < cards_.size() && same < items.size() &&
         cards_.at(same)->device() == items.at(same)) {
    ++same;
  }
  while (cards_.size() > same) {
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
  const bool empty = provider_->items().isEmpty();
  if (provider_->isLoading() && empty) {
    stack_->setCurrentWidget(skeleton_);
  } else if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (!empty) {
    syncCards();
    stack_->setCurrentWidget(scroll_);
  } else {
    stack_->setCurrentWidget(empty_);
  }
}

KitDialog* openDiscoverPrinter(QWidget* context, DiscoverPrinterWidgetProvider* provider) {
  return printer_form::openDiscoveryDialog<DiscoverPrinterWidget>(
      context, QStringLiteral("discoverPrinterDialog"), 750, 0,
      [provider](QWidget* card) { return new DiscoverPrinterWidget(provider, card); });
}

}  // namespace zunaro
