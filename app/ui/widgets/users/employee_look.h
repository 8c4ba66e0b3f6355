#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include "models/user.h"

class QLabel;
class QPainter;

namespace zunaro::employee_look {

// Active (status 1) green, any other status red.
inline constexpr QRgb kActiveColor = 0xFF0EAC7E;
inline constexpr QRgb kInactiveColor = 0xFFC42033;
QColor statusColor(qint64 status);

// The employee's photo tile: the thumbnail (the full photo enlarges on a
// tap) or, without one, a person on a light tint of the primary colour;
// framed in the status colour (at 30 % with the dot), and with `withDot` a
// status dot at the lower right corner.
class EmployeePhotoTile : public QWidget {
  Q_OBJECT

 public:
  EmployeePhotoTile(const User& user, int size, bool withDot, QWidget* parent = nullptr);
  // The dot's centre in the tile's coordinates.
  QPoint dotCentre() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int size_{};
  bool withDot_{false};
  bool hasPhoto_{false};
  qint64 status_{0};
};

// The tile's look in `box` (size × size): without a photo the person on the
// tint, then the frame and, with `withDot`, the dot. A photo is a widget of
// its own laid over it, 2 px inside.
void paintPhotoTile(QPainter& painter, const QRectF& box, qint64 status, bool hasPhoto,
                    bool withDot);
// The same tile as a picture drawn once per status colour, photo or not,
// dot or not, size and pixel ratio (a list paints the same few over and
// over).
QPixmap photoTilePixmap(qint64 status, bool hasPhoto, bool withDot, int size, qreal ratio);
// The dot's centre in a tile of `size`, from the tile's top left corner.
QPoint photoDotCentre(int size);
// Whether the user's thumbnail is set (the tile then shows the photo).
bool hasThumb(const User& user);

// A chip painted in a row: the text in `colour` on a light fill of it,
// 8 px either side and 2 px over and under, in the chip font.
QFont chipFont(const QFont& base);
QSize chipSize(const QFont& font, const QString& text);
void paintChip(QPainter& painter, const QRect& box, const QFont& font, const QString& text,
               const QColor& colour);
// The chips' texts and colours.
QString statusText(qint64 status);
QColor typeChipColour();

QWidget* photoTile(const User& user, int size, QWidget* parent, bool withDot = false);
// "voce" on the signed-in user's own row.
QLabel* meBadge(QWidget* parent);
// "ativo" in green for status 1, else "inativo" in red.
QLabel* statusChip(qint64 status, QWidget* parent);
// The type's label in a neutral chip.
QLabel* typeChip(const User& user, QWidget* parent);

}  // namespace zunaro::employee_look
