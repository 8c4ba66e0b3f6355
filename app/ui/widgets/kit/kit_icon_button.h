#pragma once

#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_theme.h"

#include <QAbstractButton>
#include <QColor>
#include <QIcon>

#include <functional>
#include <optional>

namespace zunaro {

// A small tappable icon: the eye and clear controls of fields, help marks,
// close crosses and the back arrow of the top bar. The icon is either one of
// the kit's drawn symbols (`symbol`) or any icon tinted to `color`. Hover and
// press show a light highlight in the icon's colour. Taps call `onPressed`
// and emit clicked().
class KitIconButton : public QAbstractButton {
  Q_OBJECT
 public:
  struct Options {
    QIcon icon{};
    // A drawn symbol; wins over `icon` when set.
    KitIcon symbol{KitIcon::None};
    double size{24};
    QColor color{QColor::fromRgba(0xFF232323)};
    // Tint with this colour of the theme as it is when painting, over
    // `color`, so a change of the brand shows at once.
    std::optional<KitThemeColor> themeColor{};
    // Space around the icon, inside the tap area.
    int padding{6};
    // Corner radius of the highlight; negative means round.
    double radius{-1};
    QString tooltip{};
    // Multiplies the colour's own opacity.
    double opacity{1.0};
    std::function<void()> onPressed{};
  };

  explicit KitIconButton(Options options, QWidget* parent = nullptr);

  const Options& options() const { return options_; }
  KitIcon kitIcon() const { return options_.symbol; }
  const QColor& color() const { return options_.color; }
  void setIcon(const QIcon& icon);
  void setColor(const QColor& color);
  void setOpacity(double opacity);
  // The colour painted now: the brand's or `color`.
  QColor tint() const;
  // A dot at the icon's top right corner, in the brand's tertiary colour: the
  // action has something set (a filter in use).
  void setMarked(bool marked);
  bool isMarked() const { return marked_; }
  // Where the dot is drawn; empty while unmarked.
  QRectF markRect() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
  bool marked_{false};
};

}  // namespace zunaro
