#include "pages/coupons/coupons_list_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "provider/coupon_register_widget_provider.h"
#include "provider/search_box_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/coupon/coupon_card_list.h"
#include "widgets/coupon/coupon_register_widget.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;

QString couponsScreenTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

// Whatever the card draws, so an unchanged coupon keeps its card.
bool couponLooksSame(const Coupon& a, const Coupon& b) {
  return a.id == b.id && a.usagesCount == b.usagesCount &&
         writeJsonString(a.toPayload()) == writeJsonString(b.toPayload());
}

const char* const kCouponChipKeys[3] = {"todos", "ativos", "inativos"};

std::optional<bool> couponChipValue(int index) {
  if (index == 1) return true;
  if (index == 2) return false;
  return std::nullopt;
}

}  // namespace

CouponsListDeps couponsListDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context) {
  CouponsListDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = &scope.get<Feedback>();
  QPointer<AuthProvider> session(scope.authProvider());
  deps.can = [session](const QString& alias) {
    return session && session->hasAdminPermission(alias);
  };
  Api* api = deps.api;
  Feedback* feedback = deps.feedback;
  deps.openForm = [api, feedback, context](const std::optional<Coupon>& coupon,
                                           CouponOnSave onSave) {
    if (!context || !*context) return;
    auto dialogRef = std::make_shared<QPointer<KitDialog>>();
    CouponFormDeps formDeps;
    formDeps.api = api;
    formDeps.feedback = feedback;
    formDeps.pickDate = [dialogRef](QDate initial, QDate first, QDate last,
                                    std::function<void(QDate)> onPick) {
      if (!*dialogRef) return;
      CouponRegisterWidget::openDatePicker(dialogRef->data(), initial, first, last,
                                           std::move(onPick));
    };
    auto* holder = new CouponRegisterWidgetProvider(
        std::move(formDeps), coupon,
        [dialogRef, onSave = std::move(onSave)](const std::optional<Coupon>& saved) {
          if (onSave) onSave(saved);
          if (*dialogRef) (*dialogRef)->accept();
        });
    *dialogRef = CouponRegisterWidget::open(context->data(), holder);
  };
  return deps;
}

CouponsListScreen::CouponsListScreen(AppScope& scope, QWidget* parent) : QWidget(parent) {
  *context_ = this;
  provider_ = new CouponsListScreenProvider(couponsListDepsFrom(scope, context_));
  build(toolbarDepsFrom(scope));
}

CouponsListScreen::CouponsListScreen(CouponsListScreenProvider* provider, ToolbarDeps toolbar,
                                     Clock clock, QWidget* parent)
    : QWidget(parent), provider_(provider), clock_(std::move(clock)) {
  *context_ = this;
  build(std::move(toolbar));
}

CouponsListScreen::~CouponsListScreen() {
  provider_->dispose();
}

void CouponsListScreen::build(ToolbarDeps toolbarDeps) {
  setObjectName(QStringLiteral("couponsListScreen"));
  provider_->setParent(this);
  canManage_ = provider_->canManage();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = couponsScreenTr("cupons");
  toolbar.deps = std::move(toolbarDeps);
  KitIconButton::Options reportOptions;
  reportOptions.icon = KitPainting::icon(QStringLiteral("graph"));
  reportOptions.size = 30;
  reportOptions.tooltip = couponsScreenTr("relatorio_de_cupons");
  reportOptions.onPressed = [this] { provider_->openReport(); };
  report_ = new KitIconButton(reportOptions);
  report_->setObjectName(QStringLiteral("couponsReportButton"));
  toolbar.actions = {report_};
  column->addWidget(new ToolbarApp(toolbar, this));

  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(16, 12, 16, 12);
  auto* body = new QWidget(this);
  body->setMaximumWidth(1000);
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(10);
  centre->addWidget(body);
  column->addLayout(centre, 1);

  searchProvider_ = new SearchBoxProvider(
      QString(), [this](const QString& text) { provider_->onSearchChanged(text); }, false, nullptr,
      this);
  SearchBox::Options searchOptions;
  searchOptions.hint = couponsScreenTr("buscar_por_codigo");
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), body);
  search_->setObjectName(QStringLiteral("couponsSearch"));
  bodyLayout->addWidget(search_);

  auto* chipRow = new QHBoxLayout;
  chipRow->setSpacing(8);
  for (int i = 0; i < 3; ++i) {
    chips_[i] = form::chip(couponsScreenTr(kCouponChipKeys[i]), body);
    chips_[i]->setObjectName(QStringLiteral("couponChip%1").arg(i));
    connect(chips_[i], &QPushButton::clicked, this,
            [this, i] { provider_->setActiveFilter(couponChipValue(i)); });
    chipRow->addWidget(chips_[i]);
  }
  chipRow->addStretch(1);
  bodyLayout->addLayout(chipRow);
  bodyLayout->addSpacing(5 - bodyLayout->spacing());

  stack_ = new QStackedWidget(body);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = couponsScreenTr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = couponsScreenTr("tentar_novamente");
  errorOptions.onPressed = [this] { fireAndForget(provider_->loadCoupons()); };
  error_ = new ErrorPage(errorOptions, stack_);
  error_->setObjectName(QStringLiteral("couponsError"));
  ErrorPageOptions emptyOptions;
  emptyOptions.image = KitPainting::icon(QStringLiteral("local_offer"));
  emptyOptions.message = couponsScreenTr("nenhum_cupom_toque_adicionar");
  if (canManage_) {
    emptyOptions.buttonText = couponsScreenTr("novo_cupom");
    emptyOptions.buttonIcon = KitIcon::Add;
    emptyOptions.onPressed = [this] { provider_->openRegister(); };
  }
  empty_ = new ErrorPage(emptyOptions, stack_);
  empty_->setObjectName(QStringLiteral("couponsEmpty"));
  scroll_ = new QScrollArea(stack_);
  scroll_->setObjectName(QStringLiteral("couponsScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  listHolder_ = new QWidget;
  auto* listColumn = new QVBoxLayout(listHolder_);
  listColumn->setContentsMargins(0, 0, 0, 80);
  listColumn->setSpacing(8);
  auto* cardsBox = new QWidget(listHolder_);
  list_ = new QVBoxLayout(cardsBox);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(10);
  listColumn->addWidget(cardsBox);
  loadingMore_ = new LoadingMore(false, listHolder_);
  listColumn->addWidget(loadingMore_);
  listColumn->addStretch(1);
  scroll_->setWidget(listHolder_);
  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(scroll_);
  stack_->addWidget(empty_);
  bodyLayout->addWidget(stack_, 1);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  pull_ = new PullToRefresh(scroll_, [this] { provider_->refresh(); });

  if (canManage_) {
    add_ = form::button(QStringLiteral("+"), form::ButtonKind::filled, this);
    add_->setObjectName(QStringLiteral("addCoupon"));
    add_->setFixedSize(56, 56);
    add_->setStyleSheet(
        QStringLiteral("QPushButton{background:#2E7D6F;color:white;border:none;"
                       "border-radius:28px;font-size:28px;}"));
    connect(add_, &QPushButton::clicked, this, [this] { provider_->openRegister(); });
  }
  connect(provider_, &NotifierDefault::changed, this, &CouponsListScreen::refresh);
  refresh();
}

QList<CouponCardList*> CouponsListScreen::cards() const {
  return cards_;
}

int CouponsListScreen::indexOfCoupon(qint64 id) const {
  const QList<Coupon>& now = provider_->coupons();
  for (int at = 0; at < now.size(); ++at) {
    if (now.at(at).id == id) return at;
  }
  return -1;
}

void CouponsListScreen::syncCards() {
  const QList<Coupon>& coupons = provider_->coupons();
  int same = 0;
  while (same < shown_.size() && same < coupons.size() &&
         couponLooksSame(shown_[same], coupons[same])) {
    ++same;
  }
  if (same == shown_.size() && same == coupons.size()) return;
  listHolder_->setUpdatesEnabled(false);
  while (cards_.size() > same) {
    CouponCardList* card = cards_.takeLast();
    list_->removeWidget(card);
    card->hide();
    card->deleteLater();
  }
  shown_ = shown_.mid(0, same);
  for (int i = same; i < coupons.size(); ++i) {
    auto* card = new CouponCardList(coupons.at(i), i, canManage_, clock_);
    const qint64 id = coupons.at(i).id;
    connect(card, &CouponCardList::tapped, this, [this, id] {
      const int at = indexOfCoupon(id);
      if (at >= 0 && canManage_) provider_->openRegister(provider_->coupons().at(at), at);
    });
    connect(card, &CouponCardList::switched, this, [this, id](bool value) {
      const int at = indexOfCoupon(id);
      if (at >= 0) fireAndForget(provider_->toggleActive(provider_->coupons().at(at), at, value));
    });
    connect(card, &CouponCardList::menuChosen, this, [this, id](const QString& choice) {
      const int at = indexOfCoupon(id);
      if (at >= 0) provider_->popUpMenuClick(provider_->coupons().at(at), at, choice);
    });
    list_->addWidget(card);
    cards_.append(card);
    shown_.append(coupons.at(i));
  }
  listHolder_->setUpdatesEnabled(true);
}

void CouponsListScreen::refresh() {
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(skeleton_);
  } else if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (!provider_->coupons().isEmpty()) {
    stack_->setCurrentWidget(scroll_);
  } else {
    stack_->setCurrentWidget(empty_);
  }
  syncCards();
  loadingMore_->setVisible(provider_->isLoadingMore());
  for (int i = 0; i < 3; ++i) {
    const bool selected = provider_->activeFilter() == couponChipValue(i);
    const QString caption = couponsScreenTr(kCouponChipKeys[i]);
    chips_[i]->setText(selected ? QStringLiteral("✓ ") + caption : caption);
    form::setChipSelected(chips_[i], selected);
  }
  if (add_ != nullptr) {
    add_->raise();
    placeAddButton();
  }
}

void CouponsListScreen::placeAddButton() {
  if (add_ == nullptr) return;
  add_->move(width() - add_->width() - 28, height() - add_->height() - 28);
}

void CouponsListScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    provider_->refresh();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CouponsListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
