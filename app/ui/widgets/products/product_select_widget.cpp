/*
 * Builds the product picker and keeps it in step with its provider, which holds the filter, the
 * product list and the selection. The controls do not touch the rows: they call the provider, and
 * holderLink_ brings its changes back to refresh(). That updates the cart and confirm buttons and
 * compares each row with its entry in shown_, so that only rows that differ go through makeRow().
 * Callbacks that may run late hold the provider through a QPointer, because it is a child of the
 * picker and goes with it.
 */
#include "widgets/products/product_select_widget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "pricing/order_item_pricing_calculator.h"
#include "provider/list_categories_filter_widget_provider.h"
#include "provider/picker_texts.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/categories/list_categories_filter_widget.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/list_photos.h"
#include "widgets/products/product_alert_order.h"
#include "widgets/products/product_meta_chip.h"

namespace zunaro {
namespace {

// What a row shows that can change while it is on screen.
QString rowState(const Product& product, bool busy) {
  // Only the counts go in, so a selected product with two flavours and no options, not busy, gives
  // "1|2|0|0". Swapping one flavour for another leaves the text as it was; such a change remakes
  // the row only if the provider also puts a new product object in the list.
  return QStringLiteral("%1|%2|%3|%4")
      .arg(product.isSelected)
      .arg(product.selectedFlavors.size())
      .arg(product.selectedOptions.size())
      .arg(busy);
}

}  // namespace

ProductSelectWidget::ProductSelectWidget(ProductSelectWidgetProvider* provider, Api* api,
                                         Feedback* feedback, QWidget* parent)
    : QWidget(parent), provider_(provider), feedback_(feedback) {
  setObjectName(QStringLiteral("productSelectWidget"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  // Title bar with the cart and sort buttons.
  ToolbarModalOptions bar;
  bar.title = Translations::tr("produtos");
  auto* cart = new QPushButton(this);
  cart->setObjectName(QStringLiteral("cartButton"));
  cart->setToolTip(Translations::tr("itens_selecionados"));
  cart->setCursor(Qt::PointingHandCursor);
  KitTheme::setStyleSheet(cart, QStringLiteral("QPushButton{border:none;font-size:16px;"
                                               "font-weight:700;color:@primary;padding:0 8px;}"));
  connect(cart, &QPushButton::clicked, this, &ProductSelectWidget::openSelectedCart);
  cart->setIcon(kitBrandIcon(QStringLiteral("cart"), KitThemeColor::primary()));
  cart->setIconSize(QSize(20, 20));
  cart->setMinimumWidth(72);
  cart_ = cart;
  auto* sort = new QPushButton(QStringLiteral("⇅ A-Z"), this);
  sort->setObjectName(QStringLiteral("sortButton"));
  sort->setToolTip(Translations::tr("definir_ordenacao"));
  sort->setCursor(Qt::PointingHandCursor);
  sort->setStyleSheet(
      QStringLiteral("QPushButton{border:none;font-size:14px;font-weight:600;"
                     "padding:0 8px;}"));
  connect(sort, &QPushButton::clicked, this, &ProductSelectWidget::openOrderProduct);
  bar.actions = {cart, sort};
  column->addWidget(new ToolbarModal(bar, this));

  // Category strip: its holder lives as long as the picker, so the ticks
  // survive the picker's reloads.
  QPointer<ProductSelectWidgetProvider> holder(provider_);
  auto* stripHolder = new ListCategoriesFilterWidgetProvider(
      api, feedback,
      [holder](const QList<Category>& chosen) {
        if (holder) holder->setCategories(chosen);
      },
      provider_->filter().categories.value_or(QList<Category>{}));
  strip_ = new ListCategoriesFilterWidget(stripHolder, this);
  column->addWidget(strip_);

  // Filter bar.
  auto* filterRow = new QHBoxLayout;
  filterRow->setContentsMargins(16, 0, 16, 0);
  filterRow->setSpacing(10);
  auto* fieldColumn = new QVBoxLayout;
  fieldColumn->setSpacing(2);
  auto* fieldLabel = new QLabel(Translations::tr("descricao_do_produto"), this);
  fieldLabel->setStyleSheet(QStringLiteral("color:#6A6A6A;font-size:12px;"));
  fieldColumn->addWidget(fieldLabel);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("productName"));
  name_->setPlaceholderText(Translations::tr("digite_aqui"));
  name_->setMinimumHeight(42);
  name_->setStyleSheet(
      QStringLiteral("QLineEdit{border:1px solid #D0D0D0;border-radius:8px;"
                     "padding:0 10px;font-size:14px;}"));
  connect(name_, &QLineEdit::textChanged, this,
          [this](const QString& text) { provider_->setNameText(text); });
  connect(name_, &QLineEdit::returnPressed, this, [this] {
    provider_->reload();
    focusNextChild();
  });
  fieldColumn->addWidget(name_);
  filterRow->addLayout(fieldColumn, 3);
  ButtonApp::Options search;
  search.text = QStringLiteral("🔍  ") + Translations::tr("buscar");
  search.height = 42;
  search.onPressed = [this] { provider_->reload(); };
  auto* searchButton = new ButtonApp(search, this);
  searchButton->setObjectName(QStringLiteral("searchButton"));
  auto* searchColumn = new QVBoxLayout;
  // The stretch pushes the button to the bottom of its column, level with the field rather than
  // with the label above it; both are 42 high.
  searchColumn->addStretch(1);
  searchColumn->addWidget(searchButton);
  filterRow->addLayout(searchColumn, 1);
  column->addLayout(filterRow);

  // Body.
  PickerBodyOptions body;
  body.skeletonRows = 8;
  body.skeletonMargins = QMargins(16, 8, 16, 8);
  body.errorName = QStringLiteral("pickerError");
  body.retry = [this] { provider_->reload(); };
  body.empty.title = Translations::tr("nenhum_produto_encontrado");
  body.empty.buttonText = Translations::tr("cadastrar");
  body.empty.onPressed = [this] {
    // A slot on closeRequested may destroy the picker, and the provider with it. The pointer is
    // therefore copied to the stack before the signal, and no member is read after it.
    QPointer<ProductSelectWidgetProvider> keep(provider_);
    Q_EMIT closeRequested();
    if (keep) keep->openRegister();
  };
  body.emptyName = QStringLiteral("pickerEmpty");
  body.listName = QStringLiteral("productList");
  body.rowMargins = QMargins(16, 4, 16, 4);
  body.loadMore = [this] { provider_->loadMore(); };
  body_ = new PickerBody(*provider_, std::move(body), this);
  AlertButtons::Options buttons;
  buttons.confirmText = Translations::tr("adicionar");
  buttons.onConfirm = [this] { fireAndForgetPick(std::nullopt); };
  buttons.onCancel = [this] { Q_EMIT closeRequested(); };
  buttons.hideConfirm = !provider_->multiSelection();
  auto* buttonRow = new AlertButtons(buttons, body_->listPage());
  buttonRow->setObjectName(QStringLiteral("pickerButtons"));
  confirm_ = buttonRow->confirmButton();
  if (confirm_) confirm_->setObjectName(QStringLiteral("confirmProducts"));
  if (buttonRow->cancelButton()) {
    buttonRow->cancelButton()->setObjectName(QStringLiteral("cancelPicker"));
  }
  body_->listLayout()->addWidget(buttonRow);
  column->addWidget(body_, 1);

  new PullToRefresh(body_->scrollArea(), [this] { provider_->reload(); });
  // Linked last, because refresh() uses cart_, confirm_ and body_, which have to exist before the
  // first change arrives.
  holderLink_.follow(this, provider_, &ProductSelectWidget::refresh);
}

QList<ProductCardListSelect*> ProductSelectWidget::rows() const {
  return body_->rowsAs<ProductCardListSelect>();
}

QScrollArea* ProductSelectWidget::list() const {
  return body_->scrollArea();
}

// A row passes its own product; the confirm button passes nullopt, as it stands for no single
// product.
void ProductSelectWidget::fireAndForgetPick(std::optional<Product> product) {
  fireAndForget(provider_->selectProducts(std::move(product)));
}

void ProductSelectWidget::refresh() {
  const bool multi = provider_->multiSelection();
  const int count = provider_->selectedCount();
  cart_->setVisible(multi && count > 0);
  // cart_ is declared as a plain QWidget; the cast holds because the constructor makes it a
  // QPushButton.
  static_cast<QPushButton*>(cart_)->setText(QString::number(count));
  if (confirm_) {
    // Works on a copy of the current options, so the text and the click action stay and only the
    // loading look changes.
    ButtonApp::Options look = confirm_->options();
    look.isLoading = provider_->saving();
    confirm_->setOptions(look);
  }
  const QList<std::shared_ptr<Product>>& products = provider_->products();
  // Part of each row's state, so a change of busy remakes all the rows.
  const bool busy = provider_->busy();
  // Only a row whose product or look changed is made again.
  body_->refreshEach(
      int(products.size()),
      [&](QWidget*, int index) {
        // Comparing addresses is reliable because shown_ shares ownership: an old product stays
        // alive while it is listed there, so a new one cannot turn up at its address. When the
        // list grows from 20 to 40 products and the first 20 are unchanged, rows 0 to 19 match and
        // stay, while 20 to 39 have no entry yet and are made.
        return index < shown_.size() && shown_.at(index).first == products.at(index) &&
               shown_.at(index).second == rowState(*products.at(index), busy);
      },
      [&](int index) { return makeRow(index, busy); });
  // Drops the entries past the last row. If the list shrank from 20 to 5 and grew again, stale
  // entries could otherwise claim that row 5 is still there.
  shown_.resize(body_->rows().size());
}

QWidget* ProductSelectWidget::makeRow(int index, bool busy) {
  const std::shared_ptr<Product>& product = provider_->products().at(index);
  // Recorded before the row is built, so the next refresh() compares with what this row shows. An
  // index past the end is appended, which puts it in its place only while new rows are made in
  // ascending order.
  const std::pair<std::shared_ptr<Product>, QString> shown{product, rowState(*product, busy)};
  if (index < shown_.size()) {
    shown_[index] = shown;
  } else {
    shown_.append(shown);
  }
  QPointer<ProductSelectWidgetProvider> holder(provider_);
  ProductCardListSelect::Options row;
  row.product = *product;
  row.index = index;
  row.multiSelection = provider_->multiSelection();
  row.justSelectProduct = provider_->justSelectProduct();
  row.useStock = provider_->useStock();
  row.onPick = [this, holder](const Product& picked, int) {
    if (holder) fireAndForgetPick(picked);
  };
  // The index stays right for the life of the row: when another product moves to this position,
  // its address differs and the row is remade.
  row.onTick = [holder, index](bool value) {
    if (holder) fireAndForget(holder->checkProduct(value, index));
  };
  row.onFlavors = [holder](const Product&, int at) {
    if (holder) fireAndForget(holder->selectFlavors(at));
  };
  row.onRemoveFlavors = [holder](int at) {
    if (holder) holder->removeFlavor(at);
  };
  return new ProductCardListSelect(row);
}

void ProductSelectWidget::openSelectedCart() {
  if (provider_->selectedCount() == 0) return;
  auto* content = new SelectedCartWidget(provider_);
  BottomSheetOptions options;
  options.scrollBody = false;
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
      content, this, Translations::tr("itens_selecionados"), options);
  if (!sheet) return;
  sheet->setObjectName(QStringLiteral("cartSheet"));
  QPointer<BottomSheetDialog> guard(sheet);
  // With the sheet as context object the connection ends when the sheet is destroyed, so the
  // lambda cannot run for a sheet that is gone.
  connect(content, &SelectedCartWidget::closeRequested, sheet, [guard] {
    if (guard) guard->close();
  });
}

void ProductSelectWidget::openOrderProduct() {
  QPointer<ProductSelectWidgetProvider> holder(provider_);
  ProductAlertOrder::open(this, provider_->preferences(), feedback_,
                          [holder](const QString& orderBy) {
                            if (holder) holder->setOrderBy(orderBy);
                          });
}

}  // namespace zunaro
