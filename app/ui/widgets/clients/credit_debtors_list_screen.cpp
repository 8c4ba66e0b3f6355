#include "widgets/clients/credit_debtors_list_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/credit_debtors_list_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

const QColor kDebtorRed = QColor::fromRgba(0xFFD32F2F);
const QColor kDebtorOrange = QColor::fromRgba(0xFFC25E00);

}  // namespace

CreditDebtorCard::CreditDebtorCard(const Client& client, QWidget* parent)
    : ClientSearchTile(client, QStringLiteral("creditDebtorCard"), parent) {
  QLabel* avatar = kitIconLabel(QStringLiteral("person"), 24, kDebtorRed, this);
  avatar->setObjectName(QStringLiteral("debtorAvatar"));
  avatar->setFixedSize(44, 44);
  avatar->setAlignment(Qt::AlignCenter);
  avatar->setStyleSheet(QStringLiteral("#debtorAvatar{background:#FBE4E4;border-radius:22px;}"));
  row()->addWidget(avatar);
  addNameColumn()->addWidget(payment_form::text(QString::number(client.unpaidCreditOrdersCount) +
                                                    u' ' +
                                                    Translations::tr("pedidos_pendentes").toLower(),
                                                13, 600, kDebtorOrange, this));
  addChevron();
}

CreditDebtorsListScreen::CreditDebtorsListScreen(AppScope& scope, QWidget* parent)
    : CreditDebtorsListScreen(
          new CreditDebtorsListScreenProvider(&scope.get<Api>(), scope.find<Feedback>()),
          toolbarDepsFrom(scope), parent) {}

CreditDebtorsListScreen::CreditDebtorsListScreen(CreditDebtorsListScreenProvider* provider,
                                                 ToolbarDeps toolbar, QWidget* parent)
    : HeldClientSearchList(provider, Translations::tr("clientes_devedores"), std::move(toolbar),
                           parent) {
  setObjectName(QStringLiteral("creditDebtorsListScreen"));
  RecordListBodyOptions options;
  ErrorPageOptions empty;
  empty.icon = KitIcon::None;
  empty.image = KitPainting::icon(QStringLiteral("check_circle"));
  empty.message = Translations::tr("nenhum_cliente_devedor");
  options.emptyPage = empty;
  options.makeRow = [this](int index) {
    auto* row = new CreditDebtorCard(provider_->at(index));
    connect(row, &CreditDebtorCard::tapped, this,
            [this, row] { provider_->openCreditProfile(row->client()); });
    return row;
  };
  addBody(*provider_, std::move(options));
}

CreditDebtorsListScreen::~CreditDebtorsListScreen() = default;

}  // namespace zunaro
