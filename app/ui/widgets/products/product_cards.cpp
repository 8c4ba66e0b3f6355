/*
 * Lays out and paints the product list's row by hand, and writes a product's combo summary and
 * chips as plain data. The constructor fixes what does not depend on the width: subtitle, price,
 * chip facts and their widths. placed() then turns a width into rectangles and wrapped texts and
 * keeps the last result, which heightForWidth(), painting, chip tooltips and chipRect() share. The
 * actions' boxes are worked out apart by actionBoxes(), so that targets() needs no text layout.
 * Colours are taken at paint time through lookPalette(), which lets an open row follow a change of
 * brand.
 */
#include "widgets/products/product_cards.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <iterator>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/quantity_formatter.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/list_photos.h"
#include "widgets/products/product_meta_chip.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

const QColor kRed = QColor::fromRgba(0xFFC42033);
const QColor kCardInk = QColor::fromRgba(0xFF232323);
const QColor kMuted = QColor::fromRgba(0xFF6B6B6B);
const QColor kBorder = QColor::fromRgba(0xFFE2E5EA);

}  // namespace

QString productCardNumber(double value) {
  return NumberText::decimal(value, 3);
}

QString comboSummary(const Product& product) {
  QStringList parts;
  for (const ComboItem& item : product.comboItems) {
    const QString name = item.product && !item.product->name.isEmpty()
                             ? item.product->name
                             : Translations::tr("produto");
    parts.append(productCardNumber(item.quantity) + QStringLiteral("x ") + name);
  }
  return parts.join(QStringLiteral("  •  "));
}

// The order of the appends is the order on screen and that of chipTexts() and chipRect(). The
// inactive chip excludes the two hidden ones, since they need activeOnMenu and it needs the
// opposite. An active product off both menus, with showOnlineMenu on, gets both hidden chips; an
// inactive one gets just the inactive chip in their place.
QList<ProductChipFacts> productChips(const Product& product, bool useStock, bool showOnlineMenu) {
  using Kind = ProductChipFacts::Kind;
  QList<ProductChipFacts> chips;
  if (product.category) {
    chips.append({Kind::category, product.category->name, product.category->icon, {}, {}});
  }
  if (product.isCombo && !product.comboItems.isEmpty()) {
    chips.append({Kind::combo,
                  Translations::tr("combo"),
                  {},
                  QStringLiteral("basket"),
                  comboSummary(product)});
  }
  if (useStock) {
    chips.append(
        {Kind::stock,
         Translations::tr("estoque") + QStringLiteral(": ") + productCardNumber(product.stock),
         {},
         QStringLiteral("inventory"),
         {}});
  }
  if (product.activeOnMenu && showOnlineMenu && !product.showOnMenu) {
    chips.append({Kind::hiddenDelivery,
                  Translations::tr("nao_exibe_no_cardapio_delivery"),
                  {},
                  QStringLiteral("eye_off"),
                  {}});
  }
  if (product.activeOnMenu && showOnlineMenu && !product.showOnMenuTable) {
    chips.append({Kind::hiddenTable,
                  Translations::tr("nao_exibe_no_cardapio_da_mesa"),
                  {},
                  QStringLiteral("eye_off"),
                  {}});
  }
  if (!product.activeOnMenu)
    chips.append({Kind::inactive, Translations::tr("inativo"), {}, {}, {}});
  return chips;
}

// ---- ProductCardList ----

namespace {

// The row's room around its parts, and between them.
constexpr int kRowLeft = 16;
constexpr int kRowTop = 12;
constexpr int kRowRight = 14;
constexpr int kRowBottom = 14;
constexpr int kRowGap = 14;
constexpr int kPhotoSize = 56;
constexpr int kTextGap = 4;
constexpr int kChipGap = 6;
constexpr int kActionHeight = 46;
constexpr int kActionGap = 2;
constexpr int kLeastTextWidth = 40;

struct ActionLook {
  const char* key;
  const char* icon;
};
// The position in this table is the action's number everywhere: in targets(), in the activated
// handler, in actionColour() and in paintRow(). A changed order must be carried into the two
// switches as well.
constexpr ActionLook kActions[] = {
    {"alterar", "edit"}, {"copiar", "content_copy"}, {"excluir", "delete"}};

QFont nameFont() {
  return kit::font(15, 700);
}
QFont subtitleFont() {
  return kit::font(13, 400);
}
QFont priceFont() {
  return kit::font(16, 700);
}
QFont captionFont() {
  return kit::font(11, 500);
}

// The brand's tones of a look, as they are now.
const ThemePalette& lookPalette(const ProductCardLook& look) {
  return look.followBrand ? KitTheme::current().palette : look.palette;
}

QColor actionColour(int action, const ProductCardLook& look) {
  const ThemePalette& palette = lookPalette(look);
  switch (action) {
    case 0:
      return palette.l20.isValid() ? palette.l20 : kCardInk;
    case 1:
      return look.followBrand ? KitTheme::current().secondary : look.secondary;
    default:
      return kRed;
  }
}

ProductMetaChip::Options chipOptions(const ProductChipFacts& fact, const ProductCardLook& look) {
  ProductMetaChip::Options options;
  options.label = fact.label;
  options.symbol = fact.symbol;
  options.icon = fact.icon;
  options.tooltip = fact.tooltip;
  using Kind = ProductChipFacts::Kind;
  const ThemePalette& palette = lookPalette(look);
  switch (fact.kind) {
    case Kind::category:
      options.color = palette.l40.isValid() ? palette.l40 : kCardInk;
      break;
    case Kind::combo:
      options.color = palette.l30.isValid() ? palette.l30 : kCardInk;
      break;
    case Kind::stock:
      options.color = kit::withAlpha(kCardInk, 0.55);
      break;
    case Kind::hiddenDelivery:
    case Kind::hiddenTable:
      options.color = kRed;
      options.filled = true;
      break;
    case Kind::inactive:
      options.color = kRed;
      options.filled = true;
      break;
  }
  return options;
}

// A text wrapped at `width`, at word boundaries where it can (a long word
// is broken rather than let past the column); returns its height.
int wrap(QTextLayout& layout, int width) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  // Keeps the shaped text after endLayout(), so a paint can draw it without shaping it again.
  layout.setCacheEnabled(true);
  const QFontMetricsF metrics(layout.font());
  double y = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  // Rounded up so that no fraction of the last line is lost: two lines of 17.6 take 36. The font's
  // height is the least, so an empty name still takes up a line.
  return int(std::ceil(std::max(y, metrics.height())));
}

int actionWidth(const QString& caption) {
  // Room of 6 on either side of the caption, and at least 48 in all: a caption of 30 gets 48, one
  // of 50 gets 62.
  return std::max(48, QFontMetrics(captionFont()).horizontalAdvance(caption) + 12);
}

// The actions' boxes in a row `width` wide: at the top of its inner box, at
// its end, as they always sat. Known without laying out any text.
QList<QRect> actionBoxes(int width) {
  // Placed from the right end to the left. Starting one gap too far right cancels the gap taken
  // off before the first box. At width 600 with three boxes of 48, x goes 588, 538, 488, 438, and
  // the last box ends at 586, the row's right margin. Prepending brings the list back to kActions'
  // order.
  QList<QRect> boxes;
  int x = width - kRowRight + kActionGap;
  for (int i = int(std::size(kActions)) - 1; i >= 0; --i) {
    const int w = actionWidth(Translations::tr(kActions[i].key));
    x -= w + kActionGap;
    boxes.prepend(QRect(x, kRowTop, w, kActionHeight));
  }
  return boxes;
}

}  // namespace

// One layout of the row. chips runs parallel to chipFacts_, and captions and actions to kActions;
// the last two stay empty without canManage. QTextLayout cannot be copied, so the whole is held by
// pointer.
struct ProductCardList::Placed {
  int width{-1};
  int height{0};
  QTextLayout name;
  QTextLayout subtitle;
  QPoint namePos;
  QPoint subtitlePos;
  QList<QRect> chips;
  QList<QString> captions;
  QList<QRect> actions;
  QRect price;
};

ProductCardList::ProductCardList(const Product& product, int index, const ProductCardLook& look,
                                 QWidget* parent)
    : PaintedRow(kRowTop + kPhotoSize + kRowBottom, parent),
      product_(product),
      index_(index),
      look_(look) {
  setObjectName(QStringLiteral("productCardList"));
  setAccessibleName(product.name);
  // The height follows the wrapped texts at the list's width.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setHoverFeedback(look.canManage);

  // The tile loads, fades and opens the picture: the row's one child.
  ListPhotos::Options photo;
  photo.url = product.photos.isEmpty() ? QString() : product.photos.first().pathThumbnail;
  if (!product.photos.isEmpty()) photo.fullUrl = product.photos.first().path;
  photo.size = kPhotoSize;
  auto* tile = new ListPhotos(photo, this);
  tile->move(kRowLeft, kRowTop);

  // Trimmed first, so a description of blanks counts as empty and lets the combo summary in.
  const QString description = product.description.value_or(QString()).trimmed();
  subtitle_ =
      !description.isEmpty() ? description : (product.isCombo ? comboSummary(product) : QString());
  // Price and chip widths are measured once here, because they do not depend on the row's width;
  // placed() relies on chipWidths_ matching chipFacts_ one to one.
  price_ = CurrencyInputMask::formatDouble(product.value);
  priceWidth_ = QFontMetrics(priceFont()).horizontalAdvance(price_);
  chipFacts_ = productChips(product, look.useStock, look.showOnlineMenu);
  for (const ProductChipFacts& fact : chipFacts_) {
    chipWidths_.append(ProductMetaChip::widthOf(chipOptions(fact, look_)));
  }
  connect(this, &PaintedRow::activated, this, [this](int target) {
    switch (target) {
      case 0:
        Q_EMIT edit();
        break;
      case 1:
        Q_EMIT copy();
        break;
      case 2:
        Q_EMIT remove();
        break;
      default:
        break;
    }
  });
  refreshTargets();
}

// Defined here, where Placed is complete: the unique_ptr in the header cannot delete a type it
// only knows by name.
ProductCardList::~ProductCardList() = default;

// Only the width is the key, so the product, look and texts must not change after construction
// unless placed_ is reset. The returned reference lasts until a call with another width replaces
// the layout; do not hold it across heightForWidth().
const ProductCardList::Placed& ProductCardList::placed(int width) const {
  if (placed_ && placed_->width == width) return *placed_;
  auto made = std::make_unique<Placed>();
  made->width = width;
  int right = width - kRowRight;
  if (look_.canManage) {
    for (const ActionLook& action : kActions) made->captions.append(Translations::tr(action.key));
    made->actions = actionBoxes(width);
    right = made->actions.first().left() - kRowGap;
  }
  const int priceLeft = right - priceWidth_;
  const int textLeft = kRowLeft + kPhotoSize + kRowGap;
  // At width 600 with a price of 70 and no actions, right is 586, priceLeft 516 and textLeft 86,
  // which leaves 416 for the texts. With three actions of 48 the price ends at 424 and 254 are
  // left. The floor of 40 takes hold in a row narrower than minimumSizeHint().
  const int textWidth = std::max(kLeastTextWidth, priceLeft - kRowGap - textLeft);

  made->name.setText(product_.name);
  made->name.setFont(nameFont());
  int y = kRowTop;
  made->namePos = QPoint(textLeft, y);
  y += wrap(made->name, textWidth);
  if (!subtitle_.isEmpty()) {
    made->subtitle.setText(subtitle_);
    made->subtitle.setFont(subtitleFont());
    y += kTextGap;
    made->subtitlePos = QPoint(textLeft, y);
    y += wrap(made->subtitle, textWidth);
  }
  if (!chipWidths_.isEmpty()) {
    y += kTextGap;
    // Chips keep their whole widths: one that does not fit beside the
    // others starts a line of its own (the row grows), and only a chip wider
    // than the whole column is cut to it.
    int x = textLeft;
    const int end = textLeft + textWidth;
    for (int w : chipWidths_) {
      // The first test keeps a chip already at the line's start from opening an empty line above
      // itself. In a column of 200, chips of 120 and 90 take two lines, as 126 + 90 passes 200;
      // one of 250 is cut to 200.
      if (x > textLeft && x + w > end) {
        x = textLeft;
        y += ProductMetaChip::kHeight + kChipGap;
      }
      made->chips.append(QRect(x, y, std::min(w, textWidth), ProductMetaChip::kHeight));
      x += made->chips.last().width() + kChipGap;
    }
    y += ProductMetaChip::kHeight;
  }
  // The tallest of photo, texts, actions and price sets the inner height. The price is centred in
  // it while the other parts start at the top: with texts of 70 and a price 20 high, the price
  // sits at 12 + 25 = 37 and the row is 96 high.
  int inner = std::max(kPhotoSize, y - kRowTop);
  if (look_.canManage) inner = std::max(inner, kActionHeight);
  const int priceHeight = QFontMetrics(priceFont()).height();
  inner = std::max(inner, priceHeight);
  made->price = QRect(priceLeft, kRowTop + (inner - priceHeight) / 2, priceWidth_, priceHeight);
  made->height = kRowTop + inner + kRowBottom;
  placed_ = std::move(made);
  return *placed_;
}

int ProductCardList::heightForWidth(int width) const {
  // A layout may try several widths; a new one replaces the kept layout, and the next paint then
  // lays the row out again at width().
  return placed(width).height;
}

// The hints' heights are those at the width the row was last laid out at
// (the list asks heightForWidth() for the real one): asking for a hint lays
// out no text.
QSize ProductCardList::sizeHint() const {
  return {600, placed_ ? placed_->height : kRowTop + kPhotoSize + kRowBottom};
}

QSize ProductCardList::minimumSizeHint() const {
  // The width at which the texts get exactly kLeastTextWidth. A price of 70 makes 224; three
  // actions of 48 add 3 * 50 and then 12, since the last has no gap after it but the price needs
  // kRowGap before the first, which makes 386.
  int least = kRowLeft + kPhotoSize + kRowGap + kLeastTextWidth + kRowGap + priceWidth_ + kRowRight;
  if (look_.canManage) {
    for (const ActionLook& action : kActions) {
      least += actionWidth(Translations::tr(action.key)) + kActionGap;
    }
    least += kRowGap - kActionGap;
  }
  return {least, placed_ ? placed_->height : kRowTop + kPhotoSize + kRowBottom};
}

QList<PaintedRow::Target> ProductCardList::targets() const {
  QList<Target> out;
  if (!look_.canManage) return out;
  const QList<QRect> boxes = actionBoxes(width());
  for (int i = 0; i < boxes.size(); ++i) {
    const QString caption = Translations::tr(kActions[i].key);
    out.append({boxes.at(i), caption, true, caption});
  }
  return out;
}

QRect ProductCardList::actionRect(const QString& key) const {
  if (!look_.canManage) return {};
  const QList<QRect> boxes = actionBoxes(width());
  for (int i = 0; i < boxes.size(); ++i) {
    if (key == QLatin1String(kActions[i].key)) return boxes.at(i);
  }
  return {};
}

QRect ProductCardList::chipRect(int index) const {
  const Placed& at = placed(width());
  return index >= 0 && index < at.chips.size() ? at.chips.at(index) : QRect();
}

QStringList ProductCardList::chipTexts() const {
  QStringList texts;
  for (const ProductChipFacts& fact : chipFacts_) {
    texts.append(ProductMetaChip::textOf(chipOptions(fact, look_)));
  }
  return texts;
}

QString ProductCardList::toolTipAt(const QPoint& pos) const {
  // A chip with a tip (the combo's summary) shows it; elsewhere the row's
  // targets show theirs.
  const Placed& at = placed(width());
  for (int i = 0; i < at.chips.size(); ++i) {
    if (at.chips.at(i).contains(pos) && !chipFacts_.at(i).tooltip.isEmpty()) {
      return chipFacts_.at(i).tooltip;
    }
  }
  return PaintedRow::toolTipAt(pos);
}

void ProductCardList::mouseMoveEvent(QMouseEvent* event) {
  PaintedRow::mouseMoveEvent(event);
  if (look_.canManage) {
    if (targetAt(event->position().toPoint()) >= 0) {
      setCursor(Qt::PointingHandCursor);
    } else {
      unsetCursor();
    }
  }
}

void ProductCardList::paintRow(QPainter& painter, const State& state) {
  const Placed& at = placed(width());
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(3, 2, -3, -4);
  painter.setPen(QPen(kBorder, 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(box, 12, 12);

  painter.setPen(kCardInk);
  at.name.draw(&painter, at.namePos);
  if (!subtitle_.isEmpty()) {
    painter.setPen(kMuted);
    at.subtitle.draw(&painter, at.subtitlePos);
  }
  const qreal ratio = devicePixelRatioF();
  for (int i = 0; i < at.chips.size(); ++i) {
    ProductMetaChip::paint(painter, at.chips.at(i), chipOptions(chipFacts_.at(i), look_), ratio);
  }
  painter.setFont(priceFont());
  const ThemePalette& palette = lookPalette(look_);
  painter.setPen(palette.l30.isValid() ? palette.l30 : kCardInk);
  painter.drawText(at.price, Qt::AlignLeft | Qt::AlignVCenter, price_);

  painter.setFont(captionFont());
  for (int i = 0; i < at.actions.size(); ++i) {
    const QRect action = at.actions.at(i);
    const QColor colour = actionColour(i, look_);
    if (state.hovered == i) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(kit::withAlpha(colour, 0.08));
      painter.drawRoundedRect(QRectF(action).adjusted(1, 1, -1, -1), 8, 8);
    }
    // Inside the 46 high box the icon takes 4 to 24 and the caption 26 to 42. An action 62 wide
    // puts its icon 21 from the left.
    painter.drawPixmap(
        QRect(action.left() + (action.width() - 20) / 2, action.top() + 4, 20, 20),
        KitPainting::tintedIcon(QString::fromLatin1(kActions[i].icon), 20, colour, ratio));
    painter.setPen(colour);
    painter.drawText(QRect(action.left(), action.top() + 26, action.width(), 16), Qt::AlignCenter,
                     at.captions.at(i));
  }
}

}  // namespace zunaro
