/*
 * Opens the dialogs, sheets and route that an order board needs, and builds the links behind its
 * address dialog. Nothing is kept between calls: each function gets its feedback, launcher, API or
 * callbacks from the caller, and most return while the dialog is still open. Exceptions thrown
 * while a dialog is being built are caught here and become error toasts, while openOrder drops
 * them silently. An address goes through mapLinks, which joins it to two configurable origins,
 * then to a button that closes the dialog and passes the link to the launcher.
 */
#include "utils/order_utils/order_utils.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/print/text_to_print_string.h"
#include "widgets/clients/client_modal_send_message.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/orders/cancel_order_widget.h"
#include "widgets/orders/modal_delete_table.h"
#include "widgets/orders/new_order_widget.h"
#include "zunaro/map_links.h"

namespace zunaro {
namespace {

// An unset variable and an empty one both give the fallback, since qgetenv returns an empty array
// for either. Trailing slashes are cut from whichever value wins, because mapLinks appends paths
// that start with a slash: "host//" becomes "host".
QString originSetting(const char* variable, const char* fallback) {
  const QByteArray value = qgetenv(variable);
  QString origin = value.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(value);
  while (origin.endsWith(QLatin1Char('/'))) origin.chop(1);
  return origin;
}

// The exception's text is read as UTF-8 and shown as it is, without a translation lookup.
void orderErrorToast(Feedback& feedback, const std::exception& error) {
  feedback.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
}

// A sheet body standing in for a form that comes with its own screen; it
// names what it will hold.
QCoro::Task<void> showOrderDialog(QDialog* dialog) {
  // The dialog's result code is dropped, so whatever a choice should cause has to run from the
  // dialog's own callbacks.
  QCoro::Task<int> shown = DialogService::instance().show(dialog);
  co_await std::move(shown);
}

// The null check comes first, so a missing launcher and one that reports failure end in the same
// toast.
void launchLink(Feedback& feedback, UrlLauncherPlugin* launcher, const QUrl& url) {
  if (!launcher || !launcher->launch(url)) {
    feedback.toast(Translations::tr(QStringLiteral("falha_ao_executar_operacao")),
                   ToastOverlayTypeEnum::error);
  }
}

// The button grows sideways but keeps its own height, so the two links fill the dialog's width and
// stay equally tall.
ButtonApp* mapLinkButton(QWidget* parent, const QString& caption, const char* icon, QColor fill,
                         QColor textColor, std::function<void()> onPressed) {
  ButtonApp::Options options;
  options.text = caption;
  options.icon = KitPainting::icon(QString::fromUtf8(icon));
  options.iconSize = 22;
  options.color = fill;
  options.textColor = textColor;
  options.radius = 10;
  options.onPressed = std::move(onPressed);
  auto* button = new ButtonApp(options, parent);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

}  // namespace

// Both forms of the map carry the whole order, but a deleted order comes without "id", so a reader
// of the map must not count on that key.
QVariantMap OrderUtils::orderRouteArguments(const Order& order) {
  QVariantMap arguments;
  if (order.deletedAt) {
    arguments.insert(QStringLiteral("order"), QVariant::fromValue(order));
    arguments.insert(QStringLiteral("readOnly"), true);
  } else {
    arguments.insert(QStringLiteral("id"), order.id);
    arguments.insert(QStringLiteral("order"), QVariant::fromValue(order));
  }
  return arguments;
}

// The order and onUpdate are taken by value and live in the coroutine while the view is open.
// Feedback is only a reference, so it must outlive that wait.
QCoro::Task<void> OrderUtils::openOrder(Feedback& feedback, int position, Order order,
                                        OnUpdate onUpdate) {
  try {
    QCoro::Task<QVariant> opened =
        feedback.openRoute(QStringLiteral("/order"), orderRouteArguments(order));
    const QVariant result = co_await std::move(opened);
    // The type must match exactly. Without this test, a view closed with no result would hand
    // onUpdate a default-built Order, because QVariant::value falls back to one.
    if (result.metaType() != QMetaType::fromType<Order>() || !onUpdate) co_return;
    onUpdate(result.value<Order>(), position);
  } catch (const std::exception&) {
    // The order view reports its own failures; the board stays as it was.
  }
}

// Returns null when building the sheet throws; the toast appears only if the openers carry a
// feedback.
QDialog* OrderUtils::openRegister(const OrderBoardDeps& openers, bool canChange, QWidget* context,
                                  OnSave onSave, std::optional<Order> order,
                                  std::optional<OrderTypeEnum> initialType, bool tableDisabled) {
  try {
    const QString title =
        Translations::tr(order ? QStringLiteral("alterar_pedido") : QStringLiteral("novo_pedido"));
    // An empty sheetServices function is allowed and gives default services.
    NewOrderWidgetProvider::Services services =
        openers.sheetServices ? openers.sheetServices() : NewOrderWidgetProvider::Services{};
    // The order is moved away here, so the title, which depends on whether there is one, has to be
    // worked out before. When tableDisabled is false the sheet gets no value at all rather than an
    // explicit false.
    return NewOrderWidget::open(context, title, std::move(services), canChange, std::move(onSave),
                                std::move(order), initialType,
                                tableDisabled ? std::optional<bool>(true) : std::nullopt);
  } catch (const std::exception& error) {
    if (openers.feedback) orderErrorToast(*openers.feedback, error);
    return nullptr;
  }
}

QDialog* OrderUtils::declineOrderModal(const OrderBoardDeps& openers, QWidget* context,
                                       std::function<void(const Order&)> onCancelOrder,
                                       const Order& order) {
  try {
    // Without an API there is no sheet and no toast; the null result is the only sign.
    if (!openers.api) return nullptr;
    OrderPaymentsDeps payments;
    payments.api = openers.api;
    payments.feedback = openers.feedback;
    payments.session = openers.session;
    payments.launcher = openers.launcher;
    return CancelOrderWidget::open(context, payments, order, std::move(onCancelOrder));
  } catch (const std::exception& error) {
    if (openers.feedback) orderErrorToast(*openers.feedback, error);
    return nullptr;
  }
}

void OrderUtils::alertDelete(Feedback& feedback, int position, const Order& order,
                             std::function<void(int)> onConfirm) {
  // Without a context the request is dropped and onConfirm never runs.
  if (!feedback.hasContext()) return;
  try {
    // The position is fixed when the dialog is built, so it names the row as it was then, even if
    // the list changes while the question is open.
    auto* dialog = new ModalDeleteTable(order, [position, onConfirm = std::move(onConfirm)] {
      if (onConfirm) onConfirm(position);
    });
    fireAndForget(showOrderDialog(dialog));
  } catch (const std::exception& error) {
    orderErrorToast(feedback, error);
  }
}

void OrderUtils::onCallClient(QWidget* context, Feedback& feedback, const Order& order,
                              UrlLauncherPlugin* launcher, std::function<PrintContext()> print) {
  try {
    // The order is copied because the closure can outlive the caller's reference. The text is
    // generated when the closure is called, so it uses the print context of that moment, or a
    // default one when print is empty.
    auto receiptText = [order, print = std::move(print)] {
      return TextToPrintString::generateReceiptText(order, print ? print() : PrintContext{});
    };
    // A null context gives a dialog without a parent window.
    auto* dialog = new ClientModalSendMessage(order, launcher, &feedback, std::move(receiptText),
                                              context ? context->window() : nullptr);
    dialog->open();
  } catch (const std::exception& error) {
    orderErrorToast(feedback, error);
  }
}

std::optional<OrderUtils::MapLinks> OrderUtils::mapLinks(const QString& address,
                                                         const QString& mapSearchOrigin,
                                                         const QString& navigationOrigin) {
  const QString trimmed = address.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // Encoding keeps the address inside one query value: "Rua A, 10" becomes "Rua%20A%2C%2010", and
  // an "&" turns into "%26" instead of starting a new parameter. The result is plain ASCII, so
  // Latin-1 reads it unchanged.
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(trimmed));
  MapLinks links;
  // Strict parsing fits text that is already encoded: a malformed origin gives an invalid QUrl
  // rather than a corrected guess.
  links.mapSearch = QUrl(mapSearchOrigin + QStringLiteral("/maps/search/?api=1&query=") + encoded,
                         QUrl::StrictMode);
  links.navigation =
      QUrl(navigationOrigin + QStringLiteral("/ul?q=") + encoded + QStringLiteral("&navigate=yes"),
           QUrl::StrictMode);
  return links;
}

QString OrderUtils::mapSearchOrigin() {
  // The environment is read on each call, so nothing is cached between dialogs.
  return originSetting("ZUNARO_MAP_SEARCH_ORIGIN", deployment::kMapSearchOrigin);
}

QString OrderUtils::navigationOrigin() {
  return originSetting("ZUNARO_NAVIGATION_ORIGIN", deployment::kNavigationOrigin);
}

void OrderUtils::openAddressInMap(Feedback& feedback, UrlLauncherPlugin* launcher,
                                  const QString& address) {
  const std::optional<MapLinks> links = mapLinks(address, mapSearchOrigin(), navigationOrigin());
  if (!links) return;
  try {
    const auto [dialog, column] =
        makeKitDialog(nullptr, {.objectName = QStringLiteral("openAddressInMap"),
                                .barrierDismissible = true,
                                .minWidth = 360,
                                .margins = {26, 24, 26, 24},
                                .spacing = 12});
    auto* title = new QLabel(Translations::tr(QStringLiteral("abrir_no_mapa")), dialog->card());
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(KitPainting::font(18, 600));
    column->addWidget(title);
    // The closures outlive this function, so they hold the dialog through a pointer that turns
    // null when it is destroyed. Feedback and launcher are plain pointers and must outlive the
    // dialog.
    QPointer<KitDialog> guard(dialog);
    Feedback* target = &feedback;
    // Each button closes the dialog first, then opens its link.
    const auto opener = [guard, target, launcher](QUrl url) {
      return [guard, target, launcher, url] {
        if (guard) guard->accept();
        launchLink(*target, launcher, url);
      };
    };
    // The link is copied into the button's closure, since the local links are gone by the time of
    // a tap.
    ButtonApp* maps = mapLinkButton(dialog->card(), QStringLiteral("Google Maps"), "map",
                                    KitTheme::brandPrimary(), Qt::white, opener(links->mapSearch));
    maps->setObjectName(QStringLiteral("mapSearchButton"));
    ButtonApp* waze = mapLinkButton(dialog->card(), QStringLiteral("Waze"), "navigation",
                                    QColor::fromRgba(0xFFF1F1F1), QColor::fromRgba(0xFF232323),
                                    opener(links->navigation));
    waze->setObjectName(QStringLiteral("navigationButton"));
    column->addWidget(maps);
    column->addWidget(waze);
    fireAndForget(showOrderDialog(dialog));
  } catch (const std::exception& error) {
    orderErrorToast(feedback, error);
  }
}

}  // namespace zunaro
