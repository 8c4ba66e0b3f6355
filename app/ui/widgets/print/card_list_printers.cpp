/*
 * Paints a configured printer's card from cached pixmaps and offers edit and delete through a
 * popup menu. The constructor settles the texts, colours and chips; each paint then composes a
 * shared face, up to two name lines and up to two chips, and cuts the names again when the width
 * has changed. Faces and chips sit in the process-wide QPixmapCache under keys built from their
 * inputs, so cards that look alike share them. Menu entries carry a string that choose turns into
 * a call to one of the two callbacks.
 */
#include "widgets/print/card_list_printers.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStaticText>
#include <QToolButton>

#include <cmath>

#include "translations/translations.h"
#include "utils/enum/print_locale_enum.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {
namespace {

constexpr QRgb kPrinterBlue = 0xFF2196F3;
constexpr QRgb kPrinterGreen = 0xFF4CAF50;
constexpr QRgb kPrinterBlack = 0xFF000000;
constexpr QRgb kPrinterOrange = 0xFFFF9800;
constexpr QRgb kPrinterRed = 0xFFF44336;
constexpr QRgb kPrinterInk = 0xFF232323;
constexpr QRgb kPrinterGrey = 0xFF6B6B6B;

// Where the parts sit in a card.
constexpr double kPadLeft = 14;
constexpr double kPadTop = 12;
constexpr double kPadRight = 8;
constexpr double kTile = 62;
// The rows stack from the top: the divider is at 12 + 62 + 10 = 84, the chips start at 84 + 11 =
// 95 and end at 95 + 24 = 119, inside the card's height of 131.
constexpr double kDividerY = kPadTop + kTile + 10;
constexpr double kChipsY = kDividerY + 11;
constexpr double kChipHeight = 24;
constexpr int kMenuSide = 32;
// The names start at 14 + 62 + 12 = 88, clear of the tile.
constexpr double kNamesX = kPadLeft + kTile + 12;

QColor printerCardAlpha(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

}  // namespace

QPixmap CardListPrinters::icon(const QString& name, int size, const QColor& tint, qreal ratio) {
  return KitPainting::tintedIcon(name, size, tint, ratio);
}

QColor CardListPrinters::typeColor(const QString& printerType) {
  if (printerType == u"bluetooth") return QColor::fromRgba(kPrinterBlue);
  if (printerType == u"local") return QColor::fromRgba(kPrinterBlack);
  // Any other type falls through to green, in step with the "wifi" badge of typeIconName.
  return QColor::fromRgba(kPrinterGreen);
}

QString CardListPrinters::typeIconName(const QString& printerType) {
  if (printerType == u"bluetooth") return QStringLiteral("bluetooth");
  if (printerType == u"local") return QStringLiteral("cable");
  return QStringLiteral("wifi");
}

// Unset, empty and identical custom names all give false, so the same name is not shown twice.
bool CardListPrinters::showsCustomName(const Printer& printer) {
  return printer.printerCustomName && !printer.printerCustomName->isEmpty() &&
         *printer.printerCustomName != printer.printerName;
}

// colour_ is computed from printer_, not from the moved-from parameter. This relies on printer_
// being declared before colour_, since members are initialised in declaration order.
CardListPrinters::CardListPrinters(Printer printer, Action onDelete, Action onEdit, QWidget* parent)
    : QWidget(parent),
      printer_(std::move(printer)),
      onDelete_(std::move(onDelete)),
      onEdit_(std::move(onEdit)),
      colour_(typeColor(printer_.printerType)) {
  setObjectName(QStringLiteral("cardListPrinters"));
  if (showsCustomName(printer_)) {
    name_ = *printer_.printerCustomName;
    subName_ = printer_.printerName;
  } else {
    name_ = printer_.printerName;
  }
  // A type outside these three leaves typeChip_ empty, and the sector chip then takes its place at
  // the left.
  if (printer_.printerType == u"bluetooth") {
    typeChip_ = Translations::tr("bluetooth");
    typeChipIcon_ = QStringLiteral("bluetooth");
    typeChipColour_ = QColor::fromRgba(kPrinterBlue);
  } else if (printer_.printerType == u"network") {
    typeChip_ = Translations::tr("rede");
    typeChipIcon_ = QStringLiteral("wifi");
    typeChipColour_ = QColor::fromRgba(kPrinterGreen);
  } else if (printer_.printerType == u"local") {
    typeChip_ = Translations::tr("local");
    typeChipIcon_ = QStringLiteral("cable");
    typeChipColour_ = QColor::fromRgba(kPrinterBlack);
  }
  // Measured once here, since each paint needs it to place the sector chip.
  if (typeChip_) typeChipWidth_ = chipWidth(*typeChip_);
  // An unset sector and the value all both mean no sector chip.
  if (printer_.printLocale && *printer_.printLocale != PrintLocaleEnum::all) {
    sectorChip_ = PrintLocaleEnumExtension::getDescription(printer_.printLocale);
  }
  // The tooltip holds the full names, as the painted ones may be cut.
  setToolTip(subName_ ? name_ + u'\n' + *subName_ : name_);

  menuButton_ = new QToolButton(this);
  menuButton_->setObjectName(QStringLiteral("printerMenu"));
  menuButton_->setIcon(QIcon(
      icon(QStringLiteral("more_vert"), 22, QColor::fromRgba(kPrinterInk), devicePixelRatioF())));
  menuButton_->setIconSize(QSize(22, 22));
  menuButton_->setToolTip(Translations::tr("abrir_opcoes"));
  menuButton_->setAutoRaise(true);
  // The x of 0 is a placeholder; resizeEvent moves the button to the right edge once the width is
  // known.
  menuButton_->setGeometry(0, int(kPadTop), kMenuSide, kMenuSide);
  connect(menuButton_, &QToolButton::clicked, this, &CardListPrinters::openMenu);
}

QMenu* CardListPrinters::menu() {
  // Later calls reuse the first menu, so its entries and the connection below are made once.
  // menuButton_ owns it.
  if (menu_ != nullptr) return menu_;
  menu_ = new QMenu(menuButton_);
  QAction* update = menu_->addAction(
      QIcon(icon(QStringLiteral("edit"), 18, QColor::fromRgba(kPrinterInk), devicePixelRatioF())),
      Translations::tr("alterar"));
  update->setObjectName(QStringLiteral("update"));
  // This string is what choose compares, so the two must stay equal.
  update->setData(QStringLiteral("update"));
  QAction* remove = menu_->addAction(
      QIcon(icon(QStringLiteral("delete"), 18, QColor::fromRgba(kPrinterRed), devicePixelRatioF())),
      Translations::tr("excluir"));
  remove->setObjectName(QStringLiteral("delete"));
  remove->setData(QStringLiteral("delete"));
  menu_->setStyleSheet(QStringLiteral("QMenu::item{padding:6px 18px;}"));
  connect(menu_, &QMenu::triggered, this,
          [this](QAction* action) { choose(action->data().toString()); });
  return menu_;
}

void CardListPrinters::openMenu() {
  QMenu* options = menu();
  // popup returns at once, so the choice arrives later through triggered. The point is the
  // button's lower left corner.
  options->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())));
}

void CardListPrinters::choose(const QString& value) {
  // An unset callback makes its entry do nothing.
  if (value == u"update") {
    if (onEdit_) onEdit_(printer_);
  } else if (value == u"delete") {
    if (onDelete_) onDelete_(printer_);
  }
}

void CardListPrinters::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At a width of 360 the button lands at x = 360 - 8 - 32 = 320 and y = 12 - 2 = 10.
  menuButton_->move(width() - int(kPadRight) - kMenuSide, int(kPadTop) - 2);
}

QPixmap CardListPrinters::face(const QSize& size, const QColor& colour, const QString& badge,
                               qreal ratio) {
  // The key holds each parameter of the drawing. A new one that changes the look must join it, or
  // cards would be given each other's picture.
  const QString key = QStringLiteral("printerCardFace:%1x%2:%3:%4:%5")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(colour.rgba(), 0, 16)
                          .arg(badge)
                          .arg(ratio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  // The pixmap is sized in device pixels: 360 by 131 at ratio 2 becomes 720 by 262. Setting the
  // ratio on it lets the drawing below stay in logical units.
  pixmap = QPixmap((QSizeF(size) * ratio).toSize());
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset leaves the shadow room inside the pixmap, more below (2.5) than above (1).
  const QRectF face = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1, -1.5, -2.5);
  KitPainting::paintShadow(painter, face, 12, 2);
  QPainterPath path;
  path.addRoundedRect(face, 12, 12);
  painter.fillPath(path, Qt::white);
  painter.setPen(QPen(printerCardAlpha(QColor::fromRgba(0xFF79747E), 0.10), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);

  // The type tile with its badge.
  painter.setPen(Qt::NoPen);
  painter.setBrush(printerCardAlpha(colour, 0.10));
  // The tile is 62 - 4 = 58 a side, while the badge runs from 40 to 62, so it sticks out 4 past
  // the tile's lower right corner.
  painter.drawRoundedRect(QRectF(kPadLeft, kPadTop, kTile - 4, kTile - 4), 12, 12);
  painter.drawPixmap(QPointF(kPadLeft + 6.5, kPadTop + 6.5),
                     icon(QStringLiteral("print"), 45, colour, ratio));
  painter.setBrush(Qt::white);
  // The white disc of 22 under the coloured one of 18 leaves a ring 2 wide. The 12-wide icon is
  // centred at 42 + (18 - 12) / 2 = 45.
  painter.drawEllipse(QRectF(kPadLeft + 40, kPadTop + 40, 22, 22));
  painter.setBrush(colour);
  painter.drawEllipse(QRectF(kPadLeft + 42, kPadTop + 42, 18, 18));
  painter.drawPixmap(QPointF(kPadLeft + 45, kPadTop + 45), icon(badge, 12, Qt::white, ratio));

  // The divider above the chips.
  painter.fillRect(QRectF(kPadLeft, kDividerY, size.width() - kPadLeft - kPadRight, 1),
                   QColor::fromRgba(0x1F000000));
  // Painting ends before the pixmap is copied into the cache, so the cached and returned copies
  // can share one finished image.
  painter.end();
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

double CardListPrinters::chipWidth(const QString& text) {
  // Left padding 8, icon 14, gap 4, the text, right padding 10. chip repeats these numbers and the
  // font when drawing, so change both together or the text no longer fits its outline.
  return 8 + 14 + 4 + QFontMetricsF(KitPainting::font(12, 600)).horizontalAdvance(text) + 10;
}

QPixmap CardListPrinters::chip(const QColor& color, const QString& iconName, const QString& text,
                               double offset, qreal ratio) {
  // offset belongs in the key because the antialiased edges differ with where in a pixel the chip
  // starts.
  const QString key = QStringLiteral("printerCardChip:%1:%2:%3:%4:%5")
                          .arg(color.rgba(), 0, 16)
                          .arg(iconName, text)
                          .arg(offset)
                          .arg(ratio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  const QFont font = KitPainting::font(12, 600);
  const double width = chipWidth(text);
  // A pixel of room around the chip for its outline, and its place within
  // the pixel it starts in.
  const QSizeF size(width + 3, kChipHeight + 2);
  // Rounded up so a fraction does not cut the right edge: a chip 80.4 wide needs 83.4, which at
  // ratio 1.5 is 125.1 and becomes 126 pixels.
  pixmap =
      QPixmap(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The shift of 1 makes the margin that paintEvent takes back by drawing the pixmap 1 up and
  // left.
  painter.translate(1 + offset, 1);
  painter.setBrush(printerCardAlpha(color, 0.10));
  painter.setPen(QPen(printerCardAlpha(color, 0.30), 0.5));
  painter.drawRoundedRect(QRectF(0, 0, width, kChipHeight), 8, 8);
  painter.drawPixmap(QPointF(8, (kChipHeight - 14) / 2), icon(iconName, 14, color, ratio));
  painter.setFont(font);
  painter.setPen(color);
  // The text starts at 8 + 14 + 4 = 26. Its box is the measured text, width - 36, plus 2 of slack.
  painter.drawText(QRectF(26, 0, width - 36 + 2, kChipHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   text);
  painter.end();
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

void CardListPrinters::layOutNames() {
  // At the minimum width of 200 this leaves 200 - 88 - 8 - 32 - 4 = 68. Narrower cards are held at
  // 0 rather than going negative.
  const double namesWidth = std::max(0.0, width() - kNamesX - kPadRight - kMenuSide - 4);
  // namesWidth_ starts at -1, which no clamped width can equal, so the first paint does lay the
  // names out.
  if (namesWidth == namesWidth_) return;
  namesWidth_ = namesWidth;
  const QFont nameFont = KitPainting::font(16, 600);
  const QFontMetricsF nameMetrics(nameFont);
  nameHeight_ = nameMetrics.height();
  shownNameText_.setText(nameMetrics.elidedText(name_, Qt::ElideRight, namesWidth));
  // Plain text keeps a name containing markup characters from being read as rich text.
  shownNameText_.setTextFormat(Qt::PlainText);
  // paintEvent must set this same font, or the text is laid out again when drawn.
  shownNameText_.prepare(QTransform(), nameFont);
  if (subName_) {
    const QFont subFont = KitPainting::font(13, 400);
    const QFontMetricsF subMetrics(subFont);
    shownSubNameText_.setText(subMetrics.elidedText(*subName_, Qt::ElideRight, namesWidth));
    shownSubNameText_.setTextFormat(Qt::PlainText);
    shownSubNameText_.prepare(QTransform(), subFont);
  }
}

void CardListPrinters::paintEvent(QPaintEvent*) {
  // Comes first because it fills the static texts and nameHeight_ used below.
  layOutNames();
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  // Every card of one size and type has the same face, drawn once: its
  // shadow and large rounded fills are most of a card's painting.
  painter.drawPixmap(0, 0, face(size(), colour_, typeIconName(printer_.printerType), ratio));

  // The names, cut at the menu button, each at the top of its line.
  painter.setFont(KitPainting::font(16, 600));
  painter.setPen(QColor::fromRgba(kPrinterInk));
  painter.drawStaticText(QPointF(kNamesX, kPadTop), shownNameText_);
  if (subName_) {
    painter.setFont(KitPainting::font(13, 400));
    painter.setPen(QColor::fromRgba(kPrinterGrey));
    painter.drawStaticText(QPointF(kNamesX, kPadTop + nameHeight_ + 2), shownSubNameText_);
  }

  // The chips, each drawn once per colour and text.
  double x = kPadLeft;
  if (typeChip_) {
    painter.drawPixmap(QPointF(x - 1, kChipsY - 1),
                       chip(typeChipColour_, typeChipIcon_, *typeChip_, 0, ratio));
    x += typeChipWidth_ + 8;
  }
  if (sectorChip_) {
    // The type chip's width can be fractional, so x is split: 102.6 gives a left of 102 and an
    // offset of 0.6, which chip draws into the picture. The pixmap itself then starts on a whole
    // coordinate, while the gap between the chips stays exact.
    const double left = std::floor(x);
    painter.drawPixmap(QPointF(left - 1, kChipsY - 1),
                       chip(QColor::fromRgba(kPrinterOrange), QStringLiteral("location"),
                            *sectorChip_, x - left, ratio));
  }
}

}  // namespace zunaro
