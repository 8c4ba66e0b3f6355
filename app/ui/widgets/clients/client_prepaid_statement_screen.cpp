/*
 * Shows a client's prepaid movements as a list of rows under the balance card. The screen supplies
 * the texts, the spacing and a function that makes the row for an index, and leaves the list
 * itself to RecordListScreen and its body. The balance card is not one of the rows, so it is
 * updated by its own connection to the provider's change signal.
 */
#include "widgets/clients/client_prepaid_statement_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/client_prepaid_statement_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/clients/client_profile_frame.h"
#include "widgets/clients/prepaid_balance_card.h"
#include "widgets/clients/prepaid_movement_tile.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"

namespace zunaro {
ClientPrepaidStatementScreen::ClientPrepaidStatementScreen(AppScope& scope,
                                                           const QVariant& arguments,
                                                           QWidget* parent)
    : ClientPrepaidStatementScreen(
          new ClientPrepaidStatementScreenProvider(&scope.get<Api>(), scope.find<Feedback>(),
                                                   routeClient(arguments)),
          toolbarDepsFrom(scope), parent) {}

ClientPrepaidStatementScreen::ClientPrepaidStatementScreen(
    ClientPrepaidStatementScreenProvider* provider, ToolbarDeps toolbar, QWidget* parent)
    : RecordListScreen(provider, parent, HolderTie::deletedAfter) {
  ToolbarAppOptions bar;
  bar.title = Translations::tr("extrato");
  bar.deps = std::move(toolbar);
  QVBoxLayout* column = startColumn(QStringLiteral("clientPrepaidStatementScreen"), bar);
  // Made without a parent; adding it to cardLine makes it a child of cardRow, which then owns it.
  card_ = new PrepaidBalanceCard(provider_->balance(), provider_->client().name);
  card_->setMaximumWidth(420);
  // Left, at its own width.
  auto* cardRow = new QWidget(this);
  auto* cardLine = new QHBoxLayout(cardRow);
  cardLine->setContentsMargins(0, 0, 0, 0);
  cardLine->addWidget(card_);
  // The stretch takes the space beyond the card's 420 px; without it the card would be centred in
  // the row.
  cardLine->addStretch(1);

  RecordListBodyOptions options;
  options.margins = QMargins(16, 16, 16, 12);
  options.skeletonRows = 8;
  options.errorMessage = Translations::tr("erro_carregar_dados_tentar_novamente");
  options.errorButton = Translations::tr("tentar_novamente");
  ErrorPageOptions empty;
  empty.image = KitPainting::icon(QStringLiteral("receipt"));
  empty.message = Translations::tr("nenhum_movimento_pre_pago");
  options.emptyPage = empty;
  options.above = {cardRow};
  options.aboveSpacing = 16;
  options.endSpace = 16;
  options.makeRow = [this](int index) {
    const ClientPrepaidMovement& movement = provider_->at(index);
    std::function<void()> onTap;
    // Captured by copy, as `movement` is a reference local to this call and the tap comes later. A
    // movement without an order leaves onTap empty.
    if (movement.hasOrder()) onTap = [this, movement] { provider_->openOrder(movement); };
    return new PrepaidMovementTile(movement, std::move(onTap), rowsParent());
  };
  addBody(column, std::move(options));
  // With `this` as context, Qt drops the connection when the screen is destroyed, even if the
  // provider lives on.
  connect(provider_, &NotifierDefault::changed, this,
          [this] { card_->setBalance(provider_->balance()); });
}

}  // namespace zunaro
