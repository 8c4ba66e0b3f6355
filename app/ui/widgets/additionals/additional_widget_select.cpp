#include "widgets/additionals/additional_widget_select.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "provider/list_categories_filter_widget_provider.h"
#include "provider/search_box_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"
#include "widgets/categories/list_categories_filter_widget.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;

constexpr int kPickerHeight = 700;
constexpr int kPickerWidth = 700;

QString additionalPickerText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

AdditionalCardListSelect::AdditionalCardListSelect(const Additional& additional, int index,
                                                   QWidget* parent)
    : QFrame(parent), additional_(additional), index_(index) {
  setObjectName(QStringLiteral("additionalCardListSelect"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(12);
  QLabel* icon = form::text(additional.category ? additional.category->icon : QString(), 22, 400,
                            QColor::fromRgba(0xFF232323), this);
  icon->setFixedWidth(34);
  icon->setAlignment(Qt::AlignCenter);
  row->addWidget(icon);
  QLabel* name = form::text(additional.name, 15, 500, QColor::fromRgba(0xFF232323), this);
  name->setObjectName(QStringLiteral("additionalName"));
  row->addWidget(name, 1);
  QLabel* value = form::text(CurrencyInputMask::formatDouble(additional.value), 15, 600,
                             form::primaryColor(), this);
  value->setObjectName(QStringLiteral("additionalValue"));
  value->setWordWrap(false);
  row->addWidget(value);
  column->addLayout(row);
  column->addWidget(new AppDivider(this));
}

void AdditionalCardListSelect::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  Q_EMIT tapped(additional_, index_);
}

AdditionalWidgetSelect::AdditionalWidgetSelect(AdditionalWidgetSelectProvider* provider, Api* api,
                                               Feedback* feedback, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("additionalWidgetSelect"));
  provider_->setParent(this);
  setFixedHeight(kPickerHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(8);
  ToolbarModalOptions bar;
  bar.title = additionalPickerText("adicionais");
  column->addWidget(new ToolbarModal(bar, this));

  // The chips start with the limit's category selected; a change replaces
  // the limit.
  QPointer<AdditionalWidgetSelectProvider> holder(provider_);
  auto* chipsHolder = new ListCategoriesFilterWidgetProvider(
      api, feedback,
      [holder](const QList<Category>& chosen) {
        if (holder) holder->onCategoriesChanged(chosen);
      },
      provider_->chosenCategories());
  chips_ = new ListCategoriesFilterWidget(chipsHolder, this);
  column->addWidget(chips_);

  searchProvider_ = new SearchBoxProvider(QString(), {}, false, nullptr, this);
  SearchBox::Options searchOptions;
  searchOptions.hint = additionalPickerText("digite_aqui");
  searchOptions.hideSearchButton = true;
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), this);
  search_->setObjectName(QStringLiteral("additionalPickerSearch"));
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(16, 0, 16, 0);
  searchRow->addWidget(search_);
  column->addLayout(searchRow);

  // Not on RecordListBody: the picker's skeleton and its empty page
  // (EmptyPage) are not the body's kinds.
  stack_ = new QStackedWidget(this);
  skeleton_ = addPickerSkeleton(stack_, 10, 12, QMargins(16, 8, 16, 8));
  error_ = addPickerError(
      stack_, [this] { provider_->refresh(); }, QStringLiteral("additionalPickerError"));
  EmptyPageOptions empty;
  empty.message = additionalPickerText("nenhum_adicional_toque_adicionar");
  empty.icon = KitIcon::Inbox;
  empty.buttonText = additionalPickerText("adicionar_item");
  empty.buttonIcon = KitIcon::Add;
  empty.onPressed = [this] { fireAndForget(provider_->openAdditionals()); };
  empty_ = addPickerEmpty(stack_, std::move(empty), QStringLiteral("additionalPickerEmpty"));
  const PickerListPage list =
      addPickerList(stack_, QStringLiteral("additionalPickerList"), QMargins(16, 0, 16, 0));
  scroll_ = list.scroll;
  rowsLayout_ = list.rows;
  rowsLayout_->setSpacing(0);
  loadingMore_ = list.loadingMore;
  column->addWidget(stack_, 1);

  cancel_ = form::button(additionalPickerText("cancelar"), form::ButtonKind::outlined, this);
  cancel_->setObjectName(QStringLiteral("additionalPickerCancel"));
  cancel_->setMinimumHeight(42);
  connect(cancel_, &QPushButton::clicked, this, &AdditionalWidgetSelect::cancelRequested);
  auto* foot = new QHBoxLayout;
  foot->setContentsMargins(16, 0, 16, 0);
  foot->addStretch(1);
  foot->addWidget(cancel_);
  column->addLayout(foot);

  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  connect(provider_, &NotifierDefault::changed, this, &AdditionalWidgetSelect::refresh);
  refresh();
}

AdditionalWidgetSelect::~AdditionalWidgetSelect() {
  provider_->dispose();
}

void AdditionalWidgetSelect::rebuildRows() {
  const QList<Additional>& items = provider_->items();
  // A page appended only adds its own rows.
  int same = 0;
  while (same < rows_.size() && same < items.size() &&
         rows_[same]->additional().id == items[same].id) {
    ++same;
  }
  if (same < rows_.size()) {
    for (AdditionalCardListSelect* row : rows_) {
      row->hide();
      row->deleteLater();
    }
    rows_.clear();
    same = 0;
  }
  for (int i = same; i < items.size(); ++i) {
    auto* row = new AdditionalCardListSelect(items.at(i), i);
    connect(row, &AdditionalCardListSelect::tapped, this,
            [this](const Additional& additional, int) { provider_->onSelected(additional); });
    rowsLayout_->insertWidget(rowsLayout_->count() - 2, row);
    rows_.append(row);
  }
}

void AdditionalWidgetSelect::refresh() {
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(skeleton_);
  } else if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (provider_->items().isEmpty()) {
    stack_->setCurrentWidget(empty_);
  } else {
    stack_->setCurrentWidget(scroll_->parentWidget());
  }
  rebuildRows();
  loadingMore_->setVisible(provider_->isLoadingMore());
}

KitDialog* AdditionalWidgetSelect::pick(QWidget* context, Api* api, Feedback* feedback,
                                        std::optional<Category> category,
                                        std::function<void(const QList<Additional>&)> onPick,
                                        std::unique_ptr<DebounceTimer> timer) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* provider = new AdditionalWidgetSelectProvider(
      api, feedback, std::move(category),
      [dialogRef, onPick = std::move(onPick)](const QList<Additional>& chosen) {
        if (onPick) onPick(chosen);
        if (*dialogRef) (*dialogRef)->accept();
      },
      std::move(timer));
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("additionalPicker"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(false);
  dialog->card()->setMaximumWidth(kPickerWidth);
  dialog->card()->setMinimumWidth(520);
  auto* column = new QVBoxLayout(dialog->card());
  column->setContentsMargins(0, 0, 0, 0);
  auto* picker = new AdditionalWidgetSelect(provider, api, feedback, dialog->card());
  column->addWidget(picker);
  QObject::connect(picker, &AdditionalWidgetSelect::cancelRequested, dialog, &QDialog::reject);
  *dialogRef = dialog;
  dialog->open();
  return dialog;
}

}  // namespace zunaro
