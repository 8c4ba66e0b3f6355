/*
 * Builds three product widgets: a selector with search and tickable rows, a filter form with name
 * and categories, and a compact field that names the picked products and opens the selector. Each
 * widget becomes the parent of the provider it is given, sends user input to it, and reads what it
 * shows back from it. The selector and the compact field redraw in refresh(), which they register
 * through holderLink_ once their child widgets exist. ProductMultiSelectWidget::open() puts the
 * selector in a dialog: confirming passes the products to the caller and then accepts the dialog,
 * while the close button only rejects it.
 */
#include "widgets/products/product_multi_select_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_check_row.h"
#include "widgets/products/product_form_parts.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// The tinted image is made for the given device pixel ratio, so callers pass their own
// devicePixelRatioF() to keep the icon sharp on a scaled screen.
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
  // As a child, the provider is deleted by the base class destructor, which runs after the member
  // holderLink_ has already been destroyed.
  provider_->setParent(this);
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
  // The callback may be empty, and calling an empty std::function throws, hence the check.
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
  // Bottom alignment sets the button level with the input instead of the caption above it.
  bar->addWidget(searchButton_, 0, Qt::AlignBottom);
  column->addLayout(bar);
  // textChanged also fires when code sets the text, so the provider follows every change of the
  // field. Return and the button ask for a reload explicitly.
  connect(search_, &QLineEdit::textChanged, this,
          [this](const QString& text) { provider_->setSearchText(text); });
  connect(search_, &QLineEdit::returnPressed, this, [this] { provider_->reload(); });
  connect(searchButton_, &QPushButton::clicked, this, [this] { provider_->reload(); });

  PickerBodyOptions body;
  SimpleSkeletonOptions skeleton;
  skeleton.itemCount = 10;
  body.loading = new SimpleSkeleton(skeleton);
  body.retry = [this] { provider_->reload(); };
  ErrorPageOptions empty;
  empty.icon = KitIcon::Inbox;
  empty.message = Translations::tr("nada_a_ser_exibido");
  body.emptyError = std::move(empty);
  body.emptyName = QStringLiteral("selectorEmpty");
  body.listMargins = {};
  body.listSpacing = -1;
  body.rowSpacing = 0;
  body.loadMore = [this] { provider_->loadMore(); };
  // The options are moved from here, so they have to be complete before this line. The confirm
  // button is created inside this body's list page, so the body has to exist first.
  body_ = new PickerBody(*provider_, std::move(body), this);
  // The rows' page gives way to a short window: the empty page's wrapped
  // text does not make the stack as tall as every row.
  body_->setSizedByShownPage(true);
  // "selecionar" stands under the rows only.
  select_ =
      form::button(Translations::tr("selecionar"), form::ButtonKind::filled, body_->listPage());
  select_->setObjectName(QStringLiteral("confirmSelection"));
  select_->setMinimumWidth(200);
  // The widget closes nothing itself: the callback that open() gave the provider reports the
  // selection and accepts the dialog.
  connect(select_, &QPushButton::clicked, this, [this] { provider_->confirmSelection(); });
  body_->listLayout()->addWidget(select_, 0, Qt::AlignHCenter);
  column->addWidget(body_, 1);

  // Stays last, because refresh() dereferences body_, which is null until the body has been
  // created above.
  holderLink_.follow(this, provider_, &ProductMultiSelectWidget::refresh);
}

// Brings the rows in line with the provider in two steps: refreshEach() gets the count, a test for
// rows that can stay and a factory for new ones, then the tick of each row is set from its
// product.
void ProductMultiSelectWidget::refresh() {
  // The two lambdas given to refreshEach() use this list by reference. The slot of a row lives
  // longer, so it captures only the index and goes through the provider.
  const QList<Product>& products = provider_->products();
  // Rows stand while they show the same products (a tick only changes the
  // boxes; a later page adds its rows); a new search makes them again.
  body_->refreshEach(
      int(products.size()),
      [&products](QWidget* row, int index) {
        // The cast holds because the factory below makes nothing but ProductCheckRow. Ids are
        // compared position by position: a row showing id 7 at index 3 no longer matches once the
        // list has id 9 there.
        return static_cast<ProductCheckRow*>(row)->product().id == products.at(index).id;
      },
      [this, &products](int index) {
        auto* row = new ProductCheckRow(products.at(index));
        // The index is fixed when the row is made, so ticking the row at index 4 calls
        // selectProduct(true, 4). This stays right only while a kept row stands at the index of
        // its product.
        connect(row, &ProductCheckRow::selectionChanged, this,
                [this, index](bool value) { provider_->selectProduct(value, index); });
        return row;
      });
  const QList<ProductCheckRow*> shown = rows();
  // Sets kept rows as well as new ones. The index runs over the rows, so there must never be more
  // rows than products, or at() is out of range.
  for (int i = 0; i < shown.size(); ++i) shown.at(i)->setSelected(products.at(i).isSelected);
}

// refresh() relies on the order here matching the provider's products, index for index.
QList<ProductCheckRow*> ProductMultiSelectWidget::rows() const {
  return body_->rowsAs<ProductCheckRow>();
}

// Returns without waiting for an answer. The dialog deletes itself on closing, so a caller that
// keeps the pointer needs a QPointer. Closing without confirming never calls onConfirm.
KitDialog* ProductMultiSelectWidget::open(QWidget* context, Api* api, Feedback* feedback,
                                          const QList<Product>& picked,
                                          std::function<void(const QList<Product>&)> onConfirm) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("productMultiSelect"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The callbacks hold this guard instead of the raw pointer: it turns null when the dialog is
  // deleted, and accept() or reject() is then skipped.
  QPointer<KitDialog> guard(dialog);
  QFrame* card = dialog->card();
  card->setMinimumWidth(520);
  card->setMaximumWidth(700);
  // The rows give way in a short window, under the pinned title bar.
  dialog->setPreferredCardHeight(720);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(8, 8, 8, 12);
  // The provider has no parent yet; the constructor of ProductMultiSelectWidget adopts it.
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
  // Filled before the signal is connected, so the starting text is not sent back to the provider
  // it came from.
  name_->setText(provider_->nameText());
  column->addWidget(name_);
  connect(name_, &QLineEdit::textChanged, this,
          [this](const QString& text) { provider_->setNameText(text); });
  // The category callbacks can be called by a picker that outlives this widget; the guard makes a
  // late answer do nothing.
  QPointer<WidgetFilterProduct> self(this);
  // A filter without categories starts from an empty list. A choice returns through
  // selectCategories(), and the second callback opens the picker with this widget as its context.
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
  // Keeps the button from starting another save while the provider is loading. It runs on changes
  // only, so the button keeps its initial state until the first one.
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
  // Selecting by object name keeps the fill and corners off the label inside. The name set above
  // must match, or the box loses its look.
  box_->setStyleSheet(QStringLiteral("#productFilterBox{background:#F2F2F2;border-radius:10px;}"));
  auto* line = new QHBoxLayout(box_);
  line->setContentsMargins(12, 4, 12, 4);
  text_ = new QLabel(box_);
  // Names containing markup characters are shown as typed instead of being detected as rich text.
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  text_->setFont(kit::font(14));
  // The width of the text is ignored, so a long list of names cannot widen the form.
  text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Room for two lines: with a line spacing of 17 this gives 2 * 17 + 2 = 36 pixels. The font has
  // to be set before, since the metrics come from it.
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
  // A plain QWidget has no clicked signal, so eventFilter() watches the box for mouse releases.
  box_->installEventFilter(this);
  connect(button_, &QToolButton::clicked, this, [this] { provider_->openSelect(); });
  holderLink_.follow(this, provider_, &ProductMultiSelectFilterWidget::refresh);
}

QString ProductMultiSelectFilterWidget::shownText() const {
  return text_->text();
}

// A release over the label arrives here too, because a plain-text label leaves mouse events to its
// parent. The type is tested before the cast, which is valid for mouse events only. Returning true
// ends the handling of the click.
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
  // The hint colour depends on the product list being empty, not on what description() returns.
  palette.setColor(QPalette::WindowText, provider_->products().isEmpty() ? kit::kHint : kit::kText);
  text_->setPalette(palette);
}

// The returned function may be called after the context is gone; the guard is then null and the
// dialog opens without a parent. The api and feedback pointers are not guarded and must outlive
// the function.
ProductMultiSelectFilterWidgetProvider::OpenSelector ProductMultiSelectFilterWidget::selectorOpener(
    QWidget* context, Api* api, Feedback* feedback) {
  QPointer<QWidget> where(context);
  return [where, api, feedback](const QList<Product>& picked,
                                std::function<void(const QList<Product>&)> onConfirm) {
    ProductMultiSelectWidget::open(where, api, feedback, picked, std::move(onConfirm));
  };
}

}  // namespace zunaro
