#pragma once

#include <QColor>
#include <QWidget>

#include "models/user.h"

class QLabel;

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
  QColor frame_;
  QColor dot_;
};

QWidget* photoTile(const User& user, int size, QWidget* parent, bool withDot = false);
// "voce" on the signed-in user's own row.
QLabel* meBadge(QWidget* parent);
// "ativo" in green for status 1, else "inativo" in red.
QLabel* statusChip(qint64 status, QWidget* parent);
// The type's label in a neutral chip.
QLabel* typeChip(const User& user, QWidget* parent);

}  // namespace zunaro::employee_look
