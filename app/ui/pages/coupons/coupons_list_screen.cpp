/*
 * Shows the coupon list with its search box, state chips and cards, and turns each user action
 * into a call on the provider. Both constructors point context_ at the screen, make sure provider_
 * is set and then call build(), which lays everything out. Cards carry only a row index in their
 * signals, and the coupon is looked up in the provider when the signal arrives. The chips do not
 * change their own look on a click; showChips() paints them from the provider's filter.
 */
#include "pages/coupons/coupons_list_screen.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/admin_list_deps.h"
#include "main/app_sessions.h"
#include "provider/coupon_register_widget_provider.h"
#include "provider/search_box_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/coupon/coupon_card_list.h"
#include "widgets/coupon/coupon_register_widget.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// In chip order; couponChipValue() maps the same indexes to filter values, so the two must change
// together.
const char* const kCouponChipKeys[3] = {"todos", "ativos", "inativos"};

// An unset result means no filter: index 0 and any index other than 1 or 2 give it.
std::optional<bool> couponChipValue(int index) {
  if (index == 1) return true;
  if (index == 2) return false;
  return std::nullopt;
}

}  // namespace

// The form opener captures the shared context rather than a screen pointer. It looks at the
// context at the moment of opening, so once the screen is gone the call does nothing.
CouponsListDeps couponsListDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context) {
  auto deps = adminListDepsFrom<CouponsListDeps>(scope);
  Api* api = deps.api;
  Feedback* feedback = deps.feedback;
  deps.openForm = [api, feedback, context](const std::optional<Coupon>& coupon,
                                           CouponOnSave onSave) {
    if (!context || !*context) return;
    // The form's provider needs callbacks that refer to the dialog, yet the dialog can be opened
    // only with that provider. This shared reference breaks the circle: it is captured while empty
    // and filled when open() returns.
    auto dialogRef = std::make_shared<QPointer<KitDialog>>();
    CouponFormDeps formDeps;
    formDeps.api = api;
    formDeps.feedback = feedback;
    formDeps.pickDate = [dialogRef](QDate initial, QDate first, QDate last,
                                    std::function<void(QDate)> onPick) {
      // No date picker opens before the dialog exists or after it has closed and been deleted.
      if (!*dialogRef) return;
      CouponRegisterWidget::openDatePicker(dialogRef->data(), initial, first, last,
                                           std::move(onPick));
    };
    auto* holder = new CouponRegisterWidgetProvider(std::move(formDeps), coupon,
                                                    acceptAfter(dialogRef, std::move(onSave)));
    *dialogRef = CouponRegisterWidget::open(context->data(), holder);
  };
  return deps;
}

// The base receives no provider at first, because making one needs context_, a member that is
// constructed only after the base. The provider is therefore set in the body, before build() reads
// it.
CouponsListScreen::CouponsListScreen(AppScope& scope, QWidget* parent)
    : RecordListScreen(nullptr, parent) {
  *context_ = this;
  provider_ = new CouponsListScreenProvider(couponsListDepsFrom(scope, context_));
  build(toolbarDepsFrom(scope));
}

CouponsListScreen::CouponsListScreen(CouponsListScreenProvider* provider, ToolbarDeps toolbar,
                                     Clock clock, QWidget* parent)
    : RecordListScreen(provider, parent), clock_(std::move(clock)) {
  *context_ = this;
  build(std::move(toolbar));
}

// Needs provider_ to be set. The user's rights are read here once, so a later change in them
// alters neither the buttons nor the cards' editing.
void CouponsListScreen::build(ToolbarDeps toolbarDeps) {
  canManage_ = provider_->canManage();
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("cupons");
  toolbar.deps = std::move(toolbarDeps);
  // The report opens only for those who may read reports: for anyone else
  // it would be the access-denied page.
  if (provider_->canOpenReport()) {
    KitIconButton::Options reportOptions;
    reportOptions.icon = KitPainting::icon(QStringLiteral("graph"));
    reportOptions.size = 30;
    reportOptions.tooltip = Translations::tr("relatorio_de_cupons");
    reportOptions.onPressed = [this] { provider_->openReport(); };
    report_ = new KitIconButton(reportOptions);
    report_->setObjectName(QStringLiteral("couponsReportButton"));
    toolbar.actions = {report_};
  }
  QVBoxLayout* column = startColumn(QStringLiteral("couponsListScreen"), toolbar);

  // The search and the chips, 5 over the cards.
  auto* filters = new QWidget(this);
  auto* filtersLayout = new QVBoxLayout(filters);
  filtersLayout->setContentsMargins(0, 0, 0, 0);
  filtersLayout->setSpacing(10);
  searchProvider_ = new SearchBoxProvider(
      QString(), [this](const QString& text) { provider_->onSearchChanged(text); }, false, nullptr,
      this);
  SearchBox::Options searchOptions;
  searchOptions.hint = Translations::tr("buscar_por_codigo");
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), filters);
  search_->setObjectName(QStringLiteral("couponsSearch"));
  filtersLayout->addWidget(search_);

  auto* chipRow = new QHBoxLayout;
  chipRow->setSpacing(8);
  for (int i = 0; i < 3; ++i) {
    chips_[i] = form::chip(Translations::tr(kCouponChipKeys[i]), filters);
    chips_[i]->setObjectName(QStringLiteral("couponChip%1").arg(i));
    // A click only sets the filter in the provider; the tick and the selected look follow from
    // showChips().
    connect(chips_[i], &QPushButton::clicked, this,
            [this, i] { provider_->setActiveFilter(couponChipValue(i)); });
    chipRow->addWidget(chips_[i]);
  }
  chipRow->addStretch(1);
  filtersLayout->addLayout(chipRow);

  RecordListBodyOptions options;
  options.maxWidth = 1000;
  options.errorMessage = Translations::tr("erro_carregar_dados_tentar_novamente");
  options.errorButton = Translations::tr("tentar_novamente");
  ErrorPageOptions empty;
  empty.image = KitPainting::icon(QStringLiteral("local_offer"));
  empty.message = Translations::tr("nenhum_cupom_toque_adicionar");
  // Without the right to manage coupons, the empty page gets no button and the body no add action.
  // This is why the add button is tested for null before it is named below.
  if (canManage_) {
    empty.buttonText = Translations::tr("novo_cupom");
    empty.buttonIcon = KitIcon::Add;
    empty.onPressed = [this] { provider_->openRegister(); };
    options.onAdd = [this] { provider_->openRegister(); };
  }
  options.emptyPage = empty;
  options.above = {filters};
  options.aboveSpacing = 5;
  options.rowSpacing = 10;
  options.endSpace = 80;
  options.pullToRefresh = true;
  options.makeRow = [this](int index) { return makeCard(index); };
  addBody(column, std::move(options));
  body_->errorPage()->setObjectName(QStringLiteral("couponsError"));
  body_->emptyPage()->setObjectName(QStringLiteral("couponsEmpty"));
  body_->scrollArea()->setObjectName(QStringLiteral("couponsScroll"));
  if (QAbstractButton* add = body_->addButton()) add->setObjectName(QStringLiteral("addCoupon"));
  // Linked last, because showChips() uses all three chips and they must exist by then.
  holderLink_.follow(this, provider_, &CouponsListScreen::showChips);
}

// Makes the card for one row. The handlers use the index the card reports, not the one given here,
// and fetch the coupon afresh from the provider. A tap opens the form only for a user who can
// manage coupons.
QWidget* CouponsListScreen::makeCard(int index) {
  auto* card = new CouponCardList(provider_->at(index), index, canManage_, clock_);
  onRow(card, &CouponCardList::tapped, [this](int at) {
    if (canManage_) provider_->openRegister(provider_->at(at), at);
  });
  onRow(card, &CouponCardList::switched, [this](int at, bool value) {
    fireAndForget(provider_->toggleActive(provider_->at(at), at, value));
  });
  onRow(card, &CouponCardList::menuChosen, [this](int at, const QString& choice) {
    provider_->popUpMenuClick(provider_->at(at), at, choice);
  });
  return card;
}

void CouponsListScreen::showChips() {
  for (int i = 0; i < 3; ++i) {
    // Compares optionals, so an unset filter matches chip 0 and a false one matches chip 2, not
    // chip 0.
    const bool selected = provider_->activeFilter() == couponChipValue(i);
    // The caption is made from its key each time, so ticks do not pile up in front of it.
    const QString caption = Translations::tr(kCouponChipKeys[i]);
    chips_[i]->setText(selected ? QStringLiteral("✓ ") + caption : caption);
    form::setChipSelected(chips_[i], selected);
  }
}

void CouponsListScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    provider_->refresh();
    // Returning here keeps F5 from going further; other keys get QWidget's usual handling.
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace zunaro
