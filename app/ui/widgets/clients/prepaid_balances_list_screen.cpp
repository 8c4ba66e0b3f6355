#include "widgets/clients/prepaid_balances_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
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
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/input_app.h"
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
  // Typing and the clear icon both go through the holder's debounce; the
  // box has no search button, so nothing else reports a search.
  searchProvider_ = new SearchBoxProvider(QString(), {}, false, nullptr, this);
  SearchBox::Options searchOptions;
  searchOptions.hint = balancesTr("buscar");
  searchOptions.hideSearchButton = true;
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), this);

  auto* totals = new QFrame(this);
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

  RecordListBodyOptions options;
  options.skeletonRows = 8;
  options.errorMessage = balancesTr("erro_carregar_dados_tentar_novamente");
  options.errorButton = balancesTr("tentar_novamente");
  ErrorPageOptions empty;
  empty.image = KitPainting::icon(QStringLiteral("wallet"));
  empty.message = balancesTr("nenhum_cliente_com_saldo");
  options.emptyPage = empty;
  options.above = {search_, totals_};
  options.endSpace = 16;
  options.makeRow = [this](int index) {
    auto* row = new PrepaidClientTile(provider_->at(index));
    connect(row, &PrepaidClientTile::tapped, this,
            [this, row] { fireAndForget(provider_->openPrepaidProfile(row->client())); });
    return row;
  };
  body_ = new RecordListBody(*provider_, std::move(options), this);
  column->addWidget(body_, 1);
  connect(provider_, &NotifierDefault::changed, this, &PrepaidBalancesListScreen::showTotals);
  showTotals();
}

QLineEdit* PrepaidBalancesListScreen::searchField() const {
  return search_->input()->lineEdit();
}

PrepaidBalancesListScreen::~PrepaidBalancesListScreen() {
  provider_->dispose();
  provider_->deleteLater();
}

const QList<QWidget*>& PrepaidBalancesListScreen::rows() const {
  return body_->rows();
}

QStackedWidget* PrepaidBalancesListScreen::body() const {
  return body_->stack();
}

void PrepaidBalancesListScreen::showTotals() {
  totals_->setVisible(provider_->totalsCount() > 0);
  totalsBalance_->setText(CurrencyInputMask::formatDouble(provider_->totalsBalance()));
  totalsCount_->setText(QString::number(provider_->totalsCount()));
}

}  // namespace zunaro
