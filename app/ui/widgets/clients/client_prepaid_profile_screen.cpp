/*
 * Shows a client's prepaid balance with its top-up and debit actions next to the latest movements.
 * The constructor builds the fixed widgets once; refresh() then fills in what changes from the
 * provider, and placePanes() arranges the two panes by width. Taps are passed on to the provider,
 * and its new state comes back through holderLink_. The route constructor merely makes the
 * provider and delegates to the one that takes it over.
 */
#include "widgets/clients/client_prepaid_profile_screen.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/client_prepaid_profile_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/clients/prepaid_balance_card.h"
#include "widgets/clients/prepaid_movement_tile.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

QString prepaidProfileTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

constexpr int kTwoColumns = 900;

QPushButton* actionButton(const QString& caption, const QString& icon, const QColor& colour,
                          QWidget* parent) {
  QPushButton* button = form::button(caption, form::ButtonKind::filled, parent);
  button->setIcon(
      KitPainting::tinted(KitPainting::icon(icon), 20, Qt::white, parent->devicePixelRatioF()));
  button->setMinimumHeight(46);
  // The kit's sheet is kept and this rule added after it; %1 stands twice and the one arg() call
  // fills both places.
  button->setStyleSheet(
      button->styleSheet() +
      QStringLiteral("QPushButton{background:%1;border-color:%1;}").arg(colour.name()));
  return button;
}

}  // namespace

ClientPrepaidProfileScreen::ClientPrepaidProfileScreen(AppScope& scope, const QVariant& arguments,
                                                       QWidget* parent)
    : ClientPrepaidProfileScreen(
          new ClientPrepaidProfileScreenProvider(&scope.get<Api>(), scope.find<Feedback>(),
                                                 routeClient(arguments)),
          toolbarDepsFrom(scope), parent) {}

// The reload callback is created before provider_ is set, but it captures `this` and reads the
// member when called; so the frame must not run it from its own constructor.
ClientPrepaidProfileScreen::ClientPrepaidProfileScreen(ClientPrepaidProfileScreenProvider* provider,
                                                       ToolbarDeps toolbar, QWidget* parent)
    : ClientProfileFrame(
          prepaidProfileTr("saldo_pre_pago"), std::move(toolbar),
          [this] { fireAndForget(provider_->loadPrepaid()); }, parent),
      provider_(provider) {
  setObjectName(QStringLiteral("clientPrepaidProfileScreen"));
  QScrollArea* scroll = this->scroll();
  content_ = new QWidget;
  // The direction given here is a start value; placePanes() sets the real one at the end of the
  // constructor and on each resize. The layout must stay a QBoxLayout, as placePanes() casts to
  // that type.
  auto* panes = new QBoxLayout(QBoxLayout::TopToBottom, content_);
  panes->setContentsMargins(24, 24, 24, 24);
  panes->setSpacing(16);

  summary_ = new QWidget(content_);
  auto* summary = new QVBoxLayout(summary_);
  summary->setContentsMargins(0, 0, 0, 0);
  summary->setSpacing(12);
  card_ = new PrepaidBalanceCard(provider_->balance(), provider_->client().name, summary_);
  summary->addWidget(card_);
  deposit_ = actionButton(prepaidProfileTr("adicionar_credito"), QStringLiteral("add"),
                          QColor::fromRgba(0xFF2E7D32), summary_);
  deposit_->setObjectName(QStringLiteral("prepaidDeposit"));
  connect(deposit_, &QPushButton::clicked, this,
          [this] { fireAndForget(provider_->openDeposit()); });
  summary->addWidget(deposit_);
  debit_ = actionButton(prepaidProfileTr("debitar_saldo"), QStringLiteral("remove"), form::kRed,
                        summary_);
  debit_->setObjectName(QStringLiteral("prepaidDebit"));
  connect(debit_, &QPushButton::clicked, this, [this] { fireAndForget(provider_->openDebit()); });
  summary->addWidget(debit_);
  auto* warning = new QFrame(summary_);
  warning->setObjectName(QStringLiteral("prepaidMissingMethod"));
  warning->setStyleSheet(QStringLiteral(
      "#prepaidMissingMethod{background:#FFF3E0;border:1px solid #FFB74D;border-radius:10px;}"));
  auto* warningRow = new QHBoxLayout(warning);
  warningRow->setContentsMargins(12, 10, 12, 10);
  warningRow->addWidget(kitIconLabel(QStringLiteral("warning"), 22, form::kOrange, warning), 0,
                        Qt::AlignTop);
  warningRow->addWidget(form::text(prepaidProfileTr("aviso_sem_forma_pre_pago"), 13, 500,
                                   QColor::fromRgba(0xFF8A4B00), warning),
                        1);
  warning_ = warning;
  summary->addWidget(warning_);
  summary->addStretch(1);
  summary_->setMaximumWidth(340);

  auto* statement = new QFrame(content_);
  statement->setObjectName(QStringLiteral("prepaidStatementPane"));
  statement->setStyleSheet(QStringLiteral(
      "#prepaidStatementPane{background:white;border:1px solid #E2E5EA;border-radius:14px;}"));
  auto* statementLayout = new QVBoxLayout(statement);
  statementLayout->setContentsMargins(16, 14, 16, 14);
  statementLayout->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->addWidget(kitIconLabel(QStringLiteral("receipt"), 22, form::kDarkGrey, statement));
  header->addWidget(form::text(prepaidProfileTr("ultimos_movimentos"), 16, 700,
                               QColor::fromRgba(0xFF232323), statement),
                    1);
  statement_ = form::button(prepaidProfileTr("extrato") + QStringLiteral("  ›"),
                            form::ButtonKind::link, statement);
  statement_->setObjectName(QStringLiteral("prepaidStatement"));
  connect(statement_, &QPushButton::clicked, this,
          [this] { fireAndForget(provider_->openStatement()); });
  header->addWidget(statement_);
  statementLayout->addLayout(header);
  // The tiles get a layout of their own, so that refresh() can append rows between the header and
  // the empty notice without touching either.
  tilesLayout_ = new QVBoxLayout;
  tilesLayout_->setSpacing(8);
  statementLayout->addLayout(tilesLayout_);
  auto* none = new QWidget(statement);
  auto* noneLayout = new QVBoxLayout(none);
  noneLayout->addWidget(
      kitIconLabel(QStringLiteral("receipt"), 40, QColor::fromRgba(0xFFB0B0B0), none), 0,
      Qt::AlignHCenter);
  noneLayout->addWidget(
      form::text(prepaidProfileTr("nenhum_movimento_pre_pago"), 14, 500, form::kDarkGrey, none), 0,
      Qt::AlignHCenter);
  noMovements_ = none;
  statementLayout->addWidget(noMovements_);
  statementLayout->addStretch(1);
  statementPane_ = statement;

  panes->addWidget(summary_);
  // Stretch 1 gives the statement the space that the summary leaves.
  panes->addWidget(statementPane_, 1);
  scroll->setWidget(content_);
  // Follows the provider once the widgets exist, as refresh() uses them without null checks.
  holderLink_.follow(this, provider_, &ClientPrepaidProfileScreen::refresh);
  placePanes();
}

ClientPrepaidProfileScreen::~ClientPrepaidProfileScreen() {
  // Deferred to the event loop, so that a provider call still on the stack can return before the
  // object goes.
  provider_->deleteLater();
}

void ClientPrepaidProfileScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePanes();
}

void ClientPrepaidProfileScreen::placePanes() {
  // At 900 px the panes stand side by side, 24 apart; at 899 they are stacked, 16 apart.
  const bool wide = width() >= kTwoColumns;
  auto* panes = static_cast<QBoxLayout*>(content_->layout());
  panes->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  panes->setSpacing(wide ? 24 : 16);
  // Equal maximum and minimum fix the summary at 340 px. The stacked case must lift both, or the
  // width of the last wide layout would stay.
  summary_->setMaximumWidth(wide ? 340 : QWIDGETSIZE_MAX);
  summary_->setMinimumWidth(wide ? 340 : 0);
  wide_ = wide;
}

void ClientPrepaidProfileScreen::refresh() {
  // On false the card, the warning and the tiles keep their last state.
  if (!showPage(provider_->isLoading(), provider_->hasError())) return;
  card_->setBalance(provider_->balance());
  // The warning waits for methodsChecked(): until then, no prepaid method means not known yet
  // rather than missing.
  warning_->setVisible(provider_->methodsChecked() && !provider_->hasPrepaidPaymentMethod());
  // The tiles are rebuilt, not updated. deleteLater keeps a tile alive until the event loop runs,
  // in case its own tap handler is what led here; clearing the list right away keeps dying tiles
  // out of tiles_.
  for (PrepaidMovementTile* tile : tiles_) tile->deleteLater();
  tiles_.clear();
  for (const ClientPrepaidMovement& movement : provider_->movements()) {
    std::function<void()> onTap;
    // The movement is captured by value, because the tap comes after the loop's reference has
    // ended. Without an order onTap stays empty, and the tile is given no action.
    if (movement.hasOrder()) onTap = [this, movement] { provider_->openOrder(movement); };
    auto* tile = new PrepaidMovementTile(movement, std::move(onTap), statementPane_);
    tilesLayout_->addWidget(tile);
    tiles_.append(tile);
  }
  noMovements_->setVisible(tiles_.isEmpty());
}

}  // namespace zunaro
