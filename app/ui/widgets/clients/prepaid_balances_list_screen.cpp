/*
 * Shows the clients with a prepaid balance as a searchable list with a totals panel above the
 * rows. The screen builds the panel first, passes it to the list body together with the row
 * factory, and then fills it from the provider. Each change the provider announces runs
 * showTotals() again, so the panel follows the provider's figures. A tap on a card goes through
 * the screen to the provider, which opens the prepaid profile.
 */
#include "widgets/clients/prepaid_balances_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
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
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

const QColor kWalletGreen = QColor::fromRgba(0xFF2E7D32);

}  // namespace

PrepaidClientTile::PrepaidClientTile(const Client& client, QWidget* parent)
    : ClientSearchTile(client, QStringLiteral("prepaidClientTile"), parent) {
  // The icon fills its box of 26 and has no disc. In a card 400 wide the column starts at 14 + 26
  // + 12 = 52, and an amount 80 wide moves its end from 352 to 260, which leaves 208 for the name.
  // The limit of two lines keeps a long name from making the card tall.
  setLeading(QStringLiteral("wallet"), 26, kWalletGreen, 26);
  setNameLines(2);
  setTrailing(Line{CurrencyInputMask::formatDouble(client.prepaidBalance), 16, 700, kWalletGreen});
}

// Makes the provider from the scope's services; the constructor below takes it over.
PrepaidBalancesListScreen::PrepaidBalancesListScreen(AppScope& scope, QWidget* parent)
    : PrepaidBalancesListScreen(
          new PrepaidBalancesListScreenProvider(&scope.get<Api>(), scope.find<Feedback>()),
          toolbarDepsFrom(scope), parent) {}

PrepaidBalancesListScreen::PrepaidBalancesListScreen(PrepaidBalancesListScreenProvider* provider,
                                                     ToolbarDeps toolbar, QWidget* parent)
    : HeldClientSearchList(provider, QStringLiteral("prepaidBalancesListScreen"),
                           Translations::tr("clientes_com_saldo"), std::move(toolbar), parent) {
  auto* totals = new QFrame(this);
  totals->setObjectName(QStringLiteral("prepaidTotals"));
  // The rule names the panel by its object name, so the labels inside, which are frames too, get
  // no border or background from it.
  totals->setStyleSheet(QStringLiteral(
      "#prepaidTotals{background:#EAF6EC;border:1px solid #B9E0C0;border-radius:12px;}"));
  auto* totalsRow = new QHBoxLayout(totals);
  totalsRow->setContentsMargins(16, 12, 16, 12);
  totalsRow->setSpacing(12);
  totalsRow->addWidget(kitIconLabel(QStringLiteral("wallet"), 28, kWalletGreen, totals));
  auto* sum = new QVBoxLayout;
  sum->addWidget(
      form::text(Translations::tr("saldo_total_em_creditos"), 13, 500, form::kDarkGrey, totals));
  // Both figures start empty and are filled by showTotals() at the end of the constructor.
  totalsBalance_ = form::text(QString(), 20, 700, kWalletGreen, totals);
  totalsBalance_->setObjectName(QStringLiteral("prepaidTotalsBalance"));
  sum->addWidget(totalsBalance_);
  // The sum takes the spare width, which pushes the client count to the right edge.
  totalsRow->addLayout(sum, 1);
  auto* count = new QVBoxLayout;
  count->addWidget(form::text(Translations::tr("clientes"), 13, 500, form::kDarkGrey, totals));
  totalsCount_ = form::text(QString(), 20, 700, QColor::fromRgba(0xFF232323), totals);
  totalsCount_->setObjectName(QStringLiteral("prepaidTotalsCount"));
  count->addWidget(totalsCount_);
  totalsRow->addLayout(count);
  totals_ = totals;

  RecordListBodyOptions options;
  options.skeletonRows = 8;
  ErrorPageOptions empty;
  empty.image = KitPainting::icon(QStringLiteral("wallet"));
  empty.message = Translations::tr("nenhum_cliente_com_saldo");
  options.emptyPage = empty;
  // addSearchBody() puts the search box in front of this, so the order down the page is search,
  // totals, rows.
  options.above = {totals_};
  options.makeRow = [this](int index) {
    auto* row = new PrepaidClientTile(provider_->at(index));
    // Uses the card's own copy of the client and not the index, which may point to another client
    // after a new search. The slot has no use for the call's result, so that goes to
    // fireAndForget().
    connect(row, &PrepaidClientTile::tapped, this,
            [this, row] { fireAndForget(provider_->openPrepaidProfile(row->client())); });
    return row;
  };
  addSearchBody(std::move(options));
  // The panel and its labels must exist before this, as showTotals() uses them unchecked.
  connect(provider_, &NotifierDefault::changed, this, &PrepaidBalancesListScreen::showTotals);
  // The signal only tells of later changes, so the first state is shown by hand.
  showTotals();
}

PrepaidBalancesListScreen::~PrepaidBalancesListScreen() = default;

// With a count of 0 the whole panel is hidden, and the empty page is not topped by a row of zeros.
// The texts are set either way, so they are current when the panel comes back.
void PrepaidBalancesListScreen::showTotals() {
  totals_->setVisible(provider_->totalsCount() > 0);
  totalsBalance_->setText(CurrencyInputMask::formatDouble(provider_->totalsBalance()));
  totalsCount_->setText(QString::number(provider_->totalsCount()));
}

}  // namespace zunaro
