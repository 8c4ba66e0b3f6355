#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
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

  // A short text (an emoji, a category's symbol) drawn once at a pixel size
  // and kept: colour emoji are PNG bitmaps inside the font, and a label
  // showing one as text decodes that PNG again on every layout pass.
  static QPixmap symbol(const QString& text, int pixelSize, qreal devicePixelRatio);

  // A rounded rectangle with its own radius per corner.
  static QPainterPath roundedRect(const QRectF& rect, double topLeft, double topRight,
                                  double bottomRight, double bottomLeft);

  // A soft shadow under a rounded rectangle, `elevation` deep.
  static void paintShadow(QPainter& painter, const QRectF& rect, double radius, double elevation);
};

}  // namespace zunaro
