/*
 * Draws and edits the components of a combo: a framed panel with an add button and either an empty
 * box or one card per item. Taps and typed quantities go out through the callbacks in Options, and
 * the panel shows a changed list once it comes in through setItems(). That call matches cards to
 * items by product id, so a card whose product is still listed keeps its field, caret and hover
 * state. A callback may lead back into setItems() and delete the card it came from, so the
 * handlers copy what they need before they call out.
 */
#include "widgets/products/combo_items_manager_widget.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "models/product.h"
#include "translations/translations.h"
#include "utils/combo_quantity.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {

namespace {

// The label is 4 px larger than the icon each way, so an 18 px icon sits centred in a 22 px box.
// The pixmap is drawn for the pixel ratio the parent has at this moment, or for 1.0 when there is
// no parent.
QLabel* comboIcon(const QString& name, int size, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Drawn once per look and kept: a combo shows one per item.
  label->setPixmap(
      KitPainting::tintedIcon(name, size, color, parent ? parent->devicePixelRatioF() : 1.0));
  label->setFixedSize(size + 4, size + 4);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

ComboItemCard::ComboItemCard(ComboItem item, std::function<void(const ComboItem&)> onRemove,
                             std::function<void(const ComboItem&, double)> onQuantity,
                             QWidget* parent)
    : Hoverable<QWidget>(parent),
      item_(std::move(item)),
      onRemove_(std::move(onRemove)),
      onQuantity_(std::move(onQuantity)) {
  // Set once and never renamed: setItems() hands a card only items with the same product id, so
  // the name stays true for the card's whole life.
  setObjectName(QStringLiteral("comboItem_%1").arg(item_.productId));
  setAttribute(Qt::WA_Hover);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 6, 8, 6);
  row->setSpacing(10);
  row->addWidget(comboIcon(QStringLiteral("menu"), 18, QColor::fromRgba(0xFF9A9A9A), this));
  name_ = new QLabel(this);
  name_->setObjectName(QStringLiteral("comboItemName"));
  name_->setTextFormat(Qt::PlainText);
  name_->setFont(kit::font(14, 600));
  name_->setMinimumWidth(60);
  row->addWidget(name_, 1);

  auto* field = new QVBoxLayout;
  field->setSpacing(2);
  auto* caption = new QLabel(Translations::tr("quantidade_do_item"), this);
  caption->setFont(kit::font(11, 500));
  QPalette muted = caption->palette();
  muted.setColor(QPalette::WindowText, QColor::fromRgba(0xFF6A6A6A));
  caption->setPalette(muted);
  field->addWidget(caption);
  quantity_ = new QLineEdit(this);
  quantity_->setObjectName(QStringLiteral("comboItemQuantity"));
  quantity_->setFixedWidth(100);
  quantity_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Its look comes from the manager's sheet: one sheet for every card.
  field->addWidget(quantity_);
  row->addLayout(field);

  remove_ = new QPushButton(this);
  remove_->setObjectName(QStringLiteral("comboItemRemove"));
  remove_->setToolTip(Translations::tr("remover_item"));
  remove_->setIcon(QIcon(KitPainting::tintedIcon(QStringLiteral("delete"), 20,
                                                 KitTheme::current().error, devicePixelRatioF())));
  remove_->setFixedSize(36, 36);
  remove_->setFlat(true);
  remove_->setCursor(Qt::PointingHandCursor);
  row->addWidget(remove_);
  connect(remove_, &QPushButton::clicked, this, [this] {
    // Copied to the stack because the call may bring a list without this item: setItems() then
    // deletes the card, and onRemove_ and item_ with it, while the call is still running.
    const auto onRemove = onRemove_;
    const ComboItem item = item_;
    if (onRemove) onRemove(item);
  });

  // Moves hover_ between 0 and 1 and repaints at each step; paintEvent() turns the value into the
  // strength of the tint.
  hoverAnimation_ = new QVariantAnimation(this);
  hoverAnimation_->setDuration(150);
  connect(hoverAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    hover_ = value.toDouble();
    update();
  });

  // Starts equal to the quantity put in the field below, so a setItem() that brings the same
  // quantity leaves the text alone.
  lastQuantity_ = item_.quantity;
  quantity_->setText(QuantityFormatter::format(item_.quantity));
  name_->setText(item_.product && !item_.product->name.isEmpty() ? item_.product->name
                                                                 : Translations::tr("produto"));
  // textEdited fires for the user's edits and not for setText(), so the texts that setItem(),
  // editingFinished() and the filter write are not reported back as new quantities.
  connect(quantity_, &QLineEdit::textEdited, this, &ComboItemCard::textEdited);
  connect(quantity_, &QLineEdit::returnPressed, this, &ComboItemCard::editingFinished);
}

// Runs on each edit by the user: cleans the text, then reports the quantity it means at once,
// without waiting for Enter.
void ComboItemCard::textEdited(const QString& text) {
  const QString kept = ComboQuantity::filter(text);
  if (kept != text) {
    // What the filter drops never reaches the field.
    const int caret = std::min(quantity_->cursorPosition(), int(kept.size()));
    // setText() moves the caret to the end, so its place is read beforehand and put back, held
    // within the shorter text: a caret at 5 in a text cut to 4 characters lands at 4.
    quantity_->setText(kept);
    quantity_->setCursorPosition(caret);
  }
  const double quantity = ComboQuantity::read(kept);
  // A text that reads as zero or less stays in the field but is not reported, so the item keeps
  // its last quantity while the user is halfway through typing.
  if (quantity > 0 && onQuantity_) {
    const auto onQuantity = onQuantity_;
    const ComboItem item = item_;
    onQuantity(item, quantity);
  }
}

// Runs on Enter. Rewrites the field in the standard format, or goes back to the item's own
// quantity when the text does not read as more than zero. Nothing is reported here, as
// textEdited() has already done so.
void ComboItemCard::editingFinished() {
  const double quantity = ComboQuantity::read(quantity_->text());
  quantity_->setText(QuantityFormatter::format(quantity > 0 ? quantity : item_.quantity));
  quantity_->clearFocus();
}

void ComboItemCard::setItem(ComboItem item) {
  item_ = std::move(item);
  name_->setText(item_.product && !item_.product->name.isEmpty() ? item_.product->name
                                                                 : Translations::tr("produto"));
  // Compared with the last quantity received, not with the text: an update that changes something
  // else, such as the name, must not overwrite a half-typed field.
  if (item_.quantity == lastQuantity_) return;
  lastQuantity_ = item_.quantity;
  // This is the user's own edit coming back. Going from 1 to a text that reads as 2.5 reports 2.5,
  // the item returns with 2.5, and the text already means that, so neither its spelling nor the
  // caret changes. A quantity changed elsewhere goes on to replace the text.
  if (ComboQuantity::read(quantity_->text()) == item_.quantity) return;  // typed text stays
  quantity_->setText(QuantityFormatter::format(item_.quantity));
  quantity_->setCursorPosition(int(quantity_->text().size()));
}

void ComboItemCard::hoverChanged() {
  hoverAnimation_->stop();
  // Starts from the tint as it is now, so a pointer that leaves halfway through the fade turns it
  // back from there without a jump.
  hoverAnimation_->setStartValue(hover_);
  hoverAnimation_->setEndValue(isHovered() ? 1.0 : 0.0);
  hoverAnimation_->start();
}

void ComboItemCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The half-pixel inset centres the 1 px outline on whole pixels and keeps it from being cut off
  // at the widget's edge.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  QColor fill = KitTheme::current().primary;
  // The alpha is 0.04 at rest and 0.09 under the pointer, with 0.065 halfway. The white laid down
  // first keeps the tint from mixing with whatever is behind the card.
  fill.setAlphaF(float(0.04 + 0.05 * hover_));
  painter.fillPath(path, Qt::white);
  painter.fillPath(path, fill);
  painter.setPen(QPen(QColor::fromRgba(0xFFE2E2E2), 1));
  painter.drawPath(path);
}

ComboItemsManagerWidget::ComboItemsManagerWidget(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("comboItemsManager"));
  // Without this attribute a QWidget subclass does not paint the background and border its style
  // sheet gives it.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral(
      "#comboItemsManager{border:1px solid #E2E2E2;border-radius:14px;background:white;}"
      "QLineEdit#comboItemQuantity{border:1px solid #CFCFCF;border-radius:8px;padding:4px 8px;"
      "background:white;}"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 14);
  column->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  auto* basket =
      new KitBrandIconLabel(QStringLiteral("basket"), 20, KitThemeColor::primary(), this);
  basket->setFixedSize(24, 24);
  basket->setAlignment(Qt::AlignCenter);
  header->addWidget(basket);
  auto* title = new QLabel(Translations::tr("itens_do_combo"), this);
  title->setFont(kit::font(15, 700));
  header->addWidget(title, 1);
  column->addLayout(header);

  add_ = form_parts::button(Translations::tr("adicionar_item_ao_combo"),
                            form_parts::ButtonKind::outlined, this);
  add_->setObjectName(QStringLiteral("addComboItem"));
  add_->setIcon(kitBrandIcon(QStringLiteral("add"), KitThemeColor::primary()));
  connect(add_, &QPushButton::clicked, this, [this] {
    const auto onAdd = options_.onAdd;
    if (onAdd) onAdd();
  });
  column->addWidget(add_, 0, Qt::AlignLeft);

  empty_ = new QWidget(this);
  empty_->setObjectName(QStringLiteral("comboEmpty"));
  empty_->setAttribute(Qt::WA_StyledBackground);
  empty_->setStyleSheet(QStringLiteral("#comboEmpty{background:#F5F6F8;border-radius:10px;}"));
  auto* emptyColumn = new QVBoxLayout(empty_);
  emptyColumn->setContentsMargins(12, 16, 12, 16);
  emptyColumn->setSpacing(4);
  emptyColumn->addWidget(
      comboIcon(QStringLiteral("archive"), 28, QColor::fromRgba(0xFF9A9A9A), empty_), 0,
      Qt::AlignHCenter);
  auto* none = new QLabel(Translations::tr("nenhum_item_adicionado"), empty_);
  none->setFont(kit::font(14, 600));
  none->setAlignment(Qt::AlignCenter);
  emptyColumn->addWidget(none);
  auto* hint = new QLabel(Translations::tr("adicione_itens_ao_combo"), empty_);
  hint->setFont(kit::font(12, 400));
  hint->setStyleSheet(QStringLiteral("color:#7A7A7A;"));
  hint->setAlignment(Qt::AlignCenter);
  emptyColumn->addWidget(hint);
  column->addWidget(empty_);

  list_ = new QVBoxLayout;
  list_->setSpacing(6);
  column->addLayout(list_);
}

// Brings the cards in line with the list in three steps: reuse or create a card for each item,
// delete the cards left over, then put the rest in list order.
void ComboItemsManagerWidget::setItems(const QList<ComboItem>& items) {
  QHash<qint64, ComboItemCard*> kept;
  QList<ComboItemCard*> order;
  for (const ComboItem& item : items) {
    // take() removes the card from cards_ as it is reused, so after the loop cards_ holds just the
    // cards whose products have left the list.
    ComboItemCard* card = cards_.take(item.productId);
    if (card) {
      card->setItem(item);
    } else {
      card = new ComboItemCard(item, options_.onRemove, options_.onQuantity, this);
    }
    kept.insert(item.productId, card);
    order.append(card);
  }
  // Deleted at once, not later, so a card that is gone takes no more part in the layout; a
  // widget's destructor also takes it out of its layout.
  for (ComboItemCard* gone : std::as_const(cards_)) delete gone;
  cards_ = std::move(kept);
  // Each card is taken out and put back at its index; for a new card the removal does nothing.
  // Going from A, B, C to C, A deletes B, then puts C at 0 and A at 1.
  for (int i = 0; i < order.size(); ++i) {
    list_->removeWidget(order.at(i));
    list_->insertWidget(i, order.at(i));
  }
  order_ = std::move(order);
  empty_->setVisible(order_.isEmpty());
}

}  // namespace zunaro
