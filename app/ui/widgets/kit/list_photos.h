#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>

#include "widgets/kit/kit_icon.h"

class QVariantAnimation;
class QGraphicsDropShadowEffect;

namespace zunaro {

class ListPhotosProvider;

// The kit's picture viewer: a dialog (radius 14, closed by a tap outside it)
// holding only the image viewer, over the main window. Completes when it
// closes.
QCoro::Task<void> showImageInViewer(QString url);

// One square photo tile of a person or a product: the picture from the
// permanent image cache, a placeholder while it loads, a neutral tile when
// there is no picture or it fails. A tile that reacts (onTap given, or the
// preview not disabled) shows the hand cursor, a soft shadow on hover and
// shrinks a little while pressed; a tap runs onTap, else opens the picture
// enlarged in the viewer.
class ListPhotos : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString url;                     // the thumbnail; empty: no picture
    std::optional<QString> fullUrl;  // shown enlarged; url when none
    int size{48};
    double radius{7};
    QColor borderColor{QColor::fromRgba(0xFFE0E0E0)};
    bool hideBorder{false};
    bool disablePreview{false};
    std::function<void()> onTap{};
    // Symbol of the empty and the failed tile; none: a picture symbol
    // (crossed out when empty, broken when failed).
    std::optional<KitIcon> icon{};
    // Cover fills the square and cuts the edges; without a mode the picture
    // keeps its proportions and is only shrunk to fit.
    std::optional<Qt::AspectRatioMode> fit{};
    // The holder that opens the viewer (the screen's); null: the tile's own.
    ListPhotosProvider* provider{};
  };

  enum class State { loading, loaded, failed, empty };

  // Picture to tile: the fade-in of a loaded picture and the placeholder's.
  static constexpr int kFadeInMs = 300;
  static constexpr int kPlaceholderFadeOutMs = 100;
  static constexpr int kPlaceholderPulseMs = 800;
  static constexpr int kPressMs = 150;
  static constexpr double kPressedScale = 0.95;
  static constexpr int kShadowMs = 200;

  explicit ListPhotos(Options options, QWidget* parent = nullptr);
  ~ListPhotos() override;

  const Options& options() const { return options_; }
  State state() const { return state_; }
  // Whether the tile reacts to the mouse at all.
  bool reacts() const;
  bool isHovered() const { return hovered_; }
  // Whether the hover shadow is drawn now (during a hover and its fade).
  bool hasShadow() const { return graphicsEffect() != nullptr; }
  double scale() const { return scale_; }
  // The failed tile's text shows only on tiles larger than 80.
  bool showsFailureText() const;
  const QImage& image() const { return image_; }

  QSize sizeHint() const override;
  // The device pixels the tile's picture is decoded to cover.
  QSize decodeBox() const;

 Q_SIGNALS:
  // The tile's picture arrived or failed.
  void stateChanged(State state);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<void> load(QString url);
  void setState(State state);
  void tap();
  void setHovered(bool hovered);
  void animatePress(bool pressed);
  void paintEmptyOrFailed(QPainter& p, const QRectF& box, bool failed);
  void paintPlaceholder(QPainter& p, const QRectF& box, double opacity);
  const QPixmap& scaledPicture();

  Options options_;
  State state_{State::empty};
  QImage image_;
  QPixmap scaled_;
  bool hovered_{false};
  bool pressed_{false};
  double scale_{1.0};
  double imageOpacity_{1.0};
  double placeholderOpacity_{1.0};
  QVariantAnimation* pressAnimation_{};
  QVariantAnimation* pulse_{};
  QVariantAnimation* fade_{};
  QVariantAnimation* shadowAnimation_{};
  QPointer<QGraphicsDropShadowEffect> shadow_;
  std::unique_ptr<ListPhotosProvider> ownProvider_;
};

}  // namespace zunaro
