#include "widgets/clients/credit_debtors_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/credit_debtors_list_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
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

QString debtorsTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

const QColor kDebtorRed = QColor::fromRgba(0xFFD32F2F);
const QColor kDebtorOrange = QColor::fromRgba(0xFFC25E00);

}  // namespace

CreditDebtorCard::CreditDebtorCard(const Client& client, QWidget* parent)
    : QFrame(parent), client_(client) {
  setObjectName(QStringLiteral("creditDebtorCard"));
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral(
      "#creditDebtorCard{background:white;border:1px solid #E2E5EA;border-radius:10px;}"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(12);
  QLabel* avatar = kitIconLabel(QStringLiteral("person"), 24, kDebtorRed, this);
  avatar->setObjectName(QStringLiteral("debtorAvatar"));
  avatar->setFixedSize(44, 44);
  avatar->setAlignment(Qt::AlignCenter);
  avatar->setStyleSheet(QStringLiteral("#debtorAvatar{background:#FBE4E4;border-radius:22px;}"));
  row->addWidget(avatar);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(form::text(client.name, 15, 600, QColor::fromRgba(0xFF232323), this));
  if (!client.maskPhone().isEmpty()) {
    column->addWidget(form::text(client.maskPhone(), 13, 400, QColor::fromRgba(0xFF6B6B6B), this));
  }
  column->addWidget(form::text(QString::number(client.unpaidCreditOrdersCount) + u' ' +
                                   debtorsTr("pedidos_pendentes").toLower(),
                               13, 600, kDebtorOrange, this));
  row->addLayout(column, 1);
  row->addWidget(
      kitIconLabel(QStringLiteral("chevron_right"), 22, QColor::fromRgba(0xFF9A9A9A), this));
}

void CreditDebtorCard::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (rect().contains(event->position().toPoint())) Q_EMIT tapped();
}

CreditDebtorsListScreen::CreditDebtorsListScreen(AppScope& scope, QWidget* parent)
    : CreditDebtorsListScreen(
          new CreditDebtorsListScreenProvider(&scope.get<Api>(), scope.find<Feedback>()),
          toolbarDepsFrom(scope), parent) {}

CreditDebtorsListScreen::CreditDebtorsListScreen(CreditDebtorsListScreenProvider* provider,
                                                 ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("creditDebtorsListScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions bar;
  bar.title = debtorsTr("clientes_devedores");
  bar.deps = toolbar;
  column->addWidget(new ToolbarApp(bar, this));

  // Typing and the clear icon both go through the holder's debounce; the
  // box has no search button, so nothing else reports a search.
  searchProvider_ = new SearchBoxProvider(QString(), {}, false, nullptr, this);
  SearchBox::Options searchOptions;
  searchOptions.hint = debtorsTr("buscar");
  searchOptions.hideSearchButton = true;
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), this);

  RecordListBodyOptions options;
  options.errorMessage = debtorsTr("erro_carregar_dados_tentar_novamente");
  options.errorButton = debtorsTr("tentar_novamente");
  ErrorPageOptions empty;
  empty.icon = KitIcon::None;
  empty.image = KitPainting::icon(QStringLiteral("check_circle"));
  empty.message = debtorsTr("nenhum_cliente_devedor");
  options.emptyPage = empty;
  options.above = {search_};
  options.endSpace = 16;
  options.makeRow = [this](int index) {
    auto* row = new CreditDebtorCard(provider_->at(index));
    connect(row, &CreditDebtorCard::tapped, this,
            [this, row] { provider_->openCreditProfile(row->client()); });
    return row;
  };
  body_ = new RecordListBody(*provider_, std::move(options), this);
  column->addWidget(body_, 1);
}

QLineEdit* CreditDebtorsListScreen::searchField() const {
  return search_->input()->lineEdit();
}

CreditDebtorsListScreen::~CreditDebtorsListScreen() {
  provider_->dispose();
  provider_->deleteLater();
}

const QList<QWidget*>& CreditDebtorsListScreen::rows() const {
  return body_->rows();
}

}  // namespace zunaro
