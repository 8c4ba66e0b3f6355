/*
 * Builds the page that stands in for the order view's normal body when the order cannot be shown
 * or worked on as usual. The caller picks the body; the error and waiter call pages have their own
 * branches, and whatever remains becomes the closed table page. Texts and icons start as keys and
 * names that ovText and ovIcon resolve, and the buttons start coroutine steps on the holder
 * without waiting for them. The lambdas written here hold the holder weakly, so a page that
 * outlives it does nothing when pressed.
 */
#include "pages/order/order_view_message_page.h"

#include <QColor>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include "pages/order/order_view_screen_look.h"
#include "provider/order_view_screen_provider.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/holder_view.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_view/order_view_details.h"
#include "widgets/order_view/total_order_widget.h"

// The order view's message pages: error, waiter call, cleaning, closed.

namespace zunaro {
namespace {

constexpr int kViewMessageWidth = 600;
const QColor kViewAmberText = QColor::fromRgba(0xFFFF8F00);
const QColor kViewAmberButton = QColor::fromRgba(0xFFFFC107);
const QColor kViewCleaningText = QColor::fromRgba(0xFF232323);
const QColor kViewDeepPurple = QColor::fromRgba(0xFF673AB7);

// A message page whose one button runs a step of the holder.
struct ActionMessage {
  const char* message;
  QColor color;
  const char* image;
  const char* button;
  const char* buttonImage;
  QColor buttonColor;
  // A member pointer rather than a bound call: orderActions() is looked up on the holder when the
  // button is pressed.
  QCoro::Task<void> (OrderViewOrderActions::*step)();
};

ErrorPageOptions actionMessageOptions(const ActionMessage& look,
                                      QPointer<OrderViewScreenProvider> holder) {
  ErrorPageOptions options;
  options.maxWidth = kViewMessageWidth;
  options.message = ovText(look.message);
  options.color = look.color;
  options.image = ovIcon(QString::fromLatin1(look.image));
  options.buttonText = ovText(look.button);
  options.buttonImage = ovIcon(QString::fromLatin1(look.buttonImage));
  options.buttonColor = look.buttonColor;
  // The step is copied out of look, which may be a temporary, as in the waiter call below; a
  // reference would dangle by the time the button is pressed.
  options.onPressed = [holder, step = look.step] {
    if (holder) fireAndForget((holder->orderActions().*step)());
  };
  return options;
}

}  // namespace

QWidget* makeOrderViewMessagePage(OrderViewRules::Body body, OrderViewScreenProvider* provider,
                                  const OrderViewSession& session, QWidget* parent) {
  using Body = OrderViewRules::Body;
  // A reference into the holder's own order, so the callback below captures the holder and not
  // this.
  const Order& order = provider->order();
  QPointer<OrderViewScreenProvider> holder(provider);
  if (body == Body::error) {
    ErrorPageOptions options;
    options.maxWidth = kViewErrorWidth;
    // An error with its own text is shown without a button; without text the general message
    // appears with a retry that loads the order again.
    if (provider->error()) {
      options.message = *provider->error();
    } else {
      options.message = ovText("erro_nao_foi_possivel_carregar");
      options.buttonText = ovText("tentar_novamente");
      options.onPressed = holderAction(provider, &OrderViewScreenProvider::loadOrder);
    }
    auto* page = centredIn(new ErrorPage(options), parent);
    page->setObjectName(QStringLiteral("orderViewError"));
    return page;
  }

  if (body == Body::waiterCall) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("orderViewWaiterCall"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kViewMargin, kViewMargin, kViewMargin, kViewMargin);
    column->setSpacing(kViewMargin);
    // The order handed to the callback is ignored, since onChangeStatus takes none and acts
    // through the holder.
    auto* totals = new TotalOrderWidget(order, true, [holder](const Order&) {
      if (holder) fireAndForget(holder->orderActions().onChangeStatus());
    });
    totals->setConfiguration(TotalsConfiguration::fromSession(session.auth));
    // The waiter call's details: no change of attendant from here.
    OrderViewDetails::Options details;
    details.order = order;
    details.isAdmin = session.allows(QString());
    auto* detailsWidget = new OrderViewDetails(std::move(details));
    // The details' actions need both the api and the feedback; when either is missing the details
    // are still shown, just not connected.
    if (session.api && session.feedback) {
      detailsWidget->connectActions(*session.api, *session.feedback, session.launcher,
                                    session.auth);
    }
    totals->setDetails(detailsWidget);
    column->addWidget(centredIn(totals, page));
    totals->setFixedWidth(kViewMessageWidth);
    const ErrorPageOptions options = actionMessageOptions(
        {"solicitado_atendimento", kViewAmberText, "notifications_active", "confirmar", "check",
         kViewAmberButton, &OrderViewOrderActions::confirmWaiterCall},
        holder);
    // Stretch 1 gives the message the height left over by the totals above it.
    column->addWidget(centredIn(new ErrorPage(options), page), 1);
    return page;
  }

  // A closed table: clean it first when it needs cleaning, else start serving.
  const QColor tone = KitTheme::brandPalette().l40;
  // Only the start-service page follows the brand palette, read at each build; the cleaning page
  // keeps fixed colours.
  const ActionMessage look = order.needsCleaning
                                 ? ActionMessage{"mesa_necessita_limpeza",
                                                 kViewCleaningText,
                                                 "cleaning",
                                                 "confirmar_limpeza",
                                                 "check",
                                                 kViewDeepPurple,
                                                 &OrderViewOrderActions::finishCleaning}
                                 : ActionMessage{"mesa_fechada_inicie_atendimento",
                                                 tone,
                                                 "menu",
                                                 "iniciar_atendimento",
                                                 "lock_open",
                                                 tone,
                                                 &OrderViewOrderActions::startService};
  const ErrorPageOptions options = actionMessageOptions(look, holder);
  auto* page = centredIn(new ErrorPage(options), parent);
  page->setObjectName(QStringLiteral("orderViewClosedTable"));
  return page;
}

}  // namespace zunaro
