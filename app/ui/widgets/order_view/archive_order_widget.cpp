/*
 * Asks the user to confirm archiving or unarchiving an order and keeps the dialog open while the
 * request runs. `open` builds the holder and the widget inside a dialog made by
 * `openHolderDialog`. Confirming calls the holder, whose `changed` signal makes `refresh` show the
 * busy state or a refusal, after which the user can try again or cancel. On success the holder's
 * callback stores the order, shows the toast and closes the dialog, which completes the task.
 */
#include "widgets/order_view/archive_order_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include <chrono>

#include "feedback/feedback.h"
#include "provider/archive_order_widget_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_view/holder_dialog.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {
namespace {

constexpr int kArchiveDialogWidth = 420;

QLabel* archiveText(const QString& text, const QFont& font, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Plain text keeps markup characters in a message from being read as HTML, which QLabel would
  // otherwise detect.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(font);
  return label;
}

}  // namespace

ArchiveOrderWidget::ArchiveOrderWidget(ArchiveOrderWidgetProvider* provider,
                                       std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent), provider_(provider), onCancel_(std::move(onCancel)) {
  setObjectName(QStringLiteral("archiveOrderWidget"));
  // Title and question follow the state at opening and stay fixed; the confirm label is worked out
  // again in each `refresh`.
  const bool archived = provider_->isArchived();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 8);
  column->setSpacing(12);
  auto* title = archiveText(Translations::tr(archived ? QStringLiteral("desarquivar_pedido")
                                                      : QStringLiteral("arquivar_pedido")),
                            kit::font(18, 700), this);
  title->setObjectName(QStringLiteral("archiveTitle"));
  column->addWidget(title);
  auto* question =
      archiveText(Translations::tr(archived ? QStringLiteral("confirmar_desarquivar_pedido")
                                            : QStringLiteral("confirmar_arquivar_pedido")),
                  kit::font(15), this);
  question->setObjectName(QStringLiteral("archiveQuestion"));
  column->addWidget(question);
  message_ = archiveText(QString(), kit::font(14, 500), this);
  message_->setObjectName(QStringLiteral("archiveMessage"));
  QPalette palette = message_->palette();
  palette.setColor(QPalette::WindowText, KitTheme::current().error);
  message_->setPalette(palette);
  message_->hide();
  column->addWidget(message_);
  auto* host = new QWidget(this);
  host->setObjectName(QStringLiteral("archiveButtonsHost"));
  auto* hostColumn = new QVBoxLayout(host);
  hostColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(host);
  connect(provider_, &NotifierDefault::changed, this, &ArchiveOrderWidget::refresh);
  // Makes the first set of buttons, so it has to come after the message label and the named host
  // exist.
  refresh();
}

void ArchiveOrderWidget::refresh() {
  // An error without a text leaves the label hidden, and a later change without an error hides an
  // old refusal again.
  const bool failed = provider_->hasError() && provider_->message();
  message_->setVisible(failed);
  if (failed) message_->setText(*provider_->message());
  // The buttons are made afresh: their busy state follows the holder.
  auto* host = findChild<QWidget*>(QStringLiteral("archiveButtonsHost"));
  if (!host) return;
  // This may run inside the old confirm button's click, if the holder signals a change at once.
  // Hiding takes the old row out of the layout now, while `deleteLater` leaves the object alive
  // until the click has returned.
  if (buttons_) {
    buttons_->hide();
    buttons_->deleteLater();
  }
  AlertButtons::Options options;
  options.confirmText = Translations::tr(provider_->isArchived() ? QStringLiteral("desarquivar")
                                                                 : QStringLiteral("arquivar"));
  options.onConfirm = holderAction(provider_, &ArchiveOrderWidgetProvider::callFunction);
  options.onCancel = onCancel_;
  options.isLoading = provider_->isLoading();
  buttons_ = new AlertButtons(options, host);
  buttons_->setObjectName(QStringLiteral("archiveButtons"));
  host->layout()->addWidget(buttons_);
}

QCoro::Task<std::optional<Order>> ArchiveOrderWidget::open(Api& api, Feedback* feedback,
                                                           QPointer<QWidget> context, Order order) {
  return openHolderDialog(
      context, QStringLiteral("archiveOrderDialog"), false, kArchiveDialogWidth,
      [&api, feedback, order = std::move(order)](KitDialog* dialog,
                                                 std::function<void(Order)> handOver) {
        // Covers an answer that arrives after the dialog has been deleted: the order is still
        // handed over, but there is nothing left to close.
        QPointer<KitDialog> guard(dialog);
        auto* provider = new ArchiveOrderWidgetProvider(
            api, feedback, order,
            [handOver = std::move(handOver), guard, feedback](Order changed) {
              // The order has to be stored before `accept`, since closing the dialog lets
              // `openHolderDialog` go on and read the result.
              handOver(std::move(changed));
              if (feedback) {
                ToastOptions toast;
                toast.type = ToastOverlayTypeEnum::ok;
                toast.duration = std::chrono::seconds(4);
                feedback->toast(Translations::tr(QStringLiteral("sucesso")), std::move(toast));
              }
              if (guard) guard->accept();
            },
            dialog);
        return HolderDialogParts{
            provider, new ArchiveOrderWidget(provider, rejectOf(dialog), dialog->card())};
      });
}

}  // namespace zunaro
