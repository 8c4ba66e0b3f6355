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
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "pricing/order_item_pricing_calculator.h"
#include "provider/list_categories_filter_widget_provider.h"
#include "provider/picker_texts.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/categories/list_categories_filter_widget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/photos/list_photos.h"
#include "widgets/products/product_alert_order.h"
#include "widgets/products/product_meta_chip.h"

namespace zunaro {
namespace {

enum Page { kLoading, kError, kEmpty, kLoaded };

QString pickerText(const char* key) {
  return Translations::tr(QString::fromUtf8(key));
}

QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(alpha);
  return color;
}

// The small pill button of a product row: icon and label in its colour on a
// rounded background of that colour, stronger while the mouse is over it.
class _ActionButton : public QAbstractButton {
  Q_OBJECT

 public:
  _ActionButton(const QString& icon, const QString& label, const QColor& color,
                std::function<void()> onTap, QWidget* parent)
      : QAbstractButton(parent), icon_(icon), color_(color) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    hover_.setDuration(150);
    hover_.setStartValue(0.10);
    hover_.setEndValue(0.25);
    connect(&hover_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::clicked, this, [onTap] {
      if (onTap) onTap();
    });
  }

  bool hovered() const { return hovered_; }

  QSize sizeHint() const override {
    const QFontMetrics label(kit::font(13, 500));
    const QFontMetrics symbol(kit::font(15));
    return {symbol.horizontalAdvance(icon_) + label.horizontalAdvance(text()) + 28, 30};
  }

 protected:
  void enterEvent(QEnterEvent* event) override {
    hovered_ = true;
    hover_.setDirection(QAbstractAnimation::Forward);
    hover_.start();
    QAbstractButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    hovered_ = false;
    hover_.setDirection(QAbstractAnimation::Backward);
    hover_.start();
    QAbstractButton::leaveEvent(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double alpha = hover_.state() == QAbstractAnimation::Running
                             ? hover_.currentValue().toDouble()
                             : (hovered_ ? 0.25 : 0.10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(color_, alpha));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    painter.setPen(color_);
    painter.setFont(kit::font(15));
    const int iconWidth = QFontMetrics(painter.font()).horizontalAdvance(icon_);
    painter.drawText(QRect(10, 0, iconWidth, height()), Qt::AlignVCenter, icon_);
    painter.setFont(kit::font(13, 500));
    painter.drawText(QRect(14 + iconWidth, 0, width() - iconWidth - 18, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
  }

 private:
  QString icon_;
  QColor color_;
  bool hovered_{false};
  QVariantAnimation hover_;
};

QLabel* rowLabel(const QString& text, double size, int weight, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(kit::font(size, weight));
  label->setText(text);
  label->setMinimumWidth(40);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

// What a row shows that can change while it is on screen.
QString rowState(const Product& product, bool busy) {
  return QStringLiteral("%1|%2|%3|%4")
      .arg(product.isSelected)
      .arg(product.selectedFlavors.size())
      .arg(product.selectedOptions.size())
      .arg(busy);
}

}  // namespace

// ---- ProductCardListSelect -----------------------------------------------------------

QString ProductCardListSelect::comboSummary(const Product& product) {
  QStringList parts;
  for (const ComboItem& item : product.comboItems) {
    const QString name = item.product ? item.product->name : pickerText("produto");
    parts << picker_texts::shortNumber(item.quantity) + QStringLiteral("x ") + name;
  }
  return parts.join(QStringLiteral("  •  "));
}

bool ProductCardListSelect::flavorButtonsShown(const Product& product, bool useStock,
                                               bool justSelectProduct) {
  if (!product.halfAndHalfProduct || justSelectProduct) return false;
  return !useStock || !product.considersStock || product.stock > 0;
}

bool ProductCardListSelect::priceShown(const Product& product) {
  return !product.halfAndHalfProduct ||
         product.halfAndHalfProductValuation == HalfAndHalfValuation::productPrice;
}

ProductCardListSelect::ProductCardListSelect(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  const Product& product = options_.product;
  const KitTheme& theme = KitTheme::current();
  setObjectName(QStringLiteral("product_%1").arg(product.id));
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(72);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(12);
  if (options_.multiSelection && !product.halfAndHalfProduct) {
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("tick"));
    check_->setChecked(product.isSelected);
    // The holder decides: the box shows its answer on the next refresh.
    connect(check_, &QCheckBox::clicked, this, [this](bool value) {
      const QSignalBlocker quiet(check_);
      check_->setChecked(options_.product.isSelected);
      if (options_.onTick) options_.onTick(value);
    });
    row->addWidget(check_);
  }
  if (!product.photos.isEmpty()) {
    ListPhotos::Options photo;
    photo.url = product.photos.first().pathThumbnail;
    photo.fullUrl = product.photos.first().path;
    photo.size = 46;
    photo.radius = 8;
    photo.fit = Qt::KeepAspectRatioByExpanding;
    auto* tile = new ListPhotos(photo, this);
    tile->setObjectName(QStringLiteral("photo"));
    row->addWidget(tile);
  }
  auto* column = new QVBoxLayout;
  column->setSpacing(3);
  QLabel* name = rowLabel(product.name, 15, 600, this);
  name->setObjectName(QStringLiteral("name"));
  column->addWidget(name);
  const QString description = product.description.value_or(QString());
  const QString subtitle = !description.isEmpty() ? description
                           : product.isCombo      ? comboSummary(product)
                                                  : QString();
  if (!subtitle.isEmpty()) {
    QLabel* sub = rowLabel(subtitle, 12.5, 400, this);
    sub->setObjectName(QStringLiteral("subtitle"));
    sub->setStyleSheet(QStringLiteral("color:#777777;"));
    column->addWidget(sub);
  }
  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  if (product.category) {
    ProductMetaChip::Options chip;
    chip.label = product.category->name;
    chip.symbol = product.category->icon;
    chip.color = theme.primary;
    chip.maxWidth = 170;
    auto* made = new ProductMetaChip(chip, this);
    made->setObjectName(QStringLiteral("categoryChip"));
    chips->addWidget(made);
  }
  if (product.isCombo && !product.comboItems.isEmpty()) {
    ProductMetaChip::Options chip;
    chip.label = pickerText("combo");
    chip.symbol = QStringLiteral("🧺");
    chip.tooltip = comboSummary(product);
    chip.color = QColor(0x8E, 0x44, 0xAD);
    auto* made = new ProductMetaChip(chip, this);
    made->setObjectName(QStringLiteral("comboChip"));
    chips->addWidget(made);
  }
  if (options_.useStock && product.considersStock) {
    ProductMetaChip::Options chip;
    chip.label =
        pickerText("estoque") + QStringLiteral(": ") + picker_texts::shortNumber(product.stock);
    chip.symbol = QStringLiteral("📦");
    chip.color = product.stock < 2 ? theme.error : withAlpha(theme.onSurface, 0.55);
    auto* made = new ProductMetaChip(chip, this);
    made->setObjectName(QStringLiteral("stockChip"));
    chips->addWidget(made);
  }
  chips->addStretch(1);
  column->addLayout(chips);
  row->addLayout(column, 1);
  if (priceShown(product)) {
    price_ = new QLabel(CurrencyInputMask::format(QString::number(product.value, 'f', 2)), this);
    price_->setObjectName(QStringLiteral("price"));
    price_->setFont(kit::font(15, 700));
    row->addWidget(price_);
  }
  if (flavorButtonsShown(product, options_.useStock, options_.justSelectProduct)) {
    const int index = options_.index;
    if (!product.selectedFlavors.isEmpty()) {
      auto* change = new _ActionButton(
          QStringLiteral("✎"), pickerText("alterar"), theme.primary,
          [this, index] {
            if (options_.onFlavors) options_.onFlavors(options_.product, index);
          },
          this);
      change->setObjectName(QStringLiteral("alterar"));
      row->addWidget(change);
      auto* remove = new _ActionButton(
          QStringLiteral("✕"), pickerText("remover"), theme.error,
          [this, index] {
            if (options_.onRemoveFlavors) options_.onRemoveFlavors(index);
          },
          this);
      remove->setObjectName(QStringLiteral("remover"));
      row->addWidget(remove);
    } else {
      auto* choose = new _ActionButton(
          QStringLiteral("✔"), pickerText("selecionar"), theme.primary,
          [this, index] {
            if (options_.onFlavors) options_.onFlavors(options_.product, index);
          },
          this);
      choose->setObjectName(QStringLiteral("selecionar"));
      row->addWidget(choose);
    }
  }
}

QWidget* ProductCardListSelect::actionButton(const QString& name) const {
  return findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

bool ProductCardListSelect::isSelectedLook() const {
  return ProductSelectWidgetProvider::countsAsSelected(options_.product);
}

bool ProductCardListSelect::isLowStock() const {
  const Product& product = options_.product;
  return !isSelectedLook() && options_.useStock && product.considersStock && product.stock < 2;
}

void ProductCardListSelect::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  const Product& product = options_.product;
  if (product.halfAndHalfProduct && !options_.justSelectProduct) return;
  if (options_.multiSelection) {
    if (options_.onTick) options_.onTick(!product.isSelected);
  } else if (options_.onPick) {
    options_.onPick(product, options_.index);
  }
}

void ProductCardListSelect::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (isSelectedLook()) {
    QLinearGradient gradient(box.topLeft(), box.topRight());
    gradient.setColorAt(0, withAlpha(theme.primary, 0.08));
    gradient.setColorAt(1, withAlpha(theme.primary, 0.02));
    painter.setBrush(gradient);
    painter.setPen(QPen(withAlpha(theme.primary, 0.35), 2));
  } else {
    painter.setBrush(Qt::white);
    painter.setPen(isLowStock() ? QPen(withAlpha(theme.error, 0.30), 1.2)
                                : QPen(withAlpha(theme.outline, 0.20), 1));
  }
  painter.drawRoundedRect(box, 12, 12);
}

// ---- SelectedCartWidget -----------------------------------------------------------------

SelectedCartWidget::SelectedCartWidget(ProductSelectWidgetProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("selectedCartWidget"));
  setMinimumWidth(560);
  rows_ = new QVBoxLayout(this);
  rows_->setContentsMargins(16, 8, 16, 16);
  rows_->setSpacing(8);
  connect(provider, &NotifierDefault::changed, this, [this] {
    QMetaObject::invokeMethod(this, &SelectedCartWidget::refresh, Qt::QueuedConnection);
  });
  refresh();
}

void SelectedCartWidget::refresh() {
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  if (!provider_) return;
  const QList<Product> products = provider_->selectedProducts();
  if (products.isEmpty()) {
    auto* empty =
        new QLabel(QStringLiteral("🛒\n") + pickerText("nenhum_produto_encontrado"), this);
    empty->setObjectName(QStringLiteral("cartEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(kit::font(15, 500));
    rows_->addWidget(empty);
    return;
  }
  for (const Product& product : products) {
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("cart_%1").arg(product.id));
    line->setStyleSheet(
        QStringLiteral("#cart_%1{border:1px solid #E4E4E4;border-radius:10px;}").arg(product.id));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(12, 8, 8, 8);
    auto* column = new QVBoxLayout;
    auto* name = new QLabel(product.name, line);
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setMaximumHeight(QFontMetrics(kit::font(14, 600)).lineSpacing() * 2 + 2);
    name->setFont(kit::font(14, 600));
    column->addWidget(name);
    if (!product.selectedFlavors.isEmpty()) {
      auto* tags = new QHBoxLayout;
      for (const OrderItemProductFlavor& flavor : product.selectedFlavors) {
        ProductMetaChip::Options chip;
        chip.label = flavor.name;
        chip.color = KitTheme::current().primary;
        tags->addWidget(new ProductMetaChip(chip, line));
      }
      tags->addStretch(1);
      column->addLayout(tags);
    }
    layout->addLayout(column, 1);
    auto* amount =
        new QLabel(CurrencyInputMask::formatDouble(OrderItemPricingCalculator::applyOptionsExtra(
                       product.selectedOptions, product.value)),
                   line);
    amount->setObjectName(QStringLiteral("cartAmount"));
    amount->setFont(kit::font(14, 700));
    layout->addWidget(amount);
    auto* remove = new QPushButton(QStringLiteral("🗑"), line);
    remove->setObjectName(QStringLiteral("cartRemove"));
    remove->setToolTip(pickerText("remover"));
    remove->setFixedSize(32, 32);
    remove->setStyleSheet(QStringLiteral("color:%1;border:none;font-size:17px;")
                              .arg(KitTheme::current().error.name()));
    const qint64 id = product.id;
    connect(remove, &QPushButton::clicked, this, [this, id] {
      if (!provider_) return;
      provider_->removeFromCart(id);
      if (provider_->selectedCount() == 0) Q_EMIT closeRequested();
    });
    layout->addWidget(remove);
    rows_->addWidget(line);
  }
  rows_->addStretch(1);
}

// ---- ProductSelectWidget ------------------------------------------------------------------

ProductSelectWidget::ProductSelectWidget(ProductSelectWidgetProvider* provider, Api* api,
                                         Feedback* feedback, QWidget* parent)
    : QWidget(parent), provider_(provider), feedback_(feedback) {
  setObjectName(QStringLiteral("productSelectWidget"));
  provider_->setParent(this);
  setMinimumHeight(640);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  // Title bar with the cart and sort buttons.
  ToolbarModalOptions bar;
  bar.title = pickerText("produtos");
  auto* cart = new QPushButton(this);
  cart->setObjectName(QStringLiteral("cartButton"));
  cart->setToolTip(pickerText("itens_selecionados"));
  cart->setCursor(Qt::PointingHandCursor);
  cart->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:16px;font-weight:700;"
                                     "color:%1;padding:0 8px;}")
                          .arg(KitTheme::current().primary.name()));
  connect(cart, &QPushButton::clicked, this, &ProductSelectWidget::openSelectedCart);
  cart->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("cart")), 20,
                                          KitTheme::current().primary, devicePixelRatioF())));
  cart->setIconSize(QSize(20, 20));
  cart->setMinimumWidth(72);
  cart_ = cart;
  auto* sort = new QPushButton(QStringLiteral("⇅ A-Z"), this);
  sort->setObjectName(QStringLiteral("sortButton"));
  sort->setToolTip(pickerText("definir_ordenacao"));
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
  auto* fieldLabel = new QLabel(pickerText("descricao_do_produto"), this);
  fieldLabel->setStyleSheet(QStringLiteral("color:#6A6A6A;font-size:12px;"));
  fieldColumn->addWidget(fieldLabel);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("productName"));
  name_->setPlaceholderText(pickerText("digite_aqui"));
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
  search.text = QStringLiteral("🔍  ") + pickerText("buscar");
  search.height = 42;
  search.onPressed = [this] { provider_->reload(); };
  auto* searchButton = new ButtonApp(search, this);
  searchButton->setObjectName(QStringLiteral("searchButton"));
  auto* searchColumn = new QVBoxLayout;
  searchColumn->addStretch(1);
  searchColumn->addWidget(searchButton);
  filterRow->addLayout(searchColumn, 1);
  column->addLayout(filterRow);

  // Body.
  stack_ = new QStackedWidget(this);
  addPickerSkeleton(stack_, 8, 12, QMargins(16, 8, 16, 8));
  addPickerError(
      stack_, [this] { provider_->reload(); }, QStringLiteral("pickerError"));
  EmptyPageOptions empty;
  empty.title = pickerText("nenhum_produto_encontrado");
  empty.buttonText = pickerText("cadastrar");
  empty.onPressed = [this] {
    QPointer<ProductSelectWidgetProvider> keep(provider_);
    Q_EMIT closeRequested();
    if (keep) keep->openRegister();
  };
  addPickerEmpty(stack_, std::move(empty), QStringLiteral("pickerEmpty"));
  const PickerListPage list =
      addPickerList(stack_, QStringLiteral("productList"), QMargins(16, 4, 16, 4));
  QWidget* listPage = list.page;
  QVBoxLayout* listLayout = list.layout;
  scroll_ = list.scroll;
  rowsLayout_ = list.rows;
  loadingMore_ = list.loadingMore;
  AlertButtons::Options buttons;
  buttons.confirmText = pickerText("adicionar");
  buttons.onConfirm = [this] { fireAndForgetPick(std::nullopt); };
  buttons.onCancel = [this] { Q_EMIT closeRequested(); };
  buttons.hideConfirm = !provider_->multiSelection();
  auto* buttonRow = new AlertButtons(buttons, listPage);
  buttonRow->setObjectName(QStringLiteral("pickerButtons"));
  confirm_ = buttonRow->confirmButton();
  if (confirm_) confirm_->setObjectName(QStringLiteral("confirmProducts"));
  if (buttonRow->cancelButton()) {
    buttonRow->cancelButton()->setObjectName(QStringLiteral("cancelPicker"));
  }
  listLayout->addWidget(buttonRow);
  column->addWidget(stack_, 1);

  new ScrollLoadMore(
      scroll_->verticalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  connect(provider_, &NotifierDefault::changed, this, &ProductSelectWidget::refresh);
  refresh();
}

ProductSelectWidget::~ProductSelectWidget() {
  provider_->dispose();
}

void ProductSelectWidget::fireAndForgetPick(std::optional<Product> product) {
  fireAndForget(provider_->selectProducts(std::move(product)));
}

void ProductSelectWidget::refresh() {
  const bool multi = provider_->multiSelection();
  const int count = provider_->selectedCount();
  cart_->setVisible(multi && count > 0);
  static_cast<QPushButton*>(cart_)->setText(QString::number(count));
  if (confirm_) {
    ButtonApp::Options look = confirm_->options();
    look.isLoading = provider_->saving();
    confirm_->setOptions(look);
  }
  loadingMore_->setLoading(provider_->isLoadingMore());
  if (provider_->isLoading()) {
    stack_->setCurrentIndex(kLoading);
  } else if (provider_->hasError()) {
    stack_->setCurrentIndex(kError);
  } else if (provider_->products().isEmpty()) {
    stack_->setCurrentIndex(kEmpty);
  } else {
    stack_->setCurrentIndex(kLoaded);
    rebuildRows();
  }
}

void ProductSelectWidget::rebuildRows() {
  const QList<std::shared_ptr<Product>>& products = provider_->products();
  const bool multi = provider_->multiSelection();
  const bool useStock = provider_->useStock();
  const bool busy = provider_->busy();
  QPointer<ProductSelectWidgetProvider> holder(provider_);
  // Rows past the loaded list go (a new page 1 was shorter).
  while (rows_.size() > products.size()) {
    ProductCardListSelect* old = rows_.takeLast();
    old->hide();
    old->deleteLater();
    shownProducts_.removeLast();
    shownStates_.removeLast();
  }
  for (int i = 0; i < products.size(); ++i) {
    const std::shared_ptr<Product>& product = products[i];
    const QString state = rowState(*product, busy);
    if (i < rows_.size() && shownProducts_[i] == product && shownStates_[i] == state) continue;
    ProductCardListSelect::Options row;
    row.product = *product;
    row.index = i;
    row.multiSelection = multi;
    row.justSelectProduct = provider_->justSelectProduct();
    row.useStock = useStock;
    row.onPick = [this, holder](const Product& picked, int) {
      if (holder) fireAndForgetPick(picked);
    };
    row.onTick = [holder, i](bool value) {
      if (holder) fireAndForget(holder->checkProduct(value, i));
    };
    row.onFlavors = [holder](const Product&, int index) {
      if (holder) fireAndForget(holder->selectFlavors(index));
    };
    row.onRemoveFlavors = [holder](int index) {
      if (holder) holder->removeFlavor(index);
    };
    auto* made = new ProductCardListSelect(row, rowsLayout_->parentWidget());
    if (i < rows_.size()) {
      // Replaced later: the old row may be the one whose tap led here.
      ProductCardListSelect* old = rows_[i];
      rowsLayout_->replaceWidget(old, made);
      old->hide();
      old->deleteLater();
      rows_[i] = made;
      shownProducts_[i] = product;
      shownStates_[i] = state;
    } else {
      rowsLayout_->insertWidget(i, made);
      rows_.append(made);
      shownProducts_.append(product);
      shownStates_.append(state);
    }
  }
}

void ProductSelectWidget::openSelectedCart() {
  if (provider_->selectedCount() == 0) return;
  auto* content = new SelectedCartWidget(provider_);
  BottomSheetOptions options;
  options.scrollBody = false;
  BottomSheetDialog* sheet =
      DynamicBottomSheet::bottomSheet(content, this, pickerText("itens_selecionados"), options);
  if (!sheet) return;
  sheet->setObjectName(QStringLiteral("cartSheet"));
  QPointer<BottomSheetDialog> guard(sheet);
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

#include "product_select_widget.moc"
