#include "pages/payments/payment_method_list_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "provider/payment_method_list_screen_provider.h"
#include "provider/auth_provider.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_popups.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/form_parts.h"
#include "widgets/payments/payment_method_register_widget.h"
#include "provider/payment_method_register_widget_provider.h"
#include "main/admin_list_deps.h"
#include "main/app_sessions.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

namespace form = form_parts;

QLabel* listChip(const QString& text, const QColor& colour, QWidget* parent) {
  QLabel* chip = form::text(text, 12, 600, colour, parent);
  chip->setWordWrap(false);
  if (colour == form::primaryColor()) {
    // The brand's chip names its colours, so it follows a change of the brand.
    KitTheme::setStyleSheet(chip, QStringLiteral("color:@primary;font-size:12px;font-weight:600;"
                                                 "background:@primary/31;border-radius:8px;"
                                                 "padding:2px 8px;"));
    return chip;
  }
  QColor fill = colour;
  fill.setAlphaF(0.12f);
  chip->setStyleSheet(chip->styleSheet() + QStringLiteral("background:%1;border-radius:8px;"
                                                          "padding:2px 8px;")
                                               .arg(fill.name(QColor::HexArgb)));
  return chip;
}

}  // namespace

QString PaymentMethodCardList::increaseText(double increase) {
  return u'+' + NumberText::percent(increase);
}

PaymentMethodCardList::PaymentMethodCardList(const PaymentMethod& method, bool multiSelect,
                                             bool canManage, QWidget* parent)
    : QFrame(parent), method_(method) {
  setObjectName(QStringLiteral("paymentMethodCardList"));
  setStyleSheet(QStringLiteral(
      "#paymentMethodCardList{background:white;border:1px solid #E2E5EA;border-radius:10px;}"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 10, 10);
  row->setSpacing(12);
  if (multiSelect) {
    check_ = new QCheckBox(this);
    check_->setChecked(method.isSelected);
    connect(check_, &QCheckBox::toggled, this, &PaymentMethodCardList::checked);
    row->addWidget(check_);
  }
  QLabel* symbol =
      method.isCash ? kitIconLabel(QStringLiteral("payments"), 24, form::kGreen, this)
                    : kitIconLabel(QStringLiteral("payment"), 24, KitThemeColor::primary(), this);
  symbol->setObjectName(method.isCash ? QStringLiteral("cashSymbol")
                                      : QStringLiteral("cardSymbol"));
  row->addWidget(symbol);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  QLabel* name = form::text(QString(), 15, 600, QColor::fromRgba(0xFF232323), this);
  name->setObjectName(QStringLiteral("methodName"));
  name->setWordWrap(false);
  name->setText(name->fontMetrics().elidedText(method.name, Qt::ElideRight, 600));
  name->setToolTip(method.name);
  column->addWidget(name);
  if (method.isCash) {
    QLabel* cash = listChip(Translations::tr("dinheiro_fisico"), form::kGreen, this);
    cash->setObjectName(QStringLiteral("cashChip"));
    column->addWidget(cash, 0, Qt::AlignLeft);
  }
  row->addLayout(column, 1);
  if (method.increase > 0) {
    increase_ = listChip(increaseText(method.increase), form::primaryColor(), this);
    increase_->setObjectName(QStringLiteral("increaseChip"));
    row->addWidget(increase_);
  }
  if (canManage) {
    kit::RowEditMenuOptions menu;
    menu.buttonStyle = QStringLiteral(
        "QToolButton{border:none;font-size:20px;padding:2px 8px;}"
        "QToolButton::menu-indicator{image:none;}");
    menu.menuStyle = QStringLiteral("QMenu::item{padding:6px 18px;}");
    menu.onChosen = [this](const QString& action) { Q_EMIT menuChosen(action); };
    const kit::RowEditMenu made = kit::makeRowEditMenu(this, std::move(menu));
    menuButton_ = made.button;
    menu_ = made.menu;
    row->addWidget(menuButton_);
  }
}

void PaymentMethodCardList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (check_ != nullptr) {
    check_->setChecked(!check_->isChecked());
  }
  Q_EMIT tapped();
}

PaymentMethodListScreen::PaymentMethodListScreen(AppScope& scope, const QVariant& arguments,
                                                 QWidget* parent)
    : PaymentMethodListScreen(
          new PaymentMethodListScreenProvider(
              &scope.get<Api>(), &scope.get<Feedback>(),
              RouteGenerator::optionalText(RouteGenerator::argumentsMap(arguments),
                                           QStringLiteral("requestAction")),
              adminPermissionFrom(scope)),
          &scope.get<Feedback>(),
          [&scope] {
            auto* auth = scope.authProvider();
            return auth ? auth->user().company.country : QString();
          }(),
          toolbarDepsFrom(scope), parent) {}

PaymentMethodListScreen::PaymentMethodListScreen(PaymentMethodListScreenProvider* provider,
                                                 Feedback* feedback, QString country,
                                                 ToolbarDeps toolbarDeps, QWidget* parent)
    : RecordListScreen(provider, parent), feedback_(feedback), country_(std::move(country)) {
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("forma_de_pagamento");
  toolbar.deps = toolbarDeps;
  toolbar.actions = {toolbarRefreshAction([this] { provider_->reload(); })};
  QVBoxLayout* column = startColumn(QStringLiteral("paymentMethodListScreen"), toolbar);

  RecordListBodyOptions options;
  options.endSpace = 80;
  options.loadingMoreRow = false;
  options.pullToRefresh = true;
  options.errorMessage = Translations::tr("erro_nao_foi_possivel_carregar");
  options.errorButton = Translations::tr("tentar_novamente");
  DefaultSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeletonOptions.childAspectRatio = 14;
  skeletonOptions.lines = 1;
  options.loadingPage = new DefaultSkeleton(skeletonOptions);
  EmptyPageOptions emptyOptions;
  emptyOptions.message = Translations::tr("nenhuma_forma_de_pagamento_encontrada");
  if (provider_->canManage()) {
    emptyOptions.buttonText = Translations::tr("adicionar_item");
    emptyOptions.onPressed = [this] { provider_->updatePaymentMethod(); };
    options.onAdd = [this] { provider_->updatePaymentMethod(); };
    options.addText = QStringLiteral("+");
  }
  empty_ = new EmptyPage(emptyOptions);
  options.emptyWidget = empty_;
  options.makeRow = [this](int index) { return makeRow(index); };
  // The holder counts its rows' changes: a tick changes one row's box
  // only, the rows stay.
  RevisionListReads reads;
  reads.count = [this] { return int(provider_->items().size()); };
  reads.revision = [this] { return provider_->rowsRevision(); };
  reads.loadMore = [this] { provider_->loadMore(); };
  reads.reload = [this] { provider_->reload(); };
  addBody(column, std::move(options), std::move(reads));
  if (QAbstractButton* add = body_->addButton())
    add->setObjectName(QStringLiteral("addPaymentMethod"));

  provider_->setOpenForm([this](const std::optional<PaymentMethod>& method,
                                std::optional<int> index,
                                PaymentMethodRegisterWidgetProvider::OnSave onSave) {
    openForm(method, index, std::move(onSave));
  });
}

void PaymentMethodListScreen::openForm(
    const std::optional<PaymentMethod>& method, std::optional<int> index,
    std::function<void(const PaymentMethod&, std::optional<int>)> onSave) {
  auto* formProvider = new PaymentMethodRegisterWidgetProvider(provider_->api(), feedback_, index,
                                                               method, std::move(onSave));
  auto* content = new PaymentMethodRegisterWidget(formProvider, feedback_, country_);
  BottomSheetOptions options;
  options.iconName = QStringLiteral("payments");
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
      content, this, Translations::tr(method ? "alterar_registro" : "novo_registro"), options);
  QPointer<BottomSheetDialog> guard(sheet);
  connect(content, &PaymentMethodRegisterWidget::closeRequested, sheet, [guard] {
    if (guard) guard->close();
  });
}

QWidget* PaymentMethodListScreen::makeRow(int index) {
  const PaymentMethod& method = provider_->items().at(index);
  auto* row = new PaymentMethodCardList(method, provider_->isMultiSelect(), provider_->canManage());
  connect(row, &PaymentMethodCardList::checked, this,
          [this, index](bool value) { provider_->checkItem(value, index); });
  connect(row, &PaymentMethodCardList::menuChosen, this,
          [this, method, index](const QString& action) {
            provider_->popUpMenuClick(method, index, action);
          });
  return row;
}

}  // namespace zunaro
