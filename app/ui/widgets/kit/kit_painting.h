#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QString>

class QPainter;
class QPainterPath;

namespace zunaro {

// A text style: colour, size in logical pixels, weight (100 to 900) and line
// height as a multiple of the size.
struct KitTextStyle {
  QColor color{QColor::fromRgba(0xFF232323)};
  double size{16};
  int weight{400};
  double height{1.0};
  bool underline{false};
};

// A drop shadow cast by a rounded rectangle, as QGraphicsDropShadowEffect
// casts it: the shape's outline blurred by `blur` pixels, in `color`, moved
// by `offset`.
struct KitDropShadow {
  double radius{0};
  double blur{0};
  QPointF offset;
  QColor color{0, 0, 0, 80};
};

// Painting helpers shared by the kit's components.
class KitPainting {
 public:
  // A font of the application's family at a pixel size and CSS weight.
  static QFont font(double size, int weight = 400);
  static QFont font(const KitTextStyle& style);

  // The kit's own symbols ("edit", "delete", "eye", "eye_off", "close",
  // "search", "arrow_down", "help", "help_outline", "apple", "android",
  // "pending", "add").
  static QIcon icon(const QString& name);

  // The icon drawn at size × size logical pixels, every visible pixel in
  // `tint` (an invalid tint keeps the icon's own colours).
  static QPixmap tinted(const QIcon& icon, double size, const QColor& tint, qreal devicePixelRatio);
  // The kit icon `name` tinted as above, drawn once per size, tint and ratio
  // and then taken from the pixmap cache: for grids and cards that paint
  // the same few icons over and over.
  static QPixmap tintedIcon(const QString& name, double size, const QColor& tint,
                            qreal devicePixelRatio);

  // A short text (an emoji, a category's symbol) drawn once at a pixel size
  // and kept: colour emoji are PNG bitmaps inside the font, and a label
  // showing one as text decodes that PNG again on every layout pass.
  static QPixmap symbol(const QString& text, int pixelSize, qreal devicePixelRatio);

  // A rounded rectangle with its own radius per corner.
  static QPainterPath roundedRect(const QRectF& rect, double topLeft, double topRight,
                                  double bottomRight, double bottomLeft);

  // The keyboard's focus ring, the one look every control shows where Tab
  // has put the focus: a line kFocusRingWidth wide in the theme's primary
  // colour, just inside `area` (its outer edge half a pixel in), its corners
  // rounded by `radius`. A control whose surface under the ring is the
  // primary colour itself or dark gives a `colour` that shows on it.
  static constexpr double kFocusRingWidth = 2;
  static void paintFocusRing(QPainter& painter, const QRectF& area, double radius,
                             const QColor& colour = QColor());
  // The same ring with its own radius per corner.
  static void paintFocusRing(QPainter& painter, const QRectF& area, double topLeft, double topRight,
                             double bottomRight, double bottomLeft,
                             const QColor& colour = QColor());

  // A widget's card: `rect` filled with rounded corners and, when `border`
  // is valid, outlined by a 1-pixel line kept sharp on the half pixel.
  static void paintCard(QPainter& painter, const QRectF& rect, double radius, const QColor& fill,
                        const QColor& border = QColor());

  // A soft shadow under a rounded rectangle, `elevation` deep.
  static void paintShadow(QPainter& painter, const QRectF& rect, double radius, double elevation);

  // The drop shadow around an opaque rounded rectangle that is painted over
  // it afterwards (by its parent, before the rectangle's own paint). Drawn
  // from a nine-patch blurred once per radius, blur, colour and pixel ratio
  // (and per size, for rectangles smaller than the patch): four corners and
  // stretched edges, nothing where the rectangle surely covers it, and only
  // what meets `exposed` (painter coordinates; empty means everything), so a
  // repaint inside the rectangle draws no shadow at all.
  static void paintDropShadow(QPainter& painter, const QRectF& rect, const KitDropShadow& shadow,
                              const QRegion& exposed = QRegion());
  // What the shadow covers around `rect`: to repaint when the rectangle
  // moves or changes size.
  static QRectF dropShadowBounds(const QRectF& rect, const KitDropShadow& shadow);
};

}  // namespace zunaro
