#include "widgets/clients/prepaid_balances_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/prepaid_balances_list_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;

QString balancesTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

const QColor kWalletGreen = QColor::fromRgba(0xFF2E7D32);

}  // namespace

PrepaidClientTile::PrepaidClientTile(const Client& client, QWidget* parent)
    : QFrame(parent), client_(client) {
  setObjectName(QStringLiteral("prepaidClientTile"));
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral(
      "#prepaidClientTile{background:white;border:1px solid #E2E5EA;border-radius:10px;}"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(12);
  row->addWidget(kitIconLabel(QStringLiteral("wallet"), 26, kWalletGreen, this));
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  QLabel* name = form::text(client.name, 15, 600, QColor::fromRgba(0xFF232323), this);
  name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
  column->addWidget(name);
  if (!client.maskPhone().isEmpty()) {
    column->addWidget(form::text(client.maskPhone(), 13, 400, QColor::fromRgba(0xFF6B6B6B), this));
  }
  row->addLayout(column, 1);
  QLabel* balance = form::text(CurrencyInputMask::formatDouble(client.prepaidBalance), 16, 700,
                               kWalletGreen, this);
  balance->setObjectName(QStringLiteral("prepaidClientBalance"));
  balance->setWordWrap(false);
  row->addWidget(balance);
  row->addWidget(
      kitIconLabel(QStringLiteral("chevron_right"), 22, QColor::fromRgba(0xFF9A9A9A), this));
}

void PrepaidClientTile::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (rect().contains(event->position().toPoint())) Q_EMIT tapped();
}

PrepaidBalancesListScreen::PrepaidBalancesListScreen(AppScope& scope, QWidget* parent)
    : PrepaidBalancesListScreen(
          new PrepaidBalancesListScreenProvider(&scope.get<Api>(), scope.find<Feedback>()),
          toolbarDepsFrom(scope), parent) {}

PrepaidBalancesListScreen::PrepaidBalancesListScreen(PrepaidBalancesListScreenProvider* provider,
                                                     ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("prepaidBalancesListScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions bar;
  bar.title = balancesTr("clientes_com_saldo");
  bar.deps = toolbar;
  column->addWidget(new ToolbarApp(bar, this));
  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(16, 12, 16, 12);
  auto* body = new QWidget(this);
  body->setMaximumWidth(1200);
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(10);
  centre->addWidget(body);
  column->addLayout(centre, 1);

  // Typing and the clear icon both go through the holder's debounce; the
  // box has no search button, so nothing else reports a search.
  searchProvider_ = new SearchBoxProvider(QString(), {}, false, nullptr, this);
  SearchBox::Options searchOptions;
  searchOptions.hint = balancesTr("buscar");
  searchOptions.hideSearchButton = true;
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), body);
  bodyLayout->addWidget(search_);

  auto* totals = new QFrame(body);
  totals->setObjectName(QStringLiteral("prepaidTotals"));
  totals->setStyleSheet(QStringLiteral(
      "#prepaidTotals{background:#EAF6EC;border:1px solid #B9E0C0;border-radius:12px;}"));
  auto* totalsRow = new QHBoxLayout(totals);
  totalsRow->setContentsMargins(16, 12, 16, 12);
  totalsRow->setSpacing(12);
  totalsRow->addWidget(kitIconLabel(QStringLiteral("wallet"), 28, kWalletGreen, totals));
  auto* sum = new QVBoxLayout;
  sum->addWidget(
      form::text(balancesTr("saldo_total_em_creditos"), 13, 500, form::kDarkGrey, totals));
  totalsBalance_ = form::text(QString(), 20, 700, kWalletGreen, totals);
  totalsBalance_->setObjectName(QStringLiteral("prepaidTotalsBalance"));
  sum->addWidget(totalsBalance_);
  totalsRow->addLayout(sum, 1);
  auto* count = new QVBoxLayout;
  count->addWidget(form::text(balancesTr("clientes"), 13, 500, form::kDarkGrey, totals));
  totalsCount_ = form::text(QString(), 20, 700, QColor::fromRgba(0xFF232323), totals);
  totalsCount_->setObjectName(QStringLiteral("prepaidTotalsCount"));
  count->addWidget(totalsCount_);
  totalsRow->addLayout(count);
  totals_ = totals;
  bodyLayout->addWidget(totals_);

  stack_ = new QStackedWidget(body);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 8;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = balancesTr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = balancesTr("tentar_novamente");
  errorOptions.onPressed = [this] { fireAndForget(provider_->loadBalances()); };
  error_ = new ErrorPage(errorOptions, stack_);
  ErrorPageOptions emptyOptions;
  emptyOptions.image = KitPainting::icon(QStringLiteral("wallet"));
  emptyOptions.message = balancesTr("nenhum_cliente_com_saldo");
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
  bodyLayout->addWidget(stack_, 1);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  connect(provider_, &NotifierDefault::changed, this, &PrepaidBalancesListScreen::refresh);
  refresh();
}

QLineEdit* PrepaidBalancesListScreen::searchField() const {
  return search_->input()->lineEdit();
}

PrepaidBalancesListScreen::~PrepaidBalancesListScreen() {
  provider_->dispose();
  provider_->deleteLater();
}

void PrepaidBalancesListScreen::refresh() {
  totals_->setVisible(provider_->totalsCount() > 0);
  totalsBalance_->setText(CurrencyInputMask::formatDouble(provider_->totalsBalance()));
  totalsCount_->setText(QString::number(provider_->totalsCount()));
  loadingMore_->setVisible(provider_->isLoadingMore());
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(skeleton_);
    return;
  }
  if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
    return;
  }
  const QList<Client>& items = provider_->items();
  if (items.isEmpty()) {
    stack_->setCurrentWidget(empty_);
    return;
  }
  qsizetype kept = 0;
  while (kept < rows_.size() && kept < items.size() &&
         rows_.at(kept)->client().uuid == items.at(kept).uuid &&
         rows_.at(kept)->client().prepaidBalance == items.at(kept).prepaidBalance) {
    ++kept;
  }
  for (qsizetype i = kept; i < rows_.size(); ++i) rows_.at(i)->deleteLater();
  rows_.resize(kept);
  for (qsizetype i = kept; i < items.size(); ++i) {
    auto* row = new PrepaidClientTile(items.at(i), scroll_->widget());
    const Client client = items.at(i);
    connect(row, &PrepaidClientTile::tapped, this,
            [this, client] { fireAndForget(provider_->openPrepaidProfile(client)); });
    listLayout_->insertWidget(listLayout_->count() - 2, row);
    rows_.append(row);
  }
  stack_->setCurrentWidget(scroll_);
}

}  // namespace zunaro
