/*
 * Shows a client's credit: the debt against the limit, the order counts, the unpaid orders to tick
 * and a form that settles the ticked ones. The provider holds the state; taps and edits call it,
 * and its changed signal leads back to refresh. There the profile's widgets are rebuilt only when
 * the profile version differs, while ticks, tabs and amounts are updated each time the page is
 * shown. The settlement form lives outside the rebuilt part, so it outlasts a reload. The order
 * card and the limit bar paint themselves from values given to them.
 */
#include "widgets/clients/client_credit_profile_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "interface/plugin_directory.h"
#include "utils/text_editing_controller.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_formatter_validator.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/switch_app.h"
#include "widgets/order_view/order_items_summary_widget.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

const QColor kCreditInk = QColor::fromRgba(0xFF232323);
const QColor kCreditGrey = QColor::fromRgba(0xFF6B6B6B);
const QColor kPaidGreen = QColor::fromRgba(0xFF33AF03);
const QColor kCreditError = QColor::fromRgba(0xFFD32F2F);
const QColor kCountBlue = QColor::fromRgba(0xFF1E6FD9);
const QColor kCountOrange = QColor::fromRgba(0xFFE07B00);
const QColor kWhatsApp = QColor::fromRgba(0xFF25D366);

QString moneyText(double value) {
  return CurrencyInputMask::formatDouble(value);
}

// Makes a white rounded frame. The name becomes both the object name and the style sheet's
// selector, which keeps the border off the widgets placed inside the frame.
QFrame* card(const QString& name, QWidget* parent,
             const QString& border = QStringLiteral("#E2E5EA")) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setStyleSheet(
      QStringLiteral("#%1{background:white;border:1px solid %2;border-radius:12px;}")
          .arg(name, border));
  return frame;
}

// A summary row: the label at the left and the value at the right.
QLabel* summaryRow(const QString& label, QVBoxLayout* into, QWidget* parent,
                   QWidget** row = nullptr, int size = 14, int weight = 500,
                   QColor colour = kCreditInk) {
  auto* box = new QWidget(parent);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(form::text(label, size, weight, colour, box), 1);
  QLabel* value = form::text(QString(), size, weight, colour, box);
  value->setWordWrap(false);
  value->setAlignment(Qt::AlignRight);
  line->addWidget(value);
  into->addWidget(box);
  if (row) *row = box;
  return value;
}

}  // namespace

// The fraction is clamped to 0 to 1, so a debt of 150 on a limit of 100 gives 1.5 and draws a full
// bar rather than one running past its track.
CreditLimitBar::CreditLimitBar(double fraction, QColor colour, QWidget* parent)
    : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), colour_(colour) {
  setObjectName(QStringLiteral("creditLimitBar"));
  setFixedHeight(10);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CreditLimitBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF track = QRectF(rect());
  painter.setBrush(QColor::fromRgba(0x33000000));
  painter.drawRoundedRect(track, 5, 5);
  // Nothing owed leaves the bare track. Otherwise the fill is a share of the width: 0.25 of a bar
  // 400 wide paints 100 pixels.
  if (fraction_ <= 0) return;
  QRectF filled = track;
  filled.setWidth(track.width() * fraction_);
  painter.setBrush(colour_);
  painter.drawRoundedRect(filled, 5, 5);
}

// Takes the id, the name and the finished amount text from the order and keeps no reference to it,
// so the card can still paint after the profile it came from is replaced.
CreditOrderCard::CreditOrderCard(const Order& order, QWidget* parent)
    : Pressable<QWidget>(parent),
      orderId_(order.id),
      name_(order.name),
      pending_(Translations::tr("valor_pendente") + QStringLiteral(": ") +
               moneyText(order.pendingTotal())) {
  setObjectName(QStringLiteral("creditOrderCard"));
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(64);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(name_);
}

void CreditOrderCard::setTicked(bool ticked) {
  // updateState calls this for each card on each change, so the early return limits repainting to
  // the cards whose tick really changed.
  if (ticked == ticked_) return;
  ticked_ = ticked;
  update();
}

void CreditOrderCard::paintEvent(QPaintEvent*) {
  // Every card draws the same eye: it is drawn once.
  static QPixmap eye;
  if (eye.isNull()) {
    eye = KitPainting::tinted(KitPainting::icon(QStringLiteral("eye")), 20, kCreditGrey,
                              devicePixelRatioF());
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor primary = form::primaryColor();
  const qreal border = ticked_ ? 2.0 : 1.0;
  // A pen is centred on its path, so the frame is moved in by half the border. Without this the
  // outer half of the line would fall outside the widget: a 2-pixel border needs an inset of 1.
  const QRectF frame = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  painter.setPen(QPen(ticked_ ? primary : QColor::fromRgba(0xFFE2E5EA), border));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(frame, 10, 10);
  // The tick box.
  const QRectF box = QRectF(checkRect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(ticked_ ? primary : QColor::fromRgba(0xFF8A8A8A), 1.5));
  painter.setBrush(ticked_ ? QBrush(primary) : QBrush(Qt::white));
  painter.drawRoundedRect(box, 3, 3);
  if (ticked_) {
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF o = box.topLeft();
    painter.drawPolyline(
        QPolygonF{{o + QPointF(4, 9)}, {o + QPointF(7.5, 12.5)}, {o + QPointF(14, 5.5)}});
  }
  // The name over the pending amount, cut to the room left by the eye.
  const int left = 44;
  // With a width of 400 the text gets 400 - 44 - 48 = 308 and ends at 352. An eye 20 wide starts
  // at 400 - 14 - 20 = 366, which leaves a gap of 14.
  const int room = width() - left - 48;
  // Draws one line of text, shortened with an ellipsis to `room`. The row's height comes from the
  // font, so `top` is the upper edge of the text and not its baseline.
  const auto line = [&](const QString& text, int top, int pixels, QFont::Weight weight,
                        const QColor& colour) {
    QFont face = font();
    face.setPixelSize(pixels);
    face.setWeight(weight);
    painter.setFont(face);
    painter.setPen(colour);
    const QFontMetrics metrics(face);
    painter.drawText(QRect(left, top, room, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideRight, room));
  };
  line(name_, 10, 15, QFont::DemiBold, kCreditInk);
  line(pending_, 34, 13, QFont::Medium, kCreditError);
  // A pixmap's size is in device pixels. Dividing by its own ratio gives the size it takes in the
  // widget: 40 pixels at ratio 2 become 20.
  const QSizeF eyeSize = QSizeF(eye.size()) / eye.devicePixelRatio();
  painter.drawPixmap(QPointF(width() - 14 - eyeSize.width(), (height() - eyeSize.height()) / 2),
                     eye);
}

namespace {

// Builds the provider from the services of the scope. The caller takes ownership of the result;
// here it goes to the screen, whose destructor disposes of it.
ClientCreditProfileScreenProvider* creditHolderFrom(AppScope& scope, const QVariant& arguments) {
  ClientCreditProfileScreenProvider::Deps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  deps.launcher = scope.get<PluginDirectory>().find<UrlLauncherPlugin>();
  // The lambdas below may outlive the auth provider. QPointer turns null when it is destroyed, and
  // then both the permission check and the payment method requirement answer false.
  QPointer<AuthProvider> auth(scope.authProvider());
  deps.can = [auth](const QString& alias) { return auth && auth->hasAdminPermission(alias); };
  deps.paymentMethodRequired = [auth] {
    return auth && auth->user().company.configuration.paymentMethodRequired;
  };
  return new ClientCreditProfileScreenProvider(routeClient(arguments), std::move(deps));
}

}  // namespace

ClientCreditProfileScreen::ClientCreditProfileScreen(AppScope& scope, const QVariant& arguments,
                                                     QWidget* parent)
    : ClientCreditProfileScreen(creditHolderFrom(scope, arguments), toolbarDepsFrom(scope),
                                parent) {
  // Set after the delegated constructor has run, because the picker needs the screen itself.
  provider_->setPickMethod(oneMethodPicker(this, &scope.get<Api>(), scope.find<Feedback>()));
}

// The screen takes over the provider and ends its life in the destructor. The reload callback is
// handed to the base before provider_ is initialised; it reads the member only when it runs, so it
// must not be called during the base's construction.
ClientCreditProfileScreen::ClientCreditProfileScreen(ClientCreditProfileScreenProvider* provider,
                                                     ToolbarDeps toolbar, QWidget* parent)
    : ClientProfileFrame(
          Translations::tr("perfil_de_credito"), std::move(toolbar),
          [this] { fireAndForget(provider_->loadProfile()); }, parent),
      provider_(provider) {
  setObjectName(QStringLiteral("clientCreditProfileScreen"));
  QScrollArea* scroll = this->scroll();
  auto* outer = new QWidget;
  auto* centre = new QHBoxLayout(outer);
  centre->setContentsMargins(16, 16, 16, 24);
  // The page scrolls rather than squeezing its cards into the window.
  centre->setSizeConstraint(QLayout::SetMinimumSize);
  content_ = new QWidget(outer);
  content_->setMaximumWidth(1200);
  contentLayout_ = new QVBoxLayout(content_);
  contentLayout_->setContentsMargins(0, 0, 0, 0);
  contentLayout_->setSpacing(14);
  centre->addWidget(content_);
  scroll->setWidget(outer);

  // The settlement form is built once; refresh shows it and fills it.
  payment_ = card(QStringLiteral("creditPayment"), content_);
  auto* paymentColumn = new QVBoxLayout(payment_);
  paymentColumn->setContentsMargins(0, 0, 0, 0);
  FormFrameOptions settlement;
  settlement.margins = {18, 16, 18, 16};
  settlement.buttons = FormButtons::save;
  settlement.saveText = Translations::tr("quitar_pedidos");
  // Starts the payment without waiting for it here. The form's busy state comes from isPaying()
  // when updateState runs.
  settlement.onSave = [this] { fireAndForget(provider_->payOrders()); };
  settlement_ = new FormFrame(settlement, payment_);
  settlement_->setObjectName(QStringLiteral("creditSettlement"));
  paymentColumn->addWidget(settlement_);
  QVBoxLayout* pay = settlement_->body();
  pay->addWidget(form::text(Translations::tr("pagamento_fiado"), 17, 700, kCreditInk, settlement_));
  pay->addWidget(form::sectionLabel(Translations::tr("forma_de_pagamento"), settlement_));
  auto* methodSlot = new QWidget(settlement_);
  // updateState finds this slot by its object name, so the two strings must stay the same.
  methodSlot->setObjectName(QStringLiteral("creditMethodSlot"));
  auto* methodLayout = new QVBoxLayout(methodSlot);
  methodLayout->setContentsMargins(0, 0, 0, 0);
  pay->addWidget(methodSlot);
  waiverRow_ = new QWidget(settlement_);
  auto* waiverLayout = new QVBoxLayout(waiverRow_);
  waiverLayout->setContentsMargins(0, 0, 0, 0);
  waiverLayout->addWidget(form::sectionLabel(Translations::tr("desconsiderarTaxa"), waiverRow_));
  SwitchAppOptions waiverOptions;
  waiverOptions.onChanged = [this](bool value) { provider_->setNoTax(value); };
  waiver_ = new SwitchApp(waiverOptions, waiverRow_);
  waiver_->setObjectName(QStringLiteral("creditWaiver"));
  waiverLayout->addWidget(waiver_);
  pay->addWidget(waiverRow_);
  pay->addWidget(form::sectionLabel(Translations::tr("valor_do_pagamento"), settlement_));
  // The field and the screen share this controller: typing reaches the provider through onChanged,
  // and updateState writes the provider's text back through the controller.
  amountText_ = new TextEditingController(provider_->amountText(), this);
  InputApp::Options amountOptions;
  amountOptions.controller = amountText_;
  amountOptions.keyboardType = InputApp::KeyboardType::number;
  amountOptions.inputFormatters.append(moneyInputFormatter());
  amountOptions.onChanged = [this](const QString& text) { provider_->editAmount(text); };
  amount_ = new InputApp(amountOptions, settlement_);
  amount_->setObjectName(QStringLiteral("creditAmount"));
  pay->addWidget(amount_);
  auto* summary = new QFrame(settlement_);
  summary->setObjectName(QStringLiteral("creditSummary"));
  summary->setStyleSheet(QStringLiteral("#creditSummary{background:#F6F7F9;border-radius:10px;}"));
  auto* summaryLayout = new QVBoxLayout(summary);
  summaryLayout->setContentsMargins(14, 12, 14, 12);
  summaryLayout->setSpacing(6);
  // The value labels stay empty until updateState fills them, which happens once the form is
  // shown.
  count_ = summaryRow(Translations::tr("selecionados") + u':', summaryLayout, summary);
  value_ = summaryRow(Translations::tr("valor") + u':', summaryLayout, summary);
  // Keeps the row as well as the value, since the whole line disappears when there is no tax.
  tax_ = summaryRow(Translations::tr("taxa") + u':', summaryLayout, summary, &taxRow_, 14, 500,
                    kCountOrange);
  auto* divider = new QFrame(summary);
  divider->setFrameShape(QFrame::HLine);
  divider->setStyleSheet(QStringLiteral("color:#DADDE2;"));
  summaryLayout->addWidget(divider);
  total_ = summaryRow(Translations::tr("total") + u':', summaryLayout, summary, nullptr, 17, 700);
  pay->addWidget(summary);
  settle_ = settlement_->appSaveButton();
  // Starts from the button's present options, so the text and the handler set through the form are
  // kept and only the colour is replaced.
  ButtonApp::Options settleOptions = settle_->options();
  settleOptions.themeColor = KitThemeColor::primary();
  settle_->setOptions(settleOptions);
  settle_->setObjectName(QStringLiteral("creditSettle"));
  settlement_->placeButtonsLast(pay);
  // Stays hidden until updateState finds that settling is allowed and an order is ticked.
  payment_->hide();

  connect(provider_, &ClientCreditProfileScreenProvider::changed, this,
          &ClientCreditProfileScreen::refresh);
  // The signal reports later changes only, so the state the provider already has must be shown by
  // hand.
  refresh();
}

// The provider is disposed of first and deleted later, so it stays in memory until control returns
// to the event loop and a call to it still on the stack can finish.
ClientCreditProfileScreen::~ClientCreditProfileScreen() {
  provider_->dispose();
  provider_->deleteLater();
}

// Gives null for an index other than 0 or 1, and also when the profile has no unpaid orders, since
// the tabs are not made then.
QPushButton* ClientCreditProfileScreen::tabButton(int tab) const {
  return tab >= 0 && tab < 2 ? tabs_[tab] : nullptr;
}

bool ClientCreditProfileScreen::eventFilter(QObject* watched, QEvent* event) {
  // buildProfile installs this filter on each new client card and stores it in clientCard_, so the
  // comparison follows the card now shown.
  if (watched == clientCard_ && event->type() == QEvent::MouseButtonRelease) {
    provider_->sendWhatsAppMessage();
  }
  return QWidget::eventFilter(watched, event);
}

void ClientCreditProfileScreen::refresh() {
  // The steps below dereference the profile, so this return has to cover loading and a missing
  // profile.
  if (!showPage(provider_->isLoading(), !provider_->profile())) return;
  // A tick, a tab or an amount changes the state but not the version, so the widgets, and the card
  // being clicked, survive such a change.
  if (shownVersion_ != provider_->profileVersion()) buildProfile();
  updateState();
}

// Replaces all the widgets that depend on the loaded profile. What changes between loads, such as
// ticks and the chosen tab, is left to updateState, which refresh calls straight after.
void ClientCreditProfileScreen::buildProfile() {
  shownVersion_ = provider_->profileVersion();
  if (profileBox_) {
    contentLayout_->removeWidget(profileBox_);
    delete profileBox_;
  }
  // These point into the deleted box. The tabs, the bar and the two views are made only in some
  // cases, so they must be null when skipped; clientCard_ and debtCard_ are assigned on each run
  // and need no reset.
  cards_.clear();
  tabs_[0] = tabs_[1] = nullptr;
  limitBar_ = nullptr;
  unpaidViews_ = nullptr;
  summaryHolder_ = nullptr;
  const ClientCreditProfile& profile = *provider_->profile();
  const Client& client = provider_->client();
  profileBox_ = new QWidget(content_);
  auto* box = new QVBoxLayout(profileBox_);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(14);

  // The client: a tap sends the reminder.
  auto* clientFrame = card(QStringLiteral("creditClientCard"), profileBox_);
  clientFrame->setCursor(Qt::PointingHandCursor);
  clientCard_ = clientFrame;
  auto* clientRow = new QHBoxLayout(clientFrame);
  clientRow->setContentsMargins(16, 12, 16, 12);
  clientRow->setSpacing(12);
  clientRow->addWidget(
      kitIconLabel(QStringLiteral("person"), 36, KitThemeColor::primary(), clientFrame));
  auto* who = new QVBoxLayout;
  who->setSpacing(2);
  who->addWidget(form::text(client.name, 17, 700, kCreditInk, clientFrame));
  // Holds the phone and the document if they are present; with neither, the line under the name is
  // left out.
  QStringList facts;
  if (!client.maskPhone().isEmpty()) facts << client.maskPhone();
  if (client.cpf && !client.cpf->isEmpty()) facts << *client.cpf;
  if (!facts.isEmpty()) {
    who->addWidget(
        form::text(facts.join(QStringLiteral("   ")), 13, 400, kCreditGrey, clientFrame));
  }
  clientRow->addLayout(who, 1);
  if (!client.maskPhone().isEmpty()) {
    QLabel* badge = kitIconLabel(QStringLiteral("whatsapp"), 22, kWhatsApp, clientFrame);
    badge->setObjectName(QStringLiteral("creditWhatsApp"));
    badge->setFixedSize(40, 40);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("#creditWhatsApp{background:#E3F8EA;border-radius:20px;}"));
    clientRow->addWidget(badge);
  }
  clientFrame->installEventFilter(this);
  box->addWidget(clientFrame);

  // The debt against the limit, and the counts.
  auto* figures = new QHBoxLayout;
  figures->setSpacing(14);
  // One test decides the border, the icon and the amount's colour, so they always agree. A debt of
  // exactly 0 counts as paid.
  const bool owes = profile.totalDebt > 0;
  const QColor debtColour = owes ? kCreditError : kPaidGreen;
  debtCard_ = card(QStringLiteral("creditDebtCard"), profileBox_, debtColour.name());
  auto* debt = new QVBoxLayout(debtCard_);
  debt->setContentsMargins(18, 16, 18, 16);
  debt->setSpacing(6);
  auto* debtHead = new QHBoxLayout;
  debtHead->addWidget(
      kitIconLabel(owes ? QStringLiteral("warning") : QStringLiteral("check_circle"), 22,
                   debtColour, debtCard_));
  debtHead->addWidget(form::text(Translations::tr("saldo_devedor"), 15, 600, debtColour, debtCard_),
                      1);
  debt->addLayout(debtHead);
  QLabel* amount = form::text(moneyText(profile.totalDebt), 30, 700, debtColour, debtCard_);
  amount->setObjectName(QStringLiteral("creditDebtAmount"));
  debt->addWidget(amount);
  // A limit of 0 or less is shown as no limit, which also keeps the division below from a zero
  // divisor. A debt of 150 on a limit of 600 fills 0.25 of the bar and leaves 450 available; a
  // debt of 700 fills the bar and gives -100.
  if (profile.creditLimit > 0) {
    limitBar_ = new CreditLimitBar(profile.totalDebt / profile.creditLimit, debtColour, debtCard_);
    debt->addWidget(limitBar_);
    debt->addWidget(
        form::text(Translations::tr("limite_disponivel"), 13, 500, kCreditGrey, debtCard_));
    debt->addWidget(form::text(moneyText(profile.creditLimit - profile.totalDebt), 15, 700,
                               kCreditInk, debtCard_));
    debt->addWidget(
        form::text(Translations::tr("limite_de_credito"), 13, 500, kCreditGrey, debtCard_));
    debt->addWidget(form::text(moneyText(profile.creditLimit), 15, 700, kCreditInk, debtCard_));
  } else {
    debt->addWidget(form::text(Translations::tr("sem_limite"), 14, 500, kCreditGrey, debtCard_));
  }
  // The stretches of 4 here and 3 for the counts share the width at about 4 to 3.
  figures->addWidget(debtCard_, 4);
  auto* counts = new QVBoxLayout;
  counts->setSpacing(8);
  // `label` is a translation key. The frame adds itself to `counts`, so the order of the calls
  // below is the order on the screen.
  const auto countCard = [&](const char* label, qint64 number, const QColor& colour,
                             const QString& icon) {
    QFrame* frame = card(QStringLiteral("creditCount"), profileBox_);
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(12, 8, 12, 8);
    line->addWidget(kitIconLabel(icon, 20, colour, frame));
    line->addWidget(form::text(Translations::tr(label), 13, 500, kCreditGrey, frame), 1);
    line->addWidget(form::text(QString::number(number), 18, 700, colour, frame));
    counts->addWidget(frame);
  };
  countCard("total_pedidos_fiado", profile.totalCreditOrders, kCountBlue,
            QStringLiteral("receipt"));
  countCard("quantidade_pedidos_pendentes", profile.unpaidOrdersCount, kCountOrange,
            QStringLiteral("pending"));
  countCard("quantidade_pedidos_pagos", profile.paidOrdersCount, kPaidGreen,
            QStringLiteral("check_circle"));
  figures->addLayout(counts, 3);
  box->addLayout(figures);

  // The unpaid orders.
  box->addWidget(
      form::text(Translations::tr("pedidos_em_aberto"), 17, 700, kCreditInk, profileBox_));
  // Without unpaid orders the tabs and their views stay null, and updateState skips them by
  // testing tabs_[0].
  if (profile.unpaidOrders.empty()) {
    QFrame* none = card(QStringLiteral("creditNone"), profileBox_);
    auto* line = new QHBoxLayout(none);
    line->setContentsMargins(16, 14, 16, 14);
    line->addWidget(kitIconLabel(QStringLiteral("check_circle"), 24, kPaidGreen, none));
    line->addWidget(
        form::text(Translations::tr("nenhum_pedido_fiado_pendente"), 15, 500, kCreditInk, none), 1);
    box->addWidget(none);
  } else {
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    for (int tab = 0; tab < 2; ++tab) {
      tabs_[tab] = form::chip(Translations::tr(tab == 0 ? "pedidos" : "resumo"), profileBox_);
      tabs_[tab]->setObjectName(tab == 0 ? QStringLiteral("creditTabOrders")
                                         : QStringLiteral("creditTabSummary"));
      // The click only tells the provider. The visible view is switched in updateState from
      // unpaidTab(), so the buttons and the view follow one value. `tab` is captured by value
      // because the loop variable is gone by the time of a click.
      connect(tabs_[tab], &QPushButton::clicked, this,
              [this, tab] { provider_->setUnpaidTab(tab); });
      segments->addWidget(tabs_[tab]);
    }
    segments->addStretch(1);
    box->addLayout(segments);
    // The two tabs' views (orders, summary), not a list's pages.
    unpaidViews_ = new QStackedWidget(profileBox_);
    auto* list = new QWidget(unpaidViews_);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    for (const Order& order : profile.unpaidOrders) {
      auto* orderCard = new CreditOrderCard(order, list);
      // The handler keeps the id and not the order, which belongs to a profile that may be
      // replaced. On a toggle it looks the order up in the current profile and does nothing if the
      // order or the profile is gone.
      const QString id = order.id;
      connect(orderCard, &CreditOrderCard::toggled, this, [this, id] {
        if (!provider_->profile()) return;
        for (const Order& current : provider_->profile()->unpaidOrders) {
          if (current.id == id) {
            provider_->toggleOrderSelection(current);
            return;
          }
        }
      });
      rows->addWidget(orderCard);
      // Borrowed pointers: the cards belong to `list` and go with profileBox_, which is why cards_
      // is cleared on a rebuild.
      cards_.append(orderCard);
    }
    unpaidViews_->addWidget(list);
    // The summary of every line is made when its tab is first shown.
    summaryHolder_ = new QWidget(unpaidViews_);
    auto* summaryLine = new QHBoxLayout(summaryHolder_);
    summaryLine->setContentsMargins(0, 0, 0, 0);
    // Added second so that it has index 1. updateState passes unpaidTab() straight to
    // setCurrentIndex, so the views must stand in the order of the tabs.
    unpaidViews_->addWidget(summaryHolder_);
    box->addWidget(unpaidViews_);
  }
  // Index 0 puts the profile above the settlement form.
  contentLayout_->insertWidget(0, profileBox_);
  contentLayout_->addWidget(payment_);
  contentLayout_->addStretch(1);
}

// Copies the provider's state into the existing widgets. It can run after any change, since it
// sets values outright and does not build on what was shown before.
void ClientCreditProfileScreen::updateState() {
  for (CreditOrderCard* orderCard : cards_) {
    orderCard->setTicked(provider_->selectedIds().contains(orderCard->orderId()));
  }
  // One test is enough: buildProfile makes both tabs, unpaidViews_ and summaryHolder_ together or
  // not at all.
  if (tabs_[0]) {
    for (int tab = 0; tab < 2; ++tab) {
      form::setChipSelected(tabs_[tab], provider_->unpaidTab() == tab);
    }
    // The empty layout marks a summary not yet made. Once filled it is kept for later visits to
    // the tab, until a rebuild brings a new, empty holder.
    if (provider_->unpaidTab() == 1 && summaryHolder_->layout()->count() == 0) {
      std::vector<OrderItem> lines;
      // Gathers the items of all the unpaid orders, ticked or not: orders with 3 and 2 items give
      // 5 lines.
      for (const Order& order : provider_->profile()->unpaidOrders) {
        lines.insert(lines.end(), order.items.begin(), order.items.end());
      }
      auto* items = new OrderItemsSummaryWidget(std::move(lines), summaryHolder_);
      items->setObjectName(QStringLiteral("creditItemsSummary"));
      items->setMaximumWidth(600);
      summaryHolder_->layout()->addWidget(items);
    }
    unpaidViews_->setCurrentIndex(provider_->unpaidTab());
  }
  const bool showPayment = provider_->canSettle() && !provider_->selectedIds().isEmpty();
  payment_->setVisible(showPayment);
  // A hidden form keeps its old values, which does no harm because the code below sets them again
  // when it is shown.
  if (!showPayment) return;

  // The method field shows the choice; it is made again when it changes.
  auto* methodSlot = payment_->findChild<QWidget*>(QStringLiteral("creditMethodSlot"));
  showMethodField(methodField_, methodSlot, QStringLiteral("creditMethod"),
                  provider_->selectedPaymentMethod(), QString(),
                  [this] { provider_->selectMethodType(); });
  // The waiver is offered only when the provider reports an increase.
  waiverRow_->setVisible(provider_->hasIncrease());
  SwitchAppOptions waiverOptions;
  waiverOptions.label =
      Translations::tr("taxa") + QStringLiteral(": ") + moneyText(provider_->taxValue());
  waiverOptions.value = provider_->noTax();
  // The options object is new on each call, so the handler is given again with the label and the
  // value.
  waiverOptions.onChanged = [this](bool value) { provider_->setNoTax(value); };
  waiver_->setOptions(waiverOptions);
  // After a keystroke the provider's text usually equals the field's. Writing only on a difference
  // avoids setting the text again under the user's typing, while an amount changed by the provider
  // still gets through.
  if (amountText_->text() != provider_->amountText()) amountText_->setText(provider_->amountText());
  count_->setText(QString::number(provider_->selectedIds().size()) + u' ' +
                  Translations::tr("pedidos_pendentes").toLower());
  value_->setText(moneyText(provider_->selectedTotal()));
  // A tax of 0 hides the label and the value together, not just the amount.
  taxRow_->setVisible(provider_->taxValue() > 0);
  tax_->setText(moneyText(provider_->taxValue()));
  total_->setText(moneyText(provider_->totalWithTax()));
  settlement_->setBusy(provider_->isPaying());
}

}  // namespace zunaro
