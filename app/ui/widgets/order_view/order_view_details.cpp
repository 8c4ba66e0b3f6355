/*
 * Shows the facts of one order as a column of icon-and-text rows and sends taps out as signals.
 * The constructor calls build() once, which appends rows, dividers and captions from top to
 * bottom, so its steps follow the order on screen. A row carries the object name "details_" plus a
 * key, by which row() finds it later. Coupon, address, map, client and chat taps have an effect
 * once connectActions() has wired their signals, while the attendant rows call the callback from
 * the options directly.
 */
#include "widgets/order_view/order_view_details.h"

#include "provider/auth_provider.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/date_utils_app.h"
#include "utils/fire_and_forget.h"
#include "utils/order_utils/order_utils.h"
#include "widgets/coupon/coupon_details_modal.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/order_view/order_type_icon.h"

namespace zunaro {
namespace {

constexpr int kDetailsIconSize = 18;
const QColor kDetailsRetroactive = QColor::fromRgba(0xFFFF9800);
const QColor kDetailsWhatsApp = QColor::fromRgba(0xFF25D366);
const QString kDetailsDateFormat = QStringLiteral("dd/MM/yy HH:mm");

}  // namespace

// ---- row ----------------------------------------------------------------------

OrderViewDetailsRow::OrderViewDetailsRow(const QIcon& icon, const QString& text,
                                         const QColor& color, bool bold,
                                         std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), color_(color), bold_(bold), onTap_(std::move(onTap)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 3, 0, 3);
  row->setSpacing(10);
  auto* glyph = new QLabel(this);
  glyph->setPixmap(KitPainting::tinted(icon, kDetailsIconSize, color, devicePixelRatioF()));
  glyph->setFixedSize(kDetailsIconSize, kDetailsIconSize);
  row->addWidget(glyph, 0, Qt::AlignTop);
  text_ = new QLabel(text, this);
  // Names and addresses come from order data, so plain text is forced; QLabel's automatic
  // detection would otherwise render text that looks like markup.
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  text_->setFont(kit::font(14, bold ? 700 : 400));
  QPalette palette = text_->palette();
  palette.setColor(QPalette::WindowText, color);
  text_->setPalette(palette);
  row->addWidget(text_, 1);
  if (onTap_) setCursor(Qt::PointingHandCursor);
}

QString OrderViewDetailsRow::text() const {
  return text_->text();
}

void OrderViewDetailsRow::addTrailing(QWidget* widget) {
  // The cast relies on the QHBoxLayout the constructor installs. The text label takes the row's
  // stretch, so a widget added after it ends up against the right edge.
  static_cast<QHBoxLayout*>(layout())->addWidget(widget, 0, Qt::AlignVCenter);
}

void OrderViewDetailsRow::mouseReleaseEvent(QMouseEvent* event) {
  // A tap counts on release and inside the row, so a press dragged off it does nothing. What is
  // not handled goes to the base class, which ignores the event and lets it travel to the parent
  // widget.
  if (event->button() == Qt::LeftButton && onTap_ && rect().contains(event->position().toPoint())) {
    onTap_();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// ---- details ------------------------------------------------------------------

OrderViewDetails::OrderViewDetails(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("orderViewDetails"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(2);
  build();
}

QString OrderViewDetails::stayText(const QDateTime& start, const QDateTime& end) {
  const QString separator = QLatin1Char(' ') + Translations::tr("conjuncao_e") + QLatin1Char(' ');
  return Translations::tr("permanencia") + QLatin1Char(' ') +
         DateUtilsApp::getDayHourMinuteDifference(start.toLocalTime(), end.toLocalTime(),
                                                  separator);
}

// Change is mentioned for a cash method with a positive amount: a cash method "Dinheiro" with a
// change value of 50 gives "Dinheiro - ", the word for change and the formatted 50. Any other
// method gives its bare name, and an order without a method gives an empty string.
QString OrderViewDetails::paymentText(const Order& order) {
  if (!order.paymentMethodDelivery) return QString();
  const PaymentMethod& method = *order.paymentMethodDelivery;
  if (method.isCash && order.cashChangeValue > 0) {
    return method.name + QStringLiteral(" - ") + Translations::tr("troco") + QLatin1Char(' ') +
           CurrencyInputMask::formatDouble(order.cashChangeValue);
  }
  return method.name;
}

// The lookup also goes by type, so the map button ("details_map") and the line under the chat row
// ("details_chatLine") are not found here although they share the prefix.
OrderViewDetailsRow* OrderViewDetails::row(const QString& name) const {
  return findChild<OrderViewDetailsRow*>(QStringLiteral("details_") + name);
}

OrderViewDetailsRow* OrderViewDetails::addRow(const QString& name, const QString& icon,
                                              const QString& text, std::function<void()> onTap,
                                              const QColor& color, bool bold) {
  const QColor shown = color.isValid() ? color : KitTheme::current().onSurface;
  auto* made =
      new OrderViewDetailsRow(KitPainting::icon(icon), text, shown, bold, std::move(onTap), this);
  made->setObjectName(QStringLiteral("details_") + name);
  made->setProperty("iconName", icon);
  column_->addWidget(made);
  return made;
}

void OrderViewDetails::addDivider() {
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: #E0E0E0; border: none;"));
  column_->addSpacing(6);
  column_->addWidget(line);
  column_->addSpacing(6);
}

void OrderViewDetails::addCaption(const QString& text) {
  auto* caption = new QLabel(text, this);
  caption->setTextFormat(Qt::PlainText);
  caption->setFont(kit::font(12, 500));
  QPalette palette = caption->palette();
  palette.setColor(QPalette::WindowText, kit::withAlpha(KitTheme::current().onSurface, 0.6));
  caption->setPalette(palette);
  column_->addWidget(caption);
}

// Reads the order once, at construction. Nothing rebuilds the rows, so a changed order needs a new
// widget. The keys given to addRow are the ones row() answers to, so renaming one breaks its
// lookups.
void OrderViewDetails::build() {
  const Order& order = options_.order;
  const KitTheme& theme = KitTheme::current();

  // 1. Type.
  addRow(QStringLiteral("type"), orderTypeIcon(order.orderType), order.resolveDescriptionType(),
         {});

  // 2. Delivery payment method.
  if (order.paymentMethodDelivery) {
    addRow(QStringLiteral("payment"), QStringLiteral("payments"), paymentText(order), {});
  }

  // 3. Coupon.
  if (!order.couponCode.isEmpty()) {
    addRow(QStringLiteral("coupon"), QStringLiteral("local_offer"),
           Translations::tr("cupom") + QStringLiteral(": ") + order.couponCode,
           [this] { Q_EMIT couponTapped(); });
  }

  // 4. Address, copied on a tap; the map button at the end.
  if (!order.address.isEmpty()) {
    OrderViewDetailsRow* address = addRow(QStringLiteral("address"), QStringLiteral("place"),
                                          order.address, [this] { Q_EMIT addressTapped(); });
    KitIconButton::Options map;
    map.icon = KitPainting::icon(QStringLiteral("map"));
    map.size = 20;
    map.color = theme.primary;
    map.onPressed = [this] { Q_EMIT mapTapped(); };
    auto* button = new KitIconButton(map, address);
    button->setObjectName(QStringLiteral("details_map"));
    button->setToolTip(Translations::tr("abrir_no_mapa"));
    address->addTrailing(button);
    mapButton_ = button;
  }

  // 5. Dates, except for a table that is not open.
  const bool closedTable = order.orderType == OrderTypeEnum::table && !order.isOpen;
  // A closed table skips this whole block, so it shows neither close date nor stay time. The same
  // holds for an order without a valid event date.
  if (!closedTable && order.eventDate.isValid()) {
    const bool retroactive = order.isRetroactive();
    addRow(QStringLiteral("eventDate"),
           retroactive ? QStringLiteral("history") : QStringLiteral("calendar"),
           order.eventDate.toLocalTime().toString(kDetailsDateFormat), {},
           retroactive ? kDetailsRetroactive : QColor(), retroactive);
    if (order.closeDate && order.closeDate->isValid()) {
      addRow(QStringLiteral("closeDate"), QStringLiteral("check_circle"),
             order.closeDate->toLocalTime().toString(kDetailsDateFormat), {});
    }
    if (order.orderType == OrderTypeEnum::local || order.orderType == OrderTypeEnum::table) {
      // Counts up to the closing date or, without a valid one, up to the clock's present moment.
      // Started at 12:00 with the clock at 13:25, the row tells 1 hour and 25 minutes; it is
      // worked out once and does not tick.
      const QDateTime end = order.closeDate && order.closeDate->isValid() ? *order.closeDate
                                                                          : nowFrom(options_.clock);
      addRow(QStringLiteral("stay"), QStringLiteral("timer"), stayText(order.eventDate, end), {});
    }
  }

  // 6. Client and chat.
  if (order.client) {
    const Client& client = *order.client;
    addDivider();
    const QString uuid = client.uuid;
    addRow(QStringLiteral("client"), QStringLiteral("person"), client.name, [this, uuid] {
      if (!uuid.isEmpty()) Q_EMIT clientTapped(uuid);
    });
    const QString phone = client.maskPhone();
    if (!phone.isEmpty()) {
      OrderViewDetailsRow* chat = addRow(
          QStringLiteral("chat"), QStringLiteral("whatsapp"), phone,
          [this] { Q_EMIT chatTapped(); }, kDetailsWhatsApp);
      auto* line = new QLabel(Translations::tr("enviar_mensagem_whatsapp"), chat);
      line->setObjectName(QStringLiteral("details_chatLine"));
      line->setTextFormat(Qt::PlainText);
      line->setFont(kit::font(12, 500));
      QPalette palette = line->palette();
      palette.setColor(QPalette::WindowText, kDetailsWhatsApp);
      line->setPalette(palette);
      column_->addWidget(line);
      // The icon's 18 plus the row's spacing of 10 gives an indent of 28, so the line starts under
      // the phone number. The 10 must follow the spacing set in the row's constructor.
      line->setContentsMargins(kDetailsIconSize + 10, 0, 0, 0);
    }
  }

  // 7. Attendant.
  const bool mayChange = order.canChange();
  std::function<void()> onAttendantTap = options_.onAttendantTap;
  if (!order.attendant) {
    // The link to assign someone needs all three: an admin, an order that may change and one still
    // open. Otherwise an order without an attendant shows no attendant section, not even the
    // divider.
    if (options_.isAdmin && mayChange && order.isOpen) {
      addDivider();
      addCaption(Translations::tr("sem_atendente"));
      addRow(
          QStringLiteral("attendantLink"), QStringLiteral("person"),
          Translations::tr("atribuir_atendente"),
          [onAttendantTap] {
            if (onAttendantTap) onAttendantTap();
          },
          theme.primary, true);
    }
  } else {
    addDivider();
    addCaption(Translations::tr("atendido_por"));
    // Left empty for a non-admin, so the row shows no hand cursor and does not react to taps. An
    // admin gets a handler, which does nothing when the order may not change or no callback was
    // given.
    std::function<void()> tap;
    if (options_.isAdmin) {
      tap = [onAttendantTap, mayChange] {
        if (onAttendantTap && mayChange) onAttendantTap();
      };
    }
    addRow(QStringLiteral("attendant"), QStringLiteral("person"), order.attendant->name,
           std::move(tap), {}, true);
  }
}

// Call it once per widget: connections add up, so a second call would run each action twice per
// tap. The Api, Feedback and launcher are held as plain pointers and have to outlive this widget;
// the connections themselves end with it.
void OrderViewDetails::connectActions(Api& api, Feedback& feedback, UrlLauncherPlugin* launcher,
                                      const AuthProvider* auth) {
  QPointer<OrderViewDetails> self(this);
  Feedback* shown = &feedback;
  Api* client = &api;
  connect(this, &OrderViewDetails::couponTapped, this, [self, client] {
    if (self) CouponDetailsModal::openSheet(*client, self, self->order());
  });
  connect(this, &OrderViewDetails::addressTapped, this, [self] {
    if (self) Alerts::copyToClipBoard(self->order().address);
  });
  connect(this, &OrderViewDetails::mapTapped, this, [self, shown, launcher] {
    if (self) OrderUtils::openAddressInMap(*shown, launcher, self->order().address);
  });
  connect(this, &OrderViewDetails::clientTapped, this, [shown](const QString& uuid) {
    QVariantMap arguments;
    arguments.insert(QStringLiteral("clientUuid"), uuid);
    // The coroutine lambda captures nothing and takes its data as parameters, because parameters
    // are copied into the coroutine's frame. Captures would live in the temporary lambda object,
    // which is gone after this statement while the route may still be open.
    fireAndForget([](Feedback* shown, QVariantMap arguments) -> QCoro::Task<void> {
      QCoro::Task<QVariant> opened =
          shown->openRoute(QStringLiteral("clients/profile"), QVariant(arguments));
      co_await std::move(opened);
    }(shown, std::move(arguments)));
  });
  // Tracked by a QPointer because the provider may be gone by the time of a chat tap. Without one
  // the receipt context stays default-built.
  QPointer<const AuthProvider> session(auth);
  connect(this, &OrderViewDetails::chatTapped, this, [self, shown, launcher, session] {
    if (!self) return;
    OrderUtils::onCallClient(self, *shown, self->order(), launcher, [session] {
      PrintContext context;
      if (!session) return context;
      context.user = session->user();
      context.company = session->user().company;
      context.configuration = session->user().company.configuration;
      return context;
    });
  });
}

}  // namespace zunaro
