/*
 * Builds what the client screens have in common: the titled column, the switch between skeleton,
 * error page and content, and helpers for choosing a payment method. The frame's constructor gives
 * the retry callback to the error page and leaves the scroll area empty for the derived screen to
 * fill. Control then runs through showPage, whose true result tells the screen that its content is
 * the page on view.
 */
#include "widgets/clients/client_profile_frame.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "routes/routes_generator.h"
#include "translations/translations.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/payments/payment_method_widget_select.h"

namespace zunaro {

QVBoxLayout* clientScreenColumn(QWidget* screen, const QString& title, ToolbarDeps toolbar) {
  ToolbarAppOptions bar;
  bar.title = title;
  bar.deps = std::move(toolbar);
  return toolbarColumn(screen, std::move(bar));
}

Client routeClient(const QVariant& arguments) {
  // A missing or unconvertible "client" entry gives a default-constructed Client, not a failure.
  return RouteGenerator::argumentsMap(arguments).value(QStringLiteral("client")).value<Client>();
}

void showMethodField(InputClicable*& field, QWidget* slot, const QString& objectName,
                     const std::optional<PaymentMethod>& method, const QString& error,
                     std::function<void()> onTap) {
  const std::optional<QString> shown = method ? std::optional<QString>(method->name) : std::nullopt;
  // An early return also drops the new `onTap`: the field keeps the callback it was made with, so
  // that callback should not rely on values captured at the time of one call.
  if (field && field->options().value == shown && field->options().error == error) return;
  if (field) {
    // deleteLater leaves the old field in the layout until the event loop runs; hiding it first
    // keeps two fields from showing together.
    field->hide();
    field->deleteLater();
  }
  InputClicable::Options options;
  options.onTap = std::move(onTap);
  options.value = shown;
  options.hint = Translations::tr("toque_para_selecionar");
  options.error = error;
  field = new InputClicable(options, slot);
  field->setObjectName(objectName);
  slot->layout()->addWidget(field);
  field->show();
}

std::function<void(std::function<void(const PaymentMethod&)> picked)> oneMethodPicker(
    QWidget* context, Api* api, Feedback* feedback, QList<PaymentMethodTypeEnum> hidden) {
  // The returned function may be called after the widget has gone, hence the guarded pointer;
  // `api` and `feedback` are plain pointers and have to outlive it.
  QPointer<QWidget> where(context);
  return [where, api, feedback, hidden](std::function<void(const PaymentMethod&)> picked) {
    if (!where || api == nullptr) return;
    PaymentMethodWidgetSelect::pick(
        where, *api, feedback,
        [picked = std::move(picked)](const QList<PaymentMethod>& chosen) {
          // Choosing nothing leaves `picked` uncalled, so the caller keeps the method it had.
          if (!chosen.isEmpty() && picked) picked(chosen.first());
        },
        hidden);
  };
}

ClientProfileFrame::ClientProfileFrame(const QString& title, ToolbarDeps toolbar,
                                       std::function<void()> retry, QWidget* parent)
    : QWidget(parent) {
  QVBoxLayout* column = clientScreenColumn(this, title, std::move(toolbar));

  stack_ = new ListPages(this);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 6;
  ErrorPageOptions error;
  error.message = Translations::tr("erro_carregar_dados_tentar_novamente");
  error.buttonText = Translations::tr("tentar_novamente");
  error.onPressed = std::move(retry);
  auto* errorPage = new ErrorPage(error);
  scroll_ = new QScrollArea;
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // A profile is one record: one that is not there shows the error page.
  stack_->setPages(new SimpleSkeleton(skeletonOptions), errorPage, errorPage, scroll_);
  column->addWidget(stack_, 1);
}

bool ClientProfileFrame::showPage(bool loading, bool failed) {
  stack_->showFor(loading, failed, true);
  return !loading && !failed;
}

}  // namespace zunaro
