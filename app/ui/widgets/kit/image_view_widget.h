#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <QCoroTask>

class QLabel;
class QStackedWidget;

namespace zunaro {

class ButtonApp;
class KitIconButton;
class KitSpinner;

// A picture on black that opens showing all of it and can be zoomed from
// that scale up to twice the scale that fills the whole view, and panned.
class ZoomImageView : public QWidget {
  Q_OBJECT

 public:
  explicit ZoomImageView(QWidget* parent = nullptr);

  void setImage(const QImage& image);
  const QImage& image() const { return image_; }

  double scale() const { return scale_; }
  // The scale that shows the whole picture, and the largest allowed.
  double minScale() const;
  double maxScale() const;
  // Zooms by a factor around a point of the view, within the limits.
  void zoomBy(double factor, QPointF around);
  QPointF offset() const { return offset_; }
  void panBy(QPointF delta);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void clampOffset();
  void reset();

  QImage image_;
  double scale_{1.0};
  QPointF offset_;  // the picture's centre relative to the view's centre
  bool dragging_{false};
  QPointF lastDrag_;
  bool fitted_{false};
};

// The enlarged picture of a photo tile: a header in the theme's primary
// colour (back arrow, "visualizar_imagem"), then the progress ring while it
// loads, the failure with a retry button, or the zoomable picture.
class ImageViewWidget : public QWidget {
  Q_OBJECT

 public:
  enum class State { loading, failed, loaded };
  static constexpr int kHeaderHeight = 68;

  explicit ImageViewWidget(QString url, QWidget* parent = nullptr);

  State state() const { return state_; }
  const QString& url() const { return url_; }
  ZoomImageView* view() const { return view_; }
  ButtonApp* retryButton() const { return retry_; }
  KitIconButton* backButton() const { return back_; }

  QSize sizeHint() const override;
  // The device pixels the picture is decoded to cover: the screen's.
  QSize screenBox() const;

  // Starts loading the picture again (the retry button does this).
  void reload();

 Q_SIGNALS:
  void stateChanged(State state);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<void> load();
  void setState(State state);

  QString url_;
  State state_{State::loading};
  int generation_{0};
  QStackedWidget* stack_{};
  KitSpinner* spinner_{};
  QWidget* failure_{};
  ButtonApp* retry_{};
  KitIconButton* back_{};
  ZoomImageView* view_{};
};

}  // namespace zunaro
