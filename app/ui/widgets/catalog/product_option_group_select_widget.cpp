#include "widgets/catalog/product_option_group_select_widget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "provider/product_option_group_select_provider.h"
#include "provider/search_box_provider.h"
#include "translations/translations.h"
#include "widgets/catalog/product_option_groups_list_screen.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {

namespace {

namespace form = payment_form;

QString pickerTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

ProductOptionGroupSelectRow::ProductOptionGroupSelectRow(const ProductOptionGroup& group,
                                                         bool linked, bool selected,
                                                         QWidget* parent)
    : QFrame(parent), group_(group) {
  setObjectName(QStringLiteral("optionGroupSelectRow"));
  setStyleSheet(QStringLiteral(
      "#optionGroupSelectRow{background:white;border:1px solid #E2E5EA;border-radius:10px;}"));
  if (!linked) setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 12, 8);
  row->setSpacing(10);
  check_ = new QCheckBox(this);
  check_->setChecked(linked || selected);
  check_->setEnabled(!linked);
  // The row decides: a click on the box goes through the row's tap.
  check_->setAttribute(Qt::WA_TransparentForMouseEvents);
  check_->setFocusPolicy(Qt::NoFocus);
  row->addWidget(check_);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  QLabel* name = form::text(group.name, 15, 600, QColor::fromRgba(0xFF232323), this);
  name->setObjectName(QStringLiteral("groupName"));
  column->addWidget(name);
  QString details = optionGroupDetails(group);
  if (linked) details += QStringLiteral(" • ") + pickerTr("opcionais");
  QLabel* meta = form::text(details, 13, 400, QColor::fromRgba(0xFF6A6A6A), this);
  meta->setObjectName(QStringLiteral("groupDetails"));
  column->addWidget(meta);
  row->addLayout(column, 1);
  QColor faded = QColor::fromRgba(0xFF9A9A9A);
  faded.setAlphaF(0.6f);
  QLabel* star =
      kitIconLabel(group.isRequired ? QStringLiteral("star") : QStringLiteral("star_outline"), 20,
                   group.isRequired ? KitTheme::current().error : faded, this);
  star->setObjectName(group.isRequired ? QStringLiteral("requiredStar")
                                       : QStringLiteral("optionalStar"));
  row->addWidget(star);
}

void ProductOptionGroupSelectRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      check_->isEnabled()) {
    Q_EMIT toggled();
  }
}

ProductOptionGroupSelectWidget::ProductOptionGroupSelectWidget(
    ProductOptionGroupSelectProvider* provider, std::function<void()> close, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("productOptionGroupSelect"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarModalOptions toolbar;
  toolbar.title = pickerTr("selecione_grupos_para_vincular");
  column->addWidget(new ToolbarModal(toolbar, this));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 12, 16, 0);
  body->setSpacing(10);
  searchProvider_ = new SearchBoxProvider(QString(), {}, false, nullptr, this);
  SearchBox::Options searchOptions;
  searchOptions.hint = pickerTr("digite_aqui");
  searchOptions.hideSearchButton = true;
  searchOptions.onChanged = [this](const QString& text) { provider_->onSearchChanged(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), this);
  body->addWidget(search_);

  stack_ = new QStackedWidget(this);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 8;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = pickerTr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = pickerTr("tentar_novamente");
  errorOptions.onPressed = [this] { provider_->refresh(); };
  error_ = new ErrorPage(errorOptions, stack_);
  ErrorPageOptions emptyOptions;
  emptyOptions.icon = KitIcon::None;
  emptyOptions.image = KitPainting::icon(QStringLiteral("tune"));
  emptyOptions.message = pickerTr("nenhum_grupo_opcional_cadastrado");
  empty_ = new ErrorPage(emptyOptions, stack_);
  scroll_ = new QScrollArea(stack_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* holder = new QWidget;
  listLayout_ = new QVBoxLayout(holder);
  listLayout_->setContentsMargins(0, 0, 0, 8);
  listLayout_->setSpacing(6);
  loadingMore_ = new LoadingMore(false, holder);
  listLayout_->addWidget(loadingMore_);
  listLayout_->addStretch(1);
  scroll_->setWidget(holder);
  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(empty_);
  stack_->addWidget(scroll_);
  body->addWidget(stack_, 1);
  column->addLayout(body, 1);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);

  AlertButtons::Options buttons;
  buttons.confirmText = pickerTr("adicionar_grupo_opcional");
  buttons.onConfirm = [this] { provider_->confirmSelection(); };
  buttons.onCancel = [close = std::move(close)] {
    if (close) close();
  };
  buttons.maxWidth = 260;
  buttons_ = new AlertButtons(buttons, this);
  column->addWidget(buttons_);
  connect(provider_, &NotifierDefault::changed, this, &ProductOptionGroupSelectWidget::refresh);
  refresh();
}

ProductOptionGroupSelectWidget::~ProductOptionGroupSelectWidget() {
  provider_->dispose();
}

void ProductOptionGroupSelectWidget::refresh() {
  loadingMore_->setVisible(provider_->isLoadingMore());
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(skeleton_);
    return;
  }
  if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
    return;
  }
  const QList<ProductOptionGroup>& items = provider_->items();
  if (items.isEmpty()) {
    stack_->setCurrentWidget(empty_);
    return;
  }
  for (ProductOptionGroupSelectRow* row : rows_) row->deleteLater();
  rows_.clear();
  for (const ProductOptionGroup& group : items) {
    auto* row = new ProductOptionGroupSelectRow(group, provider_->isLinked(group.id),
                                                provider_->isSelected(group.id), scroll_->widget());
    const qint64 id = group.id;
    connect(row, &ProductOptionGroupSelectRow::toggled, this,
            [this, id] { provider_->toggleSelection(id); });
    listLayout_->insertWidget(listLayout_->count() - 2, row);
    rows_.append(row);
  }
  stack_->setCurrentWidget(scroll_);
}

KitDialog* openProductOptionGroupSelect(
    QWidget* parent, Api* api, Feedback* feedback, QSet<qint64> linkedIds,
    std::function<void(const QList<ProductOptionGroup>&)> onConfirm) {
  auto* dialog = new KitDialog(parent ? parent->window() : nullptr);
  dialog->setObjectName(QStringLiteral("optionGroupPicker"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->card()->setFixedWidth(700);
  QPointer<KitDialog> guard(dialog);
  auto* holder = new ProductOptionGroupSelectProvider(
      api, feedback, std::move(linkedIds),
      [guard, onConfirm = std::move(onConfirm)](const QList<ProductOptionGroup>& chosen) {
        if (onConfirm) onConfirm(chosen);
        if (guard) guard->accept();
      });
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  auto* picker = new ProductOptionGroupSelectWidget(
      holder,
      [guard] {
        if (guard) guard->reject();
      },
      dialog->card());
  picker->setFixedHeight(600 + 130);
  layout->addWidget(picker);
  dialog->open();
  return dialog;
}

}  // namespace zunaro
