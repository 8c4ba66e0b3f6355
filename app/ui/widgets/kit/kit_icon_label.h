#pragma once

class QColor;
class QLabel;
class QString;
class QWidget;

namespace zunaro {

// A label showing the kit's SVG icon `name` at size × size in `tint`, for
// rows and headers that show an icon beside their text.
QLabel* kitIconLabel(const QString& name, double size, const QColor& tint, QWidget* parent);

// A plain-text label in the kit's font of `size` and `weight`, in `color`.
QLabel* kitTextLabel(const QString& text, double size, int weight, const QColor& color,
                     QWidget* parent);

}  // namespace zunaro
