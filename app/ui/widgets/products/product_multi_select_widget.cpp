#include "widgets/products/product_multi_select_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_check_row.h"
#include "widgets/products/product_form_parts.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

namespace form = form_parts;

QIcon tintedIcon(const char* name, int size, const QColor& colour, qreal ratio) {
  return QIcon(
      KitPainting::tinted(KitPainting::icon(QString::fromLatin1(name)), size, colour, ratio));
}

}  // namespace

// ---- ProductMultiSelectWidget ----

ProductMultiSelectWidget::ProductMultiSelectWidget(ProductMultiSelectWidgetProvider* provider,
                                                   std::function<void()> close, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("productMultiSelectWidget"));
  provider_->setParent(this);
  setFixedHeight(700);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  ToolbarModalOptions toolbar;
  toolbar.title = Translations::tr("produtos");
  close_ = new QToolButton(this);
  close_->setObjectName(QStringLiteral("closeSelector"));
  close_->setIcon(tintedIcon("close", 22, kit::kText, devicePixelRatioF()));
  close_->setToolTip(Translations::tr("fechar"));
  close_->setAutoRaise(true);
  close_->setCursor(Qt::PointingHandCursor);
  connect(close_, &QToolButton::clicked, this, [close] {
    if (close) close();
  });
  toolbar.actions.append(close_);
  column->addWidget(new ToolbarModal(toolbar, this));

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(12, 0, 12, 0);
  bar->setSpacing(10);
  auto* field = new QVBoxLayout;
  field->setSpacing(4);
  field->addWidget(form::text(Translations::tr("descricao_do_produto"), 13, 600, kit::kText, this));
  search_ = product_form::searchField(QStringLiteral("productSearch"), this);
  field->addWidget(search_);
  bar->addLayout(field, 1);
  searchButton_ = product_form::searchButton(this);
  searchButton_->setObjectName(QStringLiteral("searchProducts"));
  bar->addWidget(searchButton_, 0, Qt::AlignBottom);
  column->addLayout(bar);
  connect(search_, &QLineEdit::textChanged, this,
          [this](const QString& text) { provider_->setSearchText(text); });
  connect(search_, &QLineEdit::returnPressed, this, [this] { provider_->reload(); });
  connect(searchButton_, &QPushButton::clicked, this, [this] { provider_->reload(); });

  // Not on PickerBody: the empty page is an ErrorPage, not the pickers'
  // EmptyPage, "selecionar" stands under the rows only, and the rows kept
  // for a later page take their ticks again.
  stack_ = new QStackedWidget(this);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  ErrorPageOptions errorOptions;
  errorOptions.message = Translations::tr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = Translations::tr("tentar_novamente");
  errorOptions.onPressed = [this] { provider_->reload(); };
  error_ = new ErrorPage(errorOptions, stack_);
  ErrorPageOptions emptyOptions;
  emptyOptions.icon = KitIcon::Inbox;
  emptyOptions.message = Translations::tr("nada_a_ser_exibido");
  empty_ = new ErrorPage(emptyOptions, stack_);
  empty_->setObjectName(QStringLiteral("selectorEmpty"));

  auto* rowsPage = new QWidget(stack_);
  auto* rowsColumn = new QVBoxLayout(rowsPage);
  rowsColumn->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(rowsPage);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  listHolder_ = new QWidget;
  listLayout_ = new QVBoxLayout(listHolder_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
  loadingMore_ = new LoadingMore(false, listHolder_);
  listLayout_->addWidget(loadingMore_);
  listLayout_->addStretch(1);
  scroll_->setWidget(listHolder_);
  rowsColumn->addWidget(scroll_, 1);
  select_ = form::button(Translations::tr("selecionar"), form::ButtonKind::filled, rowsPage);
  select_->setObjectName(QStringLiteral("confirmSelection"));
  select_->setMinimumWidth(200);
  connect(select_, &QPushButton::clicked, this, [this] { provider_->confirmSelection(); });
  rowsColumn->addWidget(select_, 0, Qt::AlignHCenter);
  stack_->addWidget(skeleton_);
  stack_->addWidget(error_);
  stack_->addWidget(rowsPage);
  stack_->addWidget(empty_);
  column->addWidget(stack_, 1);
  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);

  holderLink_.follow(this, provider_, &ProductMultiSelectWidget::refresh);
}

void ProductMultiSelectWidget::refresh() {
  const QList<Product>& products = provider_->products();
  if (provider_->isLoading()) {
    stack_->setCurrentWidget(skeleton_);
  } else if (provider_->hasError()) {
    stack_->setCurrentWidget(error_);
  } else if (!products.isEmpty()) {
    stack_->setCurrentIndex(2);
  } else {
    stack_->setCurrentWidget(empty_);
  }
  // Rows stand while they show the same products (a tick only changes the
  // boxes; a later page adds its rows); a new search makes them again.
  int kept = 0;
  while (kept < rows_.size() && kept < products.size() &&
         rows_.at(kept)->product().id == products.at(kept).id) {
    ++kept;
  }
  for (int i = kept; i < rows_.size(); ++i) rows_.at(i)->deleteLater();
  rows_.resize(kept);
  for (int i = 0; i < kept; ++i) rows_.at(i)->setSelected(products.at(i).isSelected);
  for (int i = kept; i < products.size(); ++i) {
    auto* row = new ProductCheckRow(products.at(i), listHolder_);
    connect(row, &ProductCheckRow::selectionChanged, this,
            [this, i](bool value) { provider_->selectProduct(value, i); });
    listLayout_->insertWidget(listLayout_->count() - 2, row);
    rows_.append(row);
  }
  loadingMore_->setVisible(provider_->isLoadingMore());
}

KitDialog* ProductMultiSelectWidget::open(QWidget* context, Api* api, Feedback* feedback,
                                          const QList<Product>& picked,
                                          std::function<void(const QList<Product>&)> onConfirm) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("productMultiSelect"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<KitDialog> guard(dialog);
  QFrame* card = dialog->card();
  card->setMinimumWidth(520);
  card->setMaximumWidth(700);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(8, 8, 8, 12);
  auto* provider = new ProductMultiSelectWidgetProvider(
      api, feedback,
      [guard, onConfirm = std::move(onConfirm)](const QList<Product>& products) {
        if (onConfirm) onConfirm(products);
        if (guard) guard->accept();
      },
      picked);
  layout->addWidget(new ProductMultiSelectWidget(provider, [guard] {
    if (guard) guard->reject();
  }));
  dialog->open();
  return dialog;
}

// ---- WidgetFilterProduct ----

WidgetFilterProduct::WidgetFilterProduct(WidgetFilterProductProvider* provider,
                                         OpenCategoryPicker openCategories, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("widgetFilterProduct"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(
      form::text(Translations::tr("descricao_do_produto"), 13, 600, kit::kText, this));
  name_ = product_form::searchField(QStringLiteral("filterProductName"), this);
  name_->setText(provider_->nameText());
  column->addWidget(name_);
  connect(name_, &QLineEdit::textChanged, this,
          [this](const QString& text) { provider_->setNameText(text); });
  QPointer<WidgetFilterProduct> self(this);
  auto* categoryProvider = new CategoryFilterWidgetProvider(
      [self](const QList<Category>& chosen) {
        if (self) self->provider_->selectCategories(chosen);
      },
      provider_->filter().categories.value_or(QList<Category>()),
      [self, openCategories](const QList<Category>& chosen,
                             std::function<void(const QList<Category>&)> onConfirm) {
        if (self && openCategories) openCategories(self, chosen, std::move(onConfirm));
      },
      nullptr);
  categories_ = new CategoryFilterWidget(categoryProvider, this);
  column->addWidget(categories_);
  search_ = product_form::searchButton(this);
  search_->setObjectName(QStringLiteral("filterProductSearch"));
  connect(search_, &QPushButton::clicked, this, [this] { provider_->onSave(); });
  column->addWidget(search_);
  connect(provider_, &NotifierDefault::changed, this,
          [this] { search_->setEnabled(!provider_->isLoading()); });
  holderLink_.own(provider_);
}

// ---- ProductMultiSelectFilterWidget ----

ProductMultiSelectFilterWidget::ProductMultiSelectFilterWidget(
    ProductMultiSelectFilterWidgetProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("productMultiSelectFilter"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(form::text(Translations::tr("produtos"), 13, 600, kit::kText, this));
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  box_ = new QWidget(this);
  box_->setObjectName(QStringLiteral("productFilterBox"));
  box_->setAttribute(Qt::WA_StyledBackground);
  box_->setCursor(Qt::PointingHandCursor);
  box_->setMinimumHeight(45);
  box_->setStyleSheet(QStringLiteral("#productFilterBox{background:#F2F2F2;border-radius:10px;}"));
  auto* line = new QHBoxLayout(box_);
  line->setContentsMargins(12, 4, 12, 4);
  text_ = new QLabel(box_);
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  text_->setFont(kit::font(14));
  text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  text_->setMaximumHeight(2 * text_->fontMetrics().lineSpacing() + 2);
  line->addWidget(text_, 1);
  row->addWidget(box_, 1);
  button_ = new QToolButton(this);
  button_->setObjectName(QStringLiteral("openProductSelector"));
  button_->setFixedSize(45, 45);
  button_->setIcon(tintedIcon("search", 22, Qt::white, devicePixelRatioF()));
  button_->setIconSize(QSize(22, 22));
  button_->setCursor(Qt::PointingHandCursor);
  KitTheme::setStyleSheet(
      button_, QStringLiteral("QToolButton{background:@primary;border:none;border-radius:10px;}"));
  row->addWidget(button_);
  column->addLayout(row);
  box_->installEventFilter(this);
  connect(button_, &QToolButton::clicked, this, [this] { provider_->openSelect(); });
  holderLink_.follow(this, provider_, &ProductMultiSelectFilterWidget::refresh);
}

QString ProductMultiSelectFilterWidget::shownText() const {
  return text_->text();
}

bool ProductMultiSelectFilterWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    provider_->openSelect();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ProductMultiSelectFilterWidget::refresh() {
  text_->setText(provider_->description());
  QPalette palette = text_->palette();
  palette.setColor(QPalette::WindowText, provider_->products().isEmpty() ? kit::kHint : kit::kText);
  text_->setPalette(palette);
}

ProductMultiSelectFilterWidgetProvider::OpenSelector ProductMultiSelectFilterWidget::selectorOpener(
    QWidget* context, Api* api, Feedback* feedback) {
  QPointer<QWidget> where(context);
  return [where, api, feedback](const QList<Product>& picked,
                                std::function<void(const QList<Product>&)> onConfirm) {
    ProductMultiSelectWidget::open(where, api, feedback, picked, std::move(onConfirm));
  };
}

}  // namespace zunaro
