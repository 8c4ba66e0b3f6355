#include "pages/payments/payment_method_list_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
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
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_popups.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/payments/payment_method_register_widget.h"
#include "provider/payment_method_register_widget_provider.h"
#include "main/admin_list_deps.h"
#include "main/app_sessions.h"

namespace zunaro {
namespace {

namespace form = payment_form;

QString listTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QLabel* listChip(const QString& text, const QColor& colour, QWidget* parent) {
  QLabel* chip = form::text(text, 12, 600, colour, parent);
  chip->setWordWrap(false);
  QColor fill = colour;
  fill.setAlphaF(0.12f);
  chip->setStyleSheet(chip->styleSheet() + QStringLiteral("background:%1;border-radius:8px;"
                                                          "padding:2px 8px;")
                                               .arg(fill.name(QColor::HexArgb)));
  return chip;
}

}  // namespace

QString PaymentMethodCardList::increaseText(double increase) {
  return u'+' + Convert::textForm(Json(increase)) + u'%';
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
  const QColor symbolColour = method.isCash ? form::kGreen : form::primaryColor();
  QLabel* symbol =
      kitIconLabel(method.isCash ? QStringLiteral("payments") : QStringLiteral("payment"), 24,
                   symbolColour, this);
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
    QLabel* cash = listChip(listTr("dinheiro_fisico"), form::kGreen, this);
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
    menu.tooltip = listTr("abrir_opcoes");
    menu.updateText = listTr("alterar");
    menu.deleteText = listTr("excluir");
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
    : QWidget(parent), provider_(provider), feedback_(feedback), country_(std::move(country)) {
  setObjectName(QStringLiteral("paymentMethodListScreen"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  ToolbarAppOptions toolbar;
  toolbar.title = listTr("forma_de_pagamento");
  toolbar.deps = toolbarDeps;
  toolbar.actions = {toolbarRefreshAction([this] { provider_->refresh(); })};
  column->addWidget(new ToolbarApp(toolbar, this));

  // Not on RecordListBody: its skeleton (DefaultSkeleton of one-line tiles)
  // and its empty page (EmptyPage) are not the body's kinds.
  auto* centre = new QHBoxLayout;
  centre->setContentsMargins(16, 12, 16, 12);
  stack_ = new QStackedWidget(this);
  stack_->setMaximumWidth(1200);
  centre->addWidget(stack_);
  column->addLayout(centre, 1);

  DefaultSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeletonOptions.childAspectRatio = 14;
  skeletonOptions.lines = 1;
  skeleton_ = new DefaultSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = listTr("erro_nao_foi_possivel_carregar");
  errorOptions.buttonText = listTr("tentar_novamente");
  errorOptions.onPressed = [this] { provider_->refresh(); };
  error_ = new ErrorPage(errorOptions, stack_);
  EmptyPageOptions emptyOptions;
  emptyOptions.message = listTr("nenhuma_forma_de_pagamento_encontrada");
  if (provider_->canManage()) {
    emptyOptions.buttonText = listTr("adicionar_item");
    emptyOptions.onPressed = [this] { provider_->updatePaymentMethod(); };
  }
  empty_ = new EmptyPage(emptyOptions, stack_);
  scroll_ = new QScrollArea(stack_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  listHolder_ = new QWidget;
  listLayout_ = new QVBoxLayout(listHolder_);
  listLayout_->setContentsMargins(0, 0, 0, 80);
  listLayout_->setSpacing(8);
  listLayout_->addStretch(1);
  scroll_->setWidget(listHolder_);
  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(scroll_);
  stack_->addWidget(empty_);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);

  if (provider_->canManage()) {
    add_ = form::button(QStringLiteral("+"), form::ButtonKind::filled, this);
    add_->setObjectName(QStringLiteral("addPaymentMethod"));
    add_->setFixedSize(56, 56);
    add_->setStyleSheet(add_->styleSheet() +
                        QStringLiteral("QPushButton{border-radius:28px;font-size:28px;}"));
    connect(add_, &QPushButton::clicked, this, [this] { provider_->updatePaymentMethod(); });
  }

  provider_->setOpenForm([this](const std::optional<PaymentMethod>& method,
                                std::optional<int> index,
                                PaymentMethodRegisterWidgetProvider::OnSave onSave) {
    openForm(method, index, std::move(onSave));
  });
  connect(provider_, &NotifierDefault::changed, this, &PaymentMethodListScreen::refresh);
  refresh();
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
      content, this, listTr(method ? "alterar_registro" : "novo_registro"), options);
  QPointer<BottomSheetDialog> guard(sheet);
  connect(content, &PaymentMethodRegisterWidget::closeRequested, sheet, [guard] {
    if (guard) guard->close();
  });
}

void PaymentMethodListScreen::rebuildRows() {
  for (PaymentMethodCardList* row : rows_) row->deleteLater();
  rows_.clear();
  const bool multi = provider_->isMultiSelect();
  const bool manage = provider_->canManage();
  const QList<PaymentMethod>& items = provider_->items();
  for (int i = 0; i < items.size(); ++i) {
    auto* row = new PaymentMethodCardList(items.at(i), multi, manage, listHolder_);
    const PaymentMethod method = items.at(i);
    connect(row, &PaymentMethodCardList::checked, this,
            [this, i](bool value) { provider_->checkItem(value, i); });
    connect(
        row, &PaymentMethodCardList::menuChosen, this,
        [this, method, i](const QString& action) { provider_->popUpMenuClick(method, i, action); });
    listLayout_->insertWidget(listLayout_->count() - 1, row);
    rows_.append(row);
  }
}

void PaymentMethodListScreen::refresh() {
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(skeleton_);
  } else if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (!provider_->items().isEmpty()) {
    // A tick changes one row's box only: the rows stay.
    bool same = rows_.size() == provider_->items().size();
    for (int i = 0; same && i < rows_.size(); ++i) {
      const PaymentMethod& shown = rows_.at(i)->method();
      const PaymentMethod& now = provider_->items().at(i);
      same = shown.id == now.id && shown.name == now.name && shown.increase == now.increase &&
             shown.isCash == now.isCash;
    }
    if (!same) rebuildRows();
    stack_->setCurrentWidget(scroll_);
  } else {
    stack_->setCurrentWidget(empty_);
  }
  if (add_ != nullptr) {
    add_->raise();
    placeAddButton();
  }
}

void PaymentMethodListScreen::placeAddButton() {
  if (add_ == nullptr) return;
  add_->move(width() - add_->width() - 28, height() - add_->height() - 28);
}

void PaymentMethodListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeAddButton();
}

}  // namespace zunaro
