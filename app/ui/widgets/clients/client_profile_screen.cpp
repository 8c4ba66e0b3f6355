/*
 * Turns one client's profile into a centred column of cards. The provider holds the data; its
 * notifications reach refresh, which lets the frame choose the page and calls rebuild only when
 * there is a profile to show. A rebuild discards the cards and makes them again, so widget
 * pointers taken from the accessors do not stay valid across it. The error page's button and the
 * pull gesture both ask the provider to load the profile again, while the section buttons ask it
 * to open other screens.
 */
#include "widgets/clients/client_profile_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "provider/client_profile_screen_provider.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/clients/prepaid_balance_card.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/form_parts.h"
#include "utils/phone/phone_text.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

namespace form = form_parts;

constexpr int kProfileMaxWidth = 1200;
const QColor kProfileBadgeGreen = QColor::fromRgba(0xFF2E7D32);
const QColor kProfileCardBorder = QColor::fromRgba(0xFFE2E5EA);
const QColor kProfileTextDark = QColor::fromRgba(0xFF232323);

// The name doubles as the style's id selector, which limits the background and border to this
// frame. A selector by type would also reach the labels inside, since QLabel is itself a QFrame.
QFrame* profileCard(const QString& name, QWidget* parent,
                    const QColor& border = kProfileCardBorder) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setStyleSheet(
      QStringLiteral("#%1{background:white;border:1px solid %2;border-radius:14px;}")
          .arg(name, border.name()));
  return frame;
}

// The column of a profile card, 20 / 16 in from its edges, starting with
// the card's title when it has one.
QVBoxLayout* cardColumn(QFrame* card, int spacing, const char* title = nullptr) {
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(spacing);
  // The credit and prepaid cards pass no title here and add one with an icon through iconTitle.
  if (title != nullptr) {
    column->addWidget(form::text(Translations::tr(title), 17, 700, kProfileTextDark, card));
  }
  return column;
}

// A section's title beside its icon.
void iconTitle(QVBoxLayout* column, const QString& icon, const QColor& colour, const char* key,
               QWidget* card) {
  auto* title = new QHBoxLayout;
  title->addWidget(kitIconLabel(icon, 22, colour, card));
  title->addWidget(form::text(Translations::tr(key), 16, 700, kProfileTextDark, card), 1);
  column->addLayout(title);
}

// Shown in the computer's own time zone: 01:30 UTC on the 2nd reads 22:30 on the 1st at UTC-3.
QString profileDateTime(const QDateTime& moment) {
  return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// The conversion to local time comes before the hour is dropped, so a moment near midnight gets
// the local day and agrees with profileDateTime.
QString profileDate(const QDateTime& moment) {
  return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

// A personal data row: icon, small label and value; a copyable one ends
// with the copy icon and puts the value on the clipboard when clicked.
class ProfileDataRow : public QFrame {
 public:
  ProfileDataRow(const QString& key, const QString& icon, const QString& value, bool copyable,
                 QWidget* parent)
      : QFrame(parent), value_(value), copyable_(copyable) {
    setObjectName(QStringLiteral("profileRow_") + key);
    setProperty("labelKey", key);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 6, 4, 6);
    row->setSpacing(12);
    row->addWidget(kitIconLabel(icon, 20, form::kDarkGrey, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        form::text(Translations::tr(key), 12, 500, QColor::fromRgba(0xFF8A8A8A), this));
    auto* shown = form::text(value, 15, 500, kProfileTextDark, this);
    shown->setObjectName(QStringLiteral("value"));
    // A label with selectable text would keep mouse events for itself, and a click on the value
    // would never reach the row's own handler.
    shown->setTextInteractionFlags(Qt::NoTextInteraction);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    if (copyable) {
      row->addWidget(kitIconLabel(QStringLiteral("content_copy"), 18, form::kDarkGrey, this));
      setCursor(Qt::PointingHandCursor);
    }
  }

 protected:
  // Copying happens on release and only with the pointer still inside the row, so pressing and
  // dragging out cancels it. The base handler runs in either case.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (copyable_ && event->button() == Qt::LeftButton && rect().contains(event->pos())) {
      if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setText(value_);
    }
    QFrame::mouseReleaseEvent(event);
  }

 private:
  QString value_;
  bool copyable_{false};
};

// The chosen label key also names the box, so the object name tells which of the two states is
// shown, and the style selector has to be built from the same key.
QWidget* profileBadge(bool verified, const QString& okKey, const QString& notKey, QWidget* parent) {
  const QColor colour = verified ? kProfileBadgeGreen : form::kOrange;
  const QString key = verified ? okKey : notKey;
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("badge_") + key);
  // The background is the text colour at alpha 28 of 255, about 11 percent. HexArgb is needed to
  // carry that alpha into the style; the default name() drops it and would paint the badge solid,
  // hiding the text.
  box->setStyleSheet(
      QStringLiteral("#badge_%1{background:%2;border-radius:11px;}")
          .arg(key, QColor(colour.red(), colour.green(), colour.blue(), 28).name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(8, 3, 10, 3);
  row->setSpacing(4);
  row->addWidget(kitIconLabel(verified ? QStringLiteral("verified") : QStringLiteral("warning"), 14,
                              colour, box));
  auto* text = form::text(Translations::tr(key), 12, 600, colour, box);
  // badges() finds the labels by this name, so the two have to change together.
  text->setObjectName(QStringLiteral("badgeText"));
  text->setWordWrap(false);
  text->setProperty("labelKey", key);
  row->addWidget(text);
  return box;
}

}  // namespace

// The lambda runs at once, while `scope` and `arguments` are still alive, so capturing them by
// reference is enough. The `can` callback lives on in the provider and therefore holds a guarded
// pointer: once the auth provider is gone, it answers false to any alias. A route without
// "clientUuid" passes an empty string on.
ClientProfileScreen::ClientProfileScreen(AppScope& scope, const QVariant& arguments,
                                         QWidget* parent)
    : ClientProfileScreen(
          [&scope, &arguments] {
            ClientProfileScreenProvider::Deps deps;
            deps.api = &scope.get<Api>();
            deps.feedback = scope.find<Feedback>();
            QPointer<AuthProvider> auth(scope.authProvider());
            deps.can = [auth](const QString& alias) {
              return auth && auth->hasAdminPermission(alias);
            };
            return new ClientProfileScreenProvider(
                RouteGenerator::optionalText(RouteGenerator::argumentsMap(arguments),
                                             QStringLiteral("clientUuid"))
                    .value_or(QString()),
                std::move(deps));
          }(),
          toolbarDepsFrom(scope), parent) {}

// The retry callback captures `this` before provider_ is set, which works because it runs only
// when the error page's button is pressed. The provider is not given a parent here; the destructor
// disposes of it.
ClientProfileScreen::ClientProfileScreen(ClientProfileScreenProvider* provider, ToolbarDeps toolbar,
                                         QWidget* parent)
    : ClientProfileFrame(
          Translations::tr("perfil_do_cliente"), std::move(toolbar),
          [this] { fireAndForget(provider_->loadProfile()); }, parent),
      provider_(provider) {
  setObjectName(QStringLiteral("clientProfileScreen"));
  QScrollArea* scroll = this->scroll();
  auto* outer = new QWidget;
  auto* centring = new QHBoxLayout(outer);
  centring->setContentsMargins(16, 16, 16, 16);
  content_ = new QWidget(outer);
  content_->setMaximumWidth(kProfileMaxWidth);
  cards_ = new QVBoxLayout(content_);
  cards_->setContentsMargins(0, 0, 0, 0);
  cards_->setSpacing(16);
  // At most 1200 wide, the rest split on both sides.
  centring->addStretch(1);
  // The 1 : 1000 : 1 stretches give the cards nearly all the width until their maximum stops them.
  // With 968 available the sides get about 1 each; with 1600 the cards stop at 1200 and each side
  // takes 200. Without the large factor the side stretches would claim the space first.
  centring->addWidget(content_, 1000);
  centring->addStretch(1);
  scroll->setWidget(outer);
  pull_ = new PullToRefresh(scroll, [this] { fireAndForget(provider_->loadProfile()); });
  // Comes last because refresh and rebuild use the page stack and cards_, which have to exist
  // before the first notification.
  holderLink_.follow(this, provider_, &ClientProfileScreen::refresh);
}

// Deferred deletion lets a provider signal that is still being delivered finish before the object
// goes.
ClientProfileScreen::~ClientProfileScreen() {
  provider_->deleteLater();
}

void ClientProfileScreen::pullToRefresh() {
  pull_->pull();
}

QList<QLabel*> ClientProfileScreen::badges() const {
  // There is no badge row before the first rebuild, nor for a client with neither email nor phone.
  if (!badgeRow_) return {};
  return badgeRow_->findChildren<QLabel*>(QStringLiteral("badgeText"));
}

void ClientProfileScreen::refresh() {
  // A missing profile counts as a failure even without an error. This is what allows rebuild to
  // dereference the profile unchecked, so rebuild should be reached only through this test.
  if (showPage(provider_->isLoading(), provider_->hasError() || !provider_->profile())) rebuild();
}

void ClientProfileScreen::rebuild() {
  // takeAt hands the layout item over, so it is deleted here, while its widget needs separate
  // disposal. The widget's deletion is deferred because a rebuild may be set off by a click on a
  // button inside one of these cards. The closing stretch has no widget and only its item is
  // deleted.
  while (QLayoutItem* item = cards_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // The credit, prepaid and badge parts may not be made again below; a pointer left from the last
  // build would then lead to a widget awaiting deletion.
  header_ = badgeRow_ = credit_ = prepaid_ = activity_ = nullptr;
  creditButton_ = prepaidButton_ = nullptr;
  personalRows_.clear();
  // This reference is good only during the build, as a reload may replace the profile. The click
  // handlers below therefore capture `this` and go through the provider.
  const ClientProfile& profile = *provider_->profile();
  // An absent value and an empty one are treated alike from here on: no badge and no row.
  const QString email = profile.email.value_or(QString());
  const QString phone = profile.phone.value_or(QString());

  // Header.
  QFrame* header = profileCard(QStringLiteral("profileHeader"), content_);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(20, 16, 20, 16);
  headerRow->setSpacing(16);
  auto* avatar = kitIconLabel(QStringLiteral("person"), 34, KitThemeColor::primary(), header);
  avatar->setFixedSize(64, 64);
  avatar->setAlignment(Qt::AlignCenter);
  // A radius of 32 is half the fixed 64 side, which makes the background a circle; change both
  // together.
  KitTheme::setStyleSheet(avatar, QStringLiteral("background:@primary/30;border-radius:32px;"));
  headerRow->addWidget(avatar, 0, Qt::AlignTop);
  auto* who = new QVBoxLayout;
  who->setSpacing(8);
  auto* name = form::text(profile.name, 22, 700, kProfileTextDark, header);
  name->setObjectName(QStringLiteral("profileName"));
  name->setWordWrap(true);
  who->addWidget(name);
  // A badge needs something to verify: without this check, a client with no email would be marked
  // as having an unverified one.
  if (!email.isEmpty() || !phone.isEmpty()) {
    badgeRow_ = new QWidget(header);
    badgeRow_->setObjectName(QStringLiteral("profileBadges"));
    auto* badges = new QHBoxLayout(badgeRow_);
    badges->setContentsMargins(0, 0, 0, 0);
    badges->setSpacing(8);
    if (!email.isEmpty()) {
      badges->addWidget(profileBadge(profile.emailVerified, QStringLiteral("email_verificado"),
                                     QStringLiteral("email_nao_verificado"), badgeRow_));
    }
    if (!phone.isEmpty()) {
      badges->addWidget(profileBadge(profile.whatsappVerified,
                                     QStringLiteral("whatsapp_verificado"),
                                     QStringLiteral("whatsapp_nao_verificado"), badgeRow_));
    }
    // Takes the spare width, so the badges keep their natural size at the left.
    badges->addStretch(1);
    who->addWidget(badgeRow_);
  }
  headerRow->addLayout(who, 1);
  header_ = header;
  cards_->addWidget(header_);

  // Personal data.
  QFrame* personal = profileCard(QStringLiteral("profilePersonal"), content_);
  QVBoxLayout* personalColumn = cardColumn(personal, 4, "dados_pessoais");
  // Appends to the layout and to personalRows_ together, so the list keeps the order on screen.
  // Rows for values the client lacks are never made, and a row's index therefore depends on the
  // data.
  const auto addRow = [&](const char* key, const char* icon, const QString& value, bool copy) {
    auto* row = new ProfileDataRow(QString::fromLatin1(key), QString::fromLatin1(icon), value, copy,
                                   personal);
    personalColumn->addWidget(row);
    personalRows_.append(row);
  };
  if (!email.isEmpty()) addRow("email", "send", email, true);
  if (!phone.isEmpty()) {
    // The row copies exactly what it shows, so the clipboard gets the phone as laid out for the
    // client's country, not as the profile holds it.
    addRow("telefone", "whatsapp", PhoneText::display(phone, QString(), profile.countryCode), true);
  }
  if (profile.cpf && !profile.cpf->isEmpty()) addRow("cpf", "app_registration", *profile.cpf, true);
  if (profile.registeredAt)
    addRow("cadastrado_em", "calendar", profileDateTime(*profile.registeredAt), false);
  if (profile.lastLoginAt)
    addRow("ultimo_login", "history", profileDateTime(*profile.lastLoginAt), false);
  cards_->addWidget(personal);

  // Open credit.
  if (provider_->showsCredit()) {
    QFrame* credit = profileCard(QStringLiteral("profileCredit"), content_, form::kOrange);
    QVBoxLayout* creditColumn = cardColumn(credit, 8);
    iconTitle(creditColumn, QStringLiteral("payment"), form::kOrange, "saldo_devedor", credit);
    auto* count = form::text(QString::number(profile.unpaidCreditOrdersCount) + u' ' +
                                 Translations::tr("pedidos").toLower(),
                             14, 500, form::kDarkGrey, credit);
    count->setObjectName(QStringLiteral("profileCreditCount"));
    creditColumn->addWidget(count);
    if (provider_->mayOpenCredit()) {
      creditButton_ =
          form::button(Translations::tr("perfil_de_credito"), form::ButtonKind::outlined, credit);
      creditButton_->setObjectName(QStringLiteral("profileCreditButton"));
      // The button is a child of the card, so its connection ends with it and repeated rebuilds do
      // not pile up handlers.
      connect(creditButton_, &QPushButton::clicked, this,
              [this] { fireAndForget(provider_->openCreditProfile()); });
      creditColumn->addWidget(creditButton_, 0, Qt::AlignLeft);
    }
    credit_ = credit;
    cards_->addWidget(credit_);
  }

  // Prepaid balance.
  if (provider_->showsPrepaid()) {
    QFrame* prepaid = profileCard(QStringLiteral("profilePrepaid"), content_);
    QVBoxLayout* prepaidColumn = cardColumn(prepaid, 10);
    iconTitle(prepaidColumn, QStringLiteral("wallet"), form::kDarkGrey, "credito_pre_pago",
              prepaid);
    auto* balance = new PrepaidBalanceCard(profile.prepaidBalance, std::nullopt, prepaid);
    // Without a limit the balance could stretch to about 1160, the column's 1200 less the 20 on
    // either side.
    balance->setMaximumWidth(420);
    prepaidColumn->addWidget(balance);
    prepaidButton_ = form::button(Translations::tr("ver_saldo_pre_pago") + QStringLiteral("  →"),
                                  form::ButtonKind::outlined, prepaid);
    prepaidButton_->setObjectName(QStringLiteral("profilePrepaidButton"));
    connect(prepaidButton_, &QPushButton::clicked, this,
            [this] { fireAndForget(provider_->openPrepaidProfile()); });
    prepaidColumn->addWidget(prepaidButton_, 0, Qt::AlignLeft);
    prepaid_ = prepaid;
    cards_->addWidget(prepaid_);
  }

  // Activity.
  QFrame* activity = profileCard(QStringLiteral("profileActivity"), content_);
  QVBoxLayout* activityColumn = cardColumn(activity, 8, "atividade");
  // The translation carries a {months} mark that is replaced by the profile's own period, so the
  // caption follows the data: a periodMonths of 6 puts "6" in its place.
  auto* period = form::text(Translations::tr(QStringLiteral("ultimos_x_meses"),
                                             Placeholders{{QStringLiteral("{months}"),
                                                           QString::number(profile.periodMonths)}}),
                            12, 400, form::kDarkGrey, activity);
  period->setObjectName(QStringLiteral("profilePeriod"));
  activityColumn->addWidget(period);
  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(12);
  // Equal stretch factors share the row between the tiles. The key serves both as the label and as
  // part of the frame's name, so each tile needs its own key for its style to stay separate.
  const auto tile = [&](const char* key, const char* icon, const QString& value) {
    QFrame* box = profileCard(QStringLiteral("profileTile_") + QString::fromLatin1(key), activity);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(12, 10, 12, 10);
    boxColumn->setSpacing(4);
    boxColumn->addWidget(
        kitIconLabel(QString::fromLatin1(icon), 20, KitThemeColor::primary(), box));
    boxColumn->addWidget(form::text(Translations::tr(key), 12, 500, form::kDarkGrey, box));
    auto* shown = form::text(value, 16, 700, kProfileTextDark, box);
    shown->setObjectName(QStringLiteral("value"));
    boxColumn->addWidget(shown);
    tiles->addWidget(box, 1);
  };
  tile("pedidos", "receipt", QString::number(profile.ordersCount));
  tile("total_gasto", "payments", CurrencyInputMask::formatDouble(profile.totalSpent));
  tile("ticket_medio", "graph", CurrencyInputMask::formatDouble(profile.averageTicket));
  activityColumn->addLayout(tiles);
  // The first and last order dates are tested separately; with neither set, the card ends at the
  // tiles.
  if (profile.firstOrderAt) {
    auto* first = form::text(Translations::tr("primeiro_pedido") + QStringLiteral(": ") +
                                 profileDate(*profile.firstOrderAt),
                             13, 400, form::kDarkGrey, activity);
    first->setObjectName(QStringLiteral("profileFirstOrder"));
    activityColumn->addWidget(first);
  }
  if (profile.lastOrderAt) {
    auto* last = form::text(Translations::tr("ultimo_pedido") + QStringLiteral(": ") +
                                profileDate(*profile.lastOrderAt),
                            13, 400, form::kDarkGrey, activity);
    last->setObjectName(QStringLiteral("profileLastOrder"));
    activityColumn->addWidget(last);
  }
  activity_ = activity;
  cards_->addWidget(activity_);
  // Keeps the cards at the top when they are shorter than the page. It is a layout item like the
  // cards, so the loop at the start of the next rebuild removes it too.
  cards_->addStretch(1);
}

}  // namespace zunaro
