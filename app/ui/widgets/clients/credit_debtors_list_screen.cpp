/*
 * Shows the clients with unpaid credit orders as a searchable list of cards. The screen gives the
 * list body a row factory and a page for the empty list; the search, paging and retry come from
 * the shared base. A tap goes from the card through the screen to the provider, which opens the
 * credit profile.
 */
#include "widgets/clients/credit_debtors_list_screen.h"

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/credit_debtors_list_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"

namespace zunaro {
namespace {

const QColor kDebtorRed = QColor::fromRgba(0xFFD32F2F);
const QColor kDebtorOrange = QColor::fromRgba(0xFFC25E00);
const QColor kDebtorAvatar = QColor::fromRgba(0xFFFBE4E4);

}  // namespace

CreditDebtorCard::CreditDebtorCard(const Client& client, QWidget* parent)
    : ClientSearchTile(client, QStringLiteral("creditDebtorCard"), parent) {
  setLeading(QStringLiteral("person"), 24, kDebtorRed, 44, kDebtorAvatar);
  // Stands under the phone, or right under the name when there is none. A count of 3 gives "3 "
  // and the translated words in lower case.
  addLine(Line{QString::number(client.unpaidCreditOrdersCount) + u' ' +
                   Translations::tr("pedidos_pendentes").toLower(),
               13, 600, kDebtorOrange});
}

// Builds the provider from the scope and passes it on to the other constructor, which takes it
// over.
CreditDebtorsListScreen::CreditDebtorsListScreen(AppScope& scope, QWidget* parent)
    : CreditDebtorsListScreen(
          new CreditDebtorsListScreenProvider(&scope.get<Api>(), scope.find<Feedback>()),
          toolbarDepsFrom(scope), parent) {}

CreditDebtorsListScreen::CreditDebtorsListScreen(CreditDebtorsListScreenProvider* provider,
                                                 ToolbarDeps toolbar, QWidget* parent)
    : HeldClientSearchList(provider, QStringLiteral("creditDebtorsListScreen"),
                           Translations::tr("clientes_devedores"), std::move(toolbar), parent) {
  RecordListBodyOptions options;
  ErrorPageOptions empty;
  empty.icon = KitIcon::None;
  empty.image = KitPainting::icon(QStringLiteral("check_circle"));
  empty.message = Translations::tr("nenhum_cliente_devedor");
  options.emptyPage = empty;
  // Runs for a row index when the body needs that row. The card copies the client, so a tap opens
  // the client it shows even if the provider's list has changed since.
  options.makeRow = [this](int index) {
    auto* row = new CreditDebtorCard(provider_->at(index));
    // The connection ends with either the card or the screen, so the captured pointers are valid
    // whenever the tap runs.
    connect(row, &CreditDebtorCard::tapped, this,
            [this, row] { provider_->openCreditProfile(row->client()); });
    return row;
  };
  addSearchBody(std::move(options));
}

CreditDebtorsListScreen::~CreditDebtorsListScreen() = default;

}  // namespace zunaro
