#include "widgets/clients/client_prepaid_statement_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/client_prepaid_statement_screen_provider.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/clients/prepaid_balance_card.h"
#include "widgets/clients/prepaid_movement_tile.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/simple_skeleton.h"

namespace zunaro {
namespace {

QString statementTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

ClientPrepaidStatementScreen::ClientPrepaidStatementScreen(AppScope& scope,
                                                           const QVariant& arguments,
                                                           QWidget* parent)
    : ClientPrepaidStatementScreen(
          new ClientPrepaidStatementScreenProvider(&scope.get<Api>(), scope.find<Feedback>(),
                                                   RouteGenerator::argumentsMap(arguments)
                                                       .value(QStringLiteral("client"))
                                                       .value<Client>()),
          toolbarDepsFrom(scope), parent) {}

ClientPrepaidStatementScreen::ClientPrepaidStatementScreen(
    ClientPrepaidStatementScreenProvider* provider, ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("clientPrepaidStatementScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions bar;
  bar.title = statementTr("extrato");
  bar.deps = toolbar;
  column->addWidget(new ToolbarApp(bar, this));
  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(16, 16, 16, 12);
  auto* body = new QWidget(this);
  body->setMaximumWidth(1200);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  centre->addWidget(body);
  column->addLayout(centre, 1);

  card_ = new PrepaidBalanceCard(provider_->balance(), provider_->client().name, body);
  card_->setMaximumWidth(420);
  layout->addWidget(card_, 0, Qt::AlignLeft);

  stack_ = new QStackedWidget(body);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 8;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = statementTr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = statementTr("tentar_novamente");
  errorOptions.onPressed = [this] { fireAndForget(provider_->refresh()); };
  error_ = new ErrorPage(errorOptions, stack_);
  ErrorPageOptions emptyOptions;
  emptyOptions.image = KitPainting::icon(QStringLiteral("receipt"));
  emptyOptions.message = statementTr("nenhum_movimento_pre_pago");
  empty_ = new ErrorPage(emptyOptions, stack_);
  scroll_ = new QScrollArea(stack_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* holder = new QWidget;
  listLayout_ = new QVBoxLayout(holder);
  listLayout_->setContentsMargins(0, 0, 0, 16);
  listLayout_->setSpacing(8);
  loadingMore_ = new LoadingMore(false, holder);
  listLayout_->addWidget(loadingMore_);
  listLayout_->addStretch(1);
  scroll_->setWidget(holder);
  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(empty_);
  stack_->addWidget(scroll_);
  layout->addWidget(stack_, 1);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  connect(provider_, &NotifierDefault::changed, this, &ClientPrepaidStatementScreen::refresh);
  refresh();
}

ClientPrepaidStatementScreen::~ClientPrepaidStatementScreen() {
  provider_->dispose();
  provider_->deleteLater();
}

void ClientPrepaidStatementScreen::refresh() {
  card_->setBalance(provider_->balance());
  loadingMore_->setVisible(provider_->isLoadingMore());
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(skeleton_);
    return;
  }
  if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
    return;
  }
  const QList<ClientPrepaidMovement>& movements = provider_->movements();
  if (movements.isEmpty()) {
    stack_->setCurrentWidget(empty_);
    return;
  }
  // A later page adds its own tiles; page 1 again makes them all anew.
  const ClientPrepaidMovement& first = movements.first();
  const QString firstKey =
      QString::number(first.value) + u'|' + QString::number(first.balanceAfter) + u'|' +
      (first.eventDate ? first.eventDate->toString(Qt::ISODateWithMs) : QString());
  if (movements.size() < tiles_.size() || firstKey != firstKey_) {
    firstKey_ = firstKey;
    for (PrepaidMovementTile* tile : tiles_) tile->deleteLater();
    tiles_.clear();
  }
  for (qsizetype i = tiles_.size(); i < movements.size(); ++i) {
    const ClientPrepaidMovement& movement = movements.at(i);
    std::function<void()> onTap;
    if (movement.hasOrder()) onTap = [this, movement] { provider_->openOrder(movement); };
    auto* tile = new PrepaidMovementTile(movement, std::move(onTap), scroll_->widget());
    listLayout_->insertWidget(listLayout_->count() - 2, tile);
    tiles_.append(tile);
  }
  stack_->setCurrentWidget(scroll_);
}

}  // namespace zunaro
