/*
 * Lets the user pick the unsent lines of an order in a bottom sheet and send them to the kitchen.
 * open() builds the modal, shows the sheet and waits for it to close. The modal's provider holds
 * the selection and the sending state, and its change signal runs refresh(), which redraws
 * switches and buttons from that state. A successful send() puts the new order into a result
 * shared with open() and then closes the sheet; a cancel closes it with the result empty.
 */
#include "widgets/order_view/send_to_kitchen_modal.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcorosignal.h>

#include <memory>

#include "feedback/feedback.h"
#include "provider/send_to_kitchen_modal_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"

namespace zunaro {
namespace {

QLabel* kitchenLabel(const QString& text, double size, int weight, const QColor& color,
                     QWidget* parent) {
  QLabel* label = kitTextLabel(text, size, weight, color, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// Keeps the sheet open while a send runs: Escape and taps outside it are
// swallowed then.
class KitchenSheetGuard : public QObject {
 public:
  // The parent must be the sheet the filter is installed on: it ties the guard's life to the
  // sheet, and eventFilter compares the target of a press with it.
  KitchenSheetGuard(SendToKitchenModalProvider* provider, QObject* parent)
      : QObject(parent), provider_(provider) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (provider_ && provider_->sending()) {
      if (event->type() == QEvent::MouseButtonPress && watched == parent()) return true;
      if (event->type() == QEvent::KeyPress &&
          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        return true;
      }
      if (event->type() == QEvent::Close) {
        // A close event starts out accepted, so returning true alone would still let the close go
        // through; ignoring it makes QWidget::close() refuse.
        event->ignore();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<SendToKitchenModalProvider> provider_;
};

}  // namespace

// ---- content ---------------------------------------------------------------

SendToKitchenModalContent::SendToKitchenModalContent(SendToKitchenModalProvider* provider,
                                                     Order order, std::function<void()> onCancel,
                                                     std::function<void(Order)> onSent,
                                                     QWidget* parent)
    : QWidget(parent),
      provider_(provider),
      order_(std::move(order)),
      onCancel_(std::move(onCancel)),
      onSent_(std::move(onSent)) {
  setObjectName(QStringLiteral("sendToKitchenContent"));
  const QColor primary = KitTheme::current().primary;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(10);

  auto* icon = new KitBrandIconLabel(QStringLiteral("send"), 56, KitThemeColor::primary(), this);
  icon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  column->addWidget(
      kitchenLabel(Translations::tr("enviar_para_cozinha"), 20, 700, kit::kText, this));
  column->addWidget(
      kitchenLabel(Translations::tr("selecione_itens_para_enviar"), 14, 400, kit::kHint, this));

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("sendToKitchenLines"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMaximumHeight(360);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(
      QStringLiteral("#sendToKitchenLines { background: %1; border-radius: 10px; }"
                     " #sendToKitchenRows { background: transparent; }")
          .arg(kit::withAlpha(primary, 0.06).name(QColor::HexArgb)));
  auto* rows = new QWidget(scroll);
  rows->setObjectName(QStringLiteral("sendToKitchenRows"));
  rowColumn_ = new QVBoxLayout(rows);
  rowColumn_->setContentsMargins(12, 8, 12, 8);
  rowColumn_->setSpacing(2);
  scroll->setWidget(rows);
  column->addWidget(scroll);

  // Both actions are set by refresh, which follows the sending state.
  AlertButtons::Options pair;
  pair.paddingFactor = 0;
  auto* buttons = new AlertButtons(std::move(pair), this);
  cancel_ = buttons->cancelButton();
  cancel_->setObjectName(QStringLiteral("sendToKitchenCancel"));
  send_ = buttons->confirmButton();
  send_->setObjectName(QStringLiteral("sendToKitchenSend"));
  column->addWidget(buttons);

  // Connected with this as context, so the link ends with the content. The direct call after it
  // fills the rows and buttons for the first time, without waiting for a change.
  if (provider_) connect(provider_, &NotifierDefault::changed, this, [this] { refresh(); });
  refresh();
}

// Brings rows and buttons in line with the provider and runs again on each change. The selection
// is initialised from the order before it is read; existing rows are kept and just get new
// options.
void SendToKitchenModalContent::refresh() {
  if (!provider_) return;
  provider_->initSelection(order_);
  const bool sending = provider_->sending();
  const int count = provider_->selectedCount();

  // The rows are the unsent lines of the order as it came: made once.
  if (rows_.isEmpty()) {
    for (const OrderItem& item : order_.items) {
      if (item.ticketId) continue;
      const qint64 id = item.id;
      SwitchAppOptions options;
      options.label = SendToKitchenModalProvider::lineLabel(item);
      // The id is captured by value because item is a reference that ends with the loop step. A
      // toggle during a send is dropped, so this switch cannot alter the selection while it is
      // being sent.
      options.onChanged = [this, id](bool on) {
        if (provider_ && !provider_->sending()) provider_->toggle(id, on);
      };
      auto* row = new SwitchApp(options, rowColumn_->parentWidget());
      row->setObjectName(QStringLiteral("sendToKitchenLine_%1").arg(id));
      rowColumn_->addWidget(row);
      rows_.append(row);
      rowIds_.append(id);
    }
    rowColumn_->addStretch(1);
  }
  for (int i = 0; i < rows_.size(); ++i) {
    // rows_ and rowIds_ run in parallel, so index i means the same line in both. Starting from the
    // row's present options keeps its label and handler.
    SwitchAppOptions options = rows_[i]->options();
    options.value = provider_->isSelected(rowIds_[i]);
    options.isDisabled = sending;
    rows_[i]->setOptions(std::move(options));
  }

  ButtonApp::Options cancel = cancel_->options();
  cancel.onPressed = nullptr;
  if (!sending) {
    cancel.onPressed = [this] {
      if (onCancel_) onCancel_();
    };
  }
  cancel_->setOptions(std::move(cancel));

  ButtonApp::Options sendOptions = send_->options();
  sendOptions.text = sending ? Translations::tr("enviando")
                             : Translations::tr("enviar") + QStringLiteral(" (%1)").arg(count);
  sendOptions.isLoading = sending;
  sendOptions.onPressed = nullptr;
  // Sending needs at least one selected line; with none the button shows "(0)" after its text and
  // has no handler.
  if (!sending && count > 0) {
    sendOptions.onPressed = [this] { fireAndForget(send()); };
  }
  send_->setOptions(std::move(sendOptions));
}

QCoro::Task<void> SendToKitchenModalContent::send() {
  if (!provider_ || provider_->sending()) co_return;
  // The content may be destroyed while the send is awaited; self tells afterwards whether members
  // can still be touched.
  QPointer<SendToKitchenModalContent> self(this);
  QCoro::Task<std::optional<Order>> sending = provider_->sendToKitchen(order_);
  std::optional<Order> sent = co_await std::move(sending);
  if (!self || !sent) co_return;
  order_ = *sent;
  // Copied first: closing the sheet deletes this content. The order is
  // handed to the sheet's opener, which takes it once the sheet has closed.
  std::function<void()> close = onCancel_;
  std::function<void(Order)> handOver = onSent_;
  // The hand-over has to come before the close: once the sheet has closed, open() returns whatever
  // the shared result holds.
  if (handOver) handOver(std::move(*sent));
  if (close) close();
}

// ---- the sheet -------------------------------------------------------------

SendToKitchenModal::SendToKitchenModal(Api& api, Feedback* feedback, Order order,
                                       std::function<void()> onCancel,
                                       std::function<void(Order)> onSent, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("sendToKitchenModal"));
  // The provider comes first, since the content's constructor already calls refresh() on it.
  provider_ = new SendToKitchenModalProvider(api, feedback, this);
  holderLink_.own(provider_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  content_ = new SendToKitchenModalContent(provider_, std::move(order), std::move(onCancel),
                                           std::move(onSent), this);
  layout->addWidget(content_);
}

SendToKitchenModalProvider& SendToKitchenModal::provider() const {
  return *provider_;
}

// Completes when the sheet closes, with the updated order after a successful send and with nullopt
// after a cancel; it also gives nullopt at once without a context or a sheet. api and feedback are
// references held across the wait, so they have to live until it ends.
QCoro::Task<std::optional<Order>> SendToKitchenModal::open(QPointer<QWidget> context, Api& api,
                                                           Feedback& feedback, Order order) {
  if (!context) co_return std::nullopt;
  auto result = std::make_shared<std::optional<Order>>();
  // The modal needs its close callback before the sheet exists, so the callback shares an empty
  // handle that is filled in once the sheet is made. The handle is a QPointer, so closing a sheet
  // already gone does nothing.
  auto sheetHandle = std::make_shared<QPointer<BottomSheetDialog>>();
  auto close = [sheetHandle] {
    if (*sheetHandle) (*sheetHandle)->accept();
  };
  auto* modal = new SendToKitchenModal(api, &feedback, std::move(order), close,
                                       [result](Order sent) { *result = std::move(sent); });
  BottomSheetOptions options;
  options.showTop = false;
  options.scrollBody = false;
  QPointer<BottomSheetDialog> sheet = DynamicBottomSheet::bottomSheet(
      modal, context, Translations::tr("enviar_para_cozinha"), options);
  *sheetHandle = sheet;
  if (!sheet) co_return std::nullopt;
  sheet->installEventFilter(new KitchenSheetGuard(&modal->provider(), sheet));
  // Awaited through a waiter of our own: the sheet deletes itself on close,
  // which could drop a resume bound to it.
  detail::DialogWait wait(sheet.data());
  // The wait is skipped when a result is already there or the sheet is not visible, because an end
  // that has already happened would not signal again and the coroutine would stay suspended.
  if (!wait.result && sheet->isVisible()) co_await qCoro(&wait, &detail::DialogWait::ended);
  co_return *result;
}

}  // namespace zunaro
