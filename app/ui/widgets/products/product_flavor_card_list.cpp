/*
 * Lays out one flavour as a card and paints its frame; the `flavor_card` helpers hold the pieces
 * that do not depend on this widget's class. The constructor derives `facts_` once from the
 * options, and the leading square, the chips and the border painted later are all chosen from it,
 * so they agree. Nothing updates the children afterwards, so a changed flavour needs a new card.
 * Menu entries go through `choose`, which hands the owner's callback a flavour and an action word.
 */
#include "widgets/products/product_flavor_card_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/list_photos.h"
#include "widgets/products/product_form_parts.h"
#include "widgets/products/product_meta_chip.h"

namespace zunaro {

namespace flavor_card {

// The colour comes in by value, so a theme colour passed here stays as it is. `alpha` (0 clear, 1
// opaque) replaces the colour's own alpha and is not multiplied with it.
QColor faded(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

QWidget* thumbnail(const QString& url, QWidget* parent) {
  ListPhotos::Options photo = product_form::stillPhoto(url, 40, 8);
  photo.icon = KitIcon::None;
  auto* made = new ListPhotos(photo, parent);
  made->setObjectName(QStringLiteral("flavorThumb"));
  return made;
}

QLabel* iconSquare(const QString& icon, const QColor& color, const QColor& tint, QWidget* parent) {
  auto* square = new QLabel(parent);
  square->setFixedSize(40, 40);
  square->setAlignment(Qt::AlignCenter);
  square->setPixmap(
      KitPainting::tinted(KitPainting::icon(icon), 22, color, parent->devicePixelRatioF()));
  // HexArgb keeps the alpha in the style sheet; the plain name() would drop it and turn a faint
  // tint into a solid square.
  square->setStyleSheet(
      QStringLiteral("background:%1;border-radius:8px;").arg(tint.name(QColor::HexArgb)));
  // The pixmap cannot tell which icon it shows, so the name is kept as a property to be read back.
  square->setProperty("kitIcon", icon);
  return square;
}

// Neither layout has a parent yet, and `column` holds just the name: the caller still has to add
// `meta` to `column` and `column` to its own layout. The labels and the chip belong to `parent`
// from the start. `stock` stays null when the facts hide the stock.
TextColumn textColumn(const ProductFlavor& flavor, const FlavorCardFacts& facts, int nameWidth,
                      QWidget* parent) {
  const KitTheme& theme = KitTheme::current();
  TextColumn made;
  made.column = new QVBoxLayout;
  made.column->setSpacing(4);
  made.name = new QLabel(parent);
  made.name->setObjectName(QStringLiteral("flavorName"));
  // Without this QLabel would guess the format, and a name holding markup could be shown as rich
  // text.
  made.name->setTextFormat(Qt::PlainText);
  made.name->setFont(kit::font(14, 600));
  // An explicit minimum overrides the label's own, which is the full width of its text, so a
  // narrow card can shrink the label instead of being held open by a long name.
  made.name->setMinimumWidth(40);
  const QString resolved = flavor.resolveName();
  made.name->setToolTip(resolved);
  // The cut is made once at `nameWidth`, not at the label's real width, so resizing the card does
  // not change the text. The font has to be set before this line because the metrics are taken
  // from it. The tooltip keeps the whole name.
  made.name->setText(
      QFontMetrics(made.name->font()).elidedText(resolved, Qt::ElideRight, nameWidth));
  made.column->addWidget(made.name);
  made.meta = new QHBoxLayout;
  made.meta->setSpacing(6);
  made.price = new QLabel(CurrencyInputMask::formatDouble(flavor.resolveValue()), parent);
  made.price->setObjectName(QStringLiteral("flavorPrice"));
  made.price->setFont(kit::font(13, 500));
  made.price->setStyleSheet(QStringLiteral("color:#4A4A4A;"));
  made.meta->addWidget(made.price);
  if (facts.stockShown) {
    ProductMetaChip::Options chip;
    chip.label = facts.stockChip;
    // The 0.55 shows in the chip's text and icon; an unfilled chip sets its own alpha on the
    // background.
    chip.color = facts.outOfStock ? theme.error : faded(theme.onSurface, 0.55);
    chip.icon = facts.outOfStock ? QStringLiteral("warning") : QStringLiteral("inventory");
    chip.filled = facts.outOfStock;
    made.stock = new ProductMetaChip(chip, parent);
    made.stock->setObjectName(QStringLiteral("flavorStock"));
    made.meta->addWidget(made.stock);
  }
  return made;
}

// Opens its own painter on `card`, so it may be called just from that widget's paintEvent and
// while no other painter is active on it.
void paintFrame(QWidget* card, qreal width, const QColor& border) {
  QPainter painter(card);
  painter.setRenderHint(QPainter::Antialiasing);
  // A stroke is centred on its path, so half the border width is taken off each side to keep it
  // inside the widget. For a card 60 high and a width of 2 the box runs from 1 to 53 and the
  // stroke covers 0 to 54, leaving the 6 px gap.
  const QRectF box =
      QRectF(card->rect()).adjusted(width / 2, width / 2, -width / 2, -6 - width / 2);
  QPainterPath shadow;
  // Moved down 1.5 px, the shadow falls into the gap; the white box painted over it next leaves
  // just its lower edge visible.
  shadow.addRoundedRect(box.translated(0, 1.5), 10, 10);
  painter.fillPath(shadow, QColor(0, 0, 0, 14));
  QPainterPath path;
  path.addRoundedRect(box, 10, 10);
  painter.fillPath(path, Qt::white);
  painter.setPen(QPen(border, width));
  painter.drawPath(path);
}

}  // namespace flavor_card

using flavor_card::faded;
using flavor_card::iconSquare;

ProductFlavorCardList::ProductFlavorCardList(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  // Reads the member, because the `options` parameter has already been moved from.
  const ProductFlavor& flavor = options_.flavor;
  facts_ = FlavorCardFacts::of(flavor, options_.stockByMainProduct, options_.useStock);
  setObjectName(QStringLiteral("flavorCard_%1").arg(flavor.id));
  const KitTheme& theme = KitTheme::current();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 8, 14);  // 6 below the frame
  row->setSpacing(10);

  // A linked product's photo wins even when the flavour is out of stock; the border still shows
  // that state then. A linked flavour without a photo falls through to the icons.
  if (facts_.linked && !facts_.thumbnail.isEmpty()) {
    leading_ = flavor_card::thumbnail(facts_.thumbnail, this);
  } else if (facts_.outOfStock) {
    leading_ = iconSquare(QStringLiteral("inventory"), theme.error, faded(theme.error, 0.1), this);
  } else {
    leading_ =
        iconSquare(QStringLiteral("restaurant"), theme.primary, faded(theme.primary, 0.1), this);
  }
  row->addWidget(leading_, 0, Qt::AlignVCenter);

  // The struct is a bundle of pointers that may go out of scope here, since the widgets in it are
  // children of this card.
  const flavor_card::TextColumn text = flavor_card::textColumn(flavor, facts_, 420, this);
  name_ = text.name;
  price_ = text.price;
  stockChip_ = text.stock;
  if (facts_.linked) {
    ProductMetaChip::Options chip;
    chip.label = facts_.linkChip;
    chip.color = theme.primary;
    chip.symbol = QStringLiteral("🔗");
    chip.tooltip = facts_.linkTooltip.value_or(QString());
    chip.maxWidth = 260;
    linkChip_ = new ProductMetaChip(chip, this);
    linkChip_->setObjectName(QStringLiteral("flavorLink"));
    text.meta->addWidget(linkChip_);
  }
  // The stretch has to follow the last chip: it takes the spare width and keeps the price and
  // chips packed to the left.
  text.meta->addStretch(1);
  text.column->addLayout(text.meta);
  row->addLayout(text.column, 1);

  if (options_.canManage) {
    menu_ = new QToolButton(this);
    menu_->setObjectName(QStringLiteral("flavorMenu"));
    menu_->setToolTip(Translations::tr("abrir_opcoes"));
    menu_->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("more_vert")), 20,
                                             QColor::fromRgba(0xFF5A5A5A), devicePixelRatioF())));
    menu_->setAutoRaise(true);
    menu_->setFixedSize(36, 36);
    menu_->setCursor(Qt::PointingHandCursor);
    menu_->setPopupMode(QToolButton::InstantPopup);
    menu_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator{image:none;}"));
    // QToolButton::setMenu does not take ownership, so the button is made the menu's parent to
    // have it deleted along with the card.
    auto* menu = new QMenu(menu_);
    menu->setStyleSheet(QStringLiteral("QMenu::item{min-height:48px;padding:0 18px;}"));
    QAction* edit = menu->addAction(
        QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("edit")), 18,
                                  QColor::fromRgba(0xFF3A3A3A), devicePixelRatioF())),
        Translations::tr("alterar"));
    QAction* remove =
        menu->addAction(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("delete")), 18,
                                                  theme.error, devicePixelRatioF())),
                        Translations::tr("excluir"));
    connect(edit, &QAction::triggered, this, [this] { choose(QStringLiteral("update")); });
    connect(remove, &QAction::triggered, this, [this] { choose(QStringLiteral("delete")); });
    menu_->setMenu(menu);
    row->addWidget(menu_, 0, Qt::AlignVCenter);
  }
}

void ProductFlavorCardList::choose(const QString& action) {
  // Both are local copies, so a callback that destroys this card still runs on a living function
  // and flavour. For the same reason no member may be touched after the call. Without a callback
  // the choice does nothing.
  const auto onMenu = options_.onMenu;
  const ProductFlavor flavor = options_.flavor;
  if (onMenu) onMenu(flavor, action);
}

void ProductFlavorCardList::paintEvent(QPaintEvent*) {
  flavor_card::paintFrame(
      this, 1,
      facts_.outOfStock ? faded(KitTheme::current().error, 0.3) : QColor::fromRgba(0xFFE0E0E0));
}

}  // namespace zunaro
