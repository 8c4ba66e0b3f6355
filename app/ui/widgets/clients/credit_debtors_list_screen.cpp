#include "widgets/clients/credit_debtors_list_screen.h"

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
#include "provider/credit_debtors_list_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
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
  searchOptions.hint = debtorsTr("buscar");
  searchOptions.hideSearchButton = true;
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), body);
  bodyLayout->addWidget(search_);

  stack_ = new QStackedWidget(body);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = debtorsTr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = debtorsTr("tentar_novamente");
  errorOptions.onPressed = [this] { fireAndForget(provider_->loadDebtors()); };
  error_ = new ErrorPage(errorOptions, stack_);
  ErrorPageOptions emptyOptions;
  emptyOptions.icon = KitIcon::None;
  emptyOptions.image = KitPainting::icon(QStringLiteral("check_circle"));
  emptyOptions.message = debtorsTr("nenhum_cliente_devedor");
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
  connect(provider_, &NotifierDefault::changed, this, &CreditDebtorsListScreen::refresh);
  refresh();
}

QLineEdit* CreditDebtorsListScreen::searchField() const {
  return search_->input()->lineEdit();
}

CreditDebtorsListScreen::~CreditDebtorsListScreen() {
  provider_->dispose();
  provider_->deleteLater();
}

void CreditDebtorsListScreen::refresh() {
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
  // Rows that still stand for the same clients stay; a later page adds its own.
  qsizetype kept = 0;
  while (kept < rows_.size() && kept < items.size() &&
         rows_.at(kept)->client().uuid == items.at(kept).uuid &&
         rows_.at(kept)->client().unpaidCreditOrdersCount ==
             items.at(kept).unpaidCreditOrdersCount) {
    ++kept;
  }
  for (qsizetype i = kept; i < rows_.size(); ++i) rows_.at(i)->deleteLater();
  rows_.resize(kept);
  for (qsizetype i = kept; i < items.size(); ++i) {
    auto* row = new CreditDebtorCard(items.at(i), scroll_->widget());
    const Client client = items.at(i);
    connect(row, &CreditDebtorCard::tapped, this,
            [this, client] { provider_->openCreditProfile(client); });
    listLayout_->insertWidget(listLayout_->count() - 2, row);
    rows_.append(row);
  }
  stack_->setCurrentWidget(scroll_);
}

}  // namespace zunaro
