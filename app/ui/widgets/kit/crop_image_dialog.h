#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

#include "widgets/kit/kit_dialog.h"

namespace zunaro {

class AlertButtons;

// The crop area: the picture fitted into the widget with rounded corners,
// the selection drawn clear and the rest darkened. Dragging inside moves the
// selection, dragging a corner resizes it (free aspect ratio).
class CropArea : public QWidget {
  Q_OBJECT

 public:
  explicit CropArea(QImage image, QWidget* parent = nullptr);

  // The selection in the picture's own pixels.
  QRect selection() const;
  void setSelection(const QRect& pixels);
  // The selected part of the picture, as PNG.
  QByteArray crop() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Drag { none, move, topLeft, topRight, bottomLeft, bottomRight };
  QRectF imageRect() const;
  QRectF selectionOnScreen() const;

  QImage image_;
  QRectF selection_;  // in picture pixels
  Drag drag_{Drag::none};
  QPointF dragStart_;
  QRectF selectionAtStart_;
};

// The dialog in which a prepared photo is cropped before upload: 600 wide,
// the centred title "Selecione a área de recorte", the crop area and the
// buttons "cancelar" and "Recortar". Accepted after emitting cropped().
class CropImageDialog : public KitDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 600;

  explicit CropImageDialog(const QByteArray& prepared, QWidget* parent = nullptr);

  CropArea* area() const { return area_; }
  AlertButtons* buttons() const { return buttons_; }

  void setVisible(bool visible) override;

 Q_SIGNALS:
  void cropped(const QByteArray& png);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The crop area's height for a window `windowHeight` tall: the card fits
  // without scrolling as far as the area's least height allows.
  void fitArea(int windowHeight);

  CropArea* area_{};
  AlertButtons* buttons_{};
};

}  // namespace zunaro
