#include "widgets/categories/category_widget_select.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

#include "provider/category_widget_select_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;

constexpr int kCategoryPickerHeight = 700;

QString categoryPickerText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

CategoryCardListSelect::CategoryCardListSelect(const Category& category, int index,
                                               bool multiSelect, QWidget* parent)
    : QFrame(parent), category_(category), index_(index) {
  setObjectName(QStringLiteral("categoryCardListSelect"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(12);
  if (multiSelect) {
    check_ = new QCheckBox(this);
    check_->setChecked(category.isSelected);
    connect(check_, &QCheckBox::toggled, this, &CategoryCardListSelect::checked);
    row->addWidget(check_);
  }
  QLabel* icon = form::text(category.icon, 26, 400, QColor::fromRgba(0xFF232323), this);
  icon->setFixedWidth(40);
  icon->setAlignment(Qt::AlignCenter);
  row->addWidget(icon);
  QLabel* name = form::text(category.name, 15, 500, QColor::fromRgba(0xFF232323), this);
  name->setObjectName(QStringLiteral("categoryName"));
  row->addWidget(name, 1);
  column->addLayout(row);
  column->addWidget(new AppDivider(this));
}

void CategoryCardListSelect::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (check_ != nullptr) {
    check_->setChecked(!check_->isChecked());
    return;
  }
  Q_EMIT tapped(category_, index_);
}

CategoryWidgetSelect::CategoryWidgetSelect(CategoryWidgetSelectProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("categoryWidgetSelect"));
  provider_->setParent(this);
  setFixedHeight(kCategoryPickerHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  KitIconButton::Options closeOptions;
  closeOptions.symbol = KitIcon::Close;
  closeOptions.tooltip = categoryPickerText("fechar");
  closeOptions.onPressed = [this] { Q_EMIT closeRequested(); };
  auto* close = new KitIconButton(closeOptions);
  close->setObjectName(QStringLiteral("closeCategoryPicker"));
  close_ = close;
  ToolbarModalOptions bar;
  bar.title = categoryPickerText("categorias");
  bar.actions = {close};
  column->addWidget(new ToolbarModal(bar, this));

  // Not on RecordListBody: the picker's skeleton and its empty page
  // (EmptyPage) are not the body's kinds.
  stack_ = new QStackedWidget(this);
  skeleton_ = addPickerSkeleton(stack_, 10, 12, QMargins(16, 8, 16, 8));
  ErrorPageOptions errorOptions;
  errorOptions.message = categoryPickerText("erro_carregar_categorias_tentar_novamente");
  errorOptions.buttonText = categoryPickerText("tentar_novamente");
  errorOptions.onPressed = [this] { provider_->refresh(); };
  error_ = new ErrorPage(errorOptions, stack_);
  error_->setObjectName(QStringLiteral("categoryPickerError"));
  stack_->addWidget(error_);
  EmptyPageOptions empty;
  empty.message = categoryPickerText("nenhuma_categoria_cadastrada");
  empty.icon = KitIcon::Inbox;
  empty.buttonText = categoryPickerText("adicionar_item");
  empty.buttonIcon = KitIcon::Add;
  empty.onPressed = [this] { fireAndForget(provider_->openCategories()); };
  empty_ = addPickerEmpty(stack_, std::move(empty), QStringLiteral("categoryPickerEmpty"));
  const PickerListPage list =
      addPickerList(stack_, QStringLiteral("categoryPickerList"), QMargins(16, 0, 16, 0));
  scroll_ = list.scroll;
  rowsLayout_ = list.rows;
  rowsLayout_->setSpacing(0);
  loadingMore_ = list.loadingMore;
  if (provider_->isMultiSelect()) {
    select_ = form::button(categoryPickerText("selecionar"), form::ButtonKind::filled, list.page);
    select_->setObjectName(QStringLiteral("selectCategories"));
    select_->setMinimumHeight(44);
    connect(select_, &QPushButton::clicked, this, [this] { provider_->onSelected(); });
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(16, 0, 16, 0);
    foot->addWidget(select_);
    list.layout->addLayout(foot);
  }
  column->addWidget(stack_, 1);

  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  connect(provider_, &NotifierDefault::changed, this, &CategoryWidgetSelect::refresh);
  refresh();
}

CategoryWidgetSelect::~CategoryWidgetSelect() {
  provider_->dispose();
}

void CategoryWidgetSelect::rebuildRows() {
  for (CategoryCardListSelect* row : rows_) {
    row->hide();
    row->deleteLater();
  }
  rows_.clear();
  const bool multi = provider_->isMultiSelect();
  const QList<Category>& items = provider_->items();
  for (int i = 0; i < items.size(); ++i) {
    auto* row = new CategoryCardListSelect(items.at(i), i, multi);
    connect(row, &CategoryCardListSelect::checked, this,
            [this, i](bool value) { provider_->selectCatgeory(value, i); });
    connect(row, &CategoryCardListSelect::tapped, this,
            [this](const Category& category, int) { provider_->onSelected(category); });
    rowsLayout_->insertWidget(rowsLayout_->count() - 2, row);
    rows_.append(row);
  }
}

void CategoryWidgetSelect::refresh() {
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(skeleton_);
  } else if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (provider_->items().isEmpty()) {
    stack_->setCurrentWidget(empty_);
  } else {
    stack_->setCurrentWidget(scroll_->parentWidget());
  }
  // A tick changes one box only: the rows stay while the ids do.
  const QList<Category>& items = provider_->items();
  bool same = rows_.size() == items.size();
  for (int i = 0; same && i < rows_.size(); ++i) same = rows_[i]->category().id == items[i].id;
  if (!same) rebuildRows();
  loadingMore_->setVisible(provider_->isLoadingMore());
}

KitDialog* CategoryWidgetSelect::open(QWidget* context, Api* api, Feedback* feedback,
                                      QString requestAction, std::optional<bool> filterActive,
                                      std::function<void(const QList<Category>&)> onSelect) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* holder = new CategoryWidgetSelectProvider(
      api, feedback,
      [dialogRef, onSelect = std::move(onSelect)](const QList<Category>& chosen) {
        if (onSelect) onSelect(chosen);
        if (*dialogRef) (*dialogRef)->accept();
      },
      std::move(requestAction), filterActive);
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("categoryPicker"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(false);
  dialog->card()->setMinimumWidth(420);
  dialog->card()->setMaximumWidth(600);
  auto* column = new QVBoxLayout(dialog->card());
  column->setContentsMargins(0, 0, 0, 0);
  auto* picker = new CategoryWidgetSelect(holder, dialog->card());
  column->addWidget(picker);
  QObject::connect(picker, &CategoryWidgetSelect::closeRequested, dialog, &QDialog::reject);
  *dialogRef = dialog;
  dialog->open();
  return dialog;
}

}  // namespace zunaro
