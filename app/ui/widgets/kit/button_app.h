#pragma once

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/pressable.h"

#include <QAbstractButton>
#include <QPointer>
#include <QIcon>
#include <QMargins>

#include <functional>
#include <optional>

namespace zunaro {

class JumpingDots;

// An outline drawn around a surface.
struct BorderSide {
  QColor color{QColor::fromRgba(0xFF232323)};
  double width{1};
};

// The standard button: a rounded, filled surface 50 high with a caption, an
// icon or any content, a grey disabled look and a loading state (three white
// jumping dots on the unchanged fill). A tap calls onPressed; the button keeps
// no value of its own, the owner changes it with setOptions.
class ButtonApp : public Hoverable<QAbstractButton> {
  Q_OBJECT
 public:
  struct Options {
    // Without it the button is grey and ignores taps.
    std::function<void()> onPressed{};
    QString text{};
    // The caption's style; default: textColor, 16, weight 600, line height 1.
    std::optional<KitTextStyle> textStyle{};
    // The caption colour without textStyle; default the theme's surface, or
    // a colour that reads on the fill where the surface colour does not.
    std::optional<QColor> textColor{};
    double radius{7};
    // The fill when usable; default the theme's secondary colour.
    std::optional<QColor> color{};
    // Which theme colour fills the button without color, read when painting
    // so the button follows a change of brand; tertiary falls back to the
    // secondary colour when the theme has none.
    enum class ThemeFill { secondary, tertiary, primary };
    ThemeFill themeFill{ThemeFill::secondary};
    // Colours of the theme read when painting, so a change of the brand shows
    // at once: the fill (over color and themeFill), the caption (over
    // textColor and textStyle's colour) and the outline (over border's
    // colour; border's width, 1 without border).
    std::optional<KitThemeColor> themeColor{};
    std::optional<KitThemeColor> themeTextColor{};
    std::optional<KitThemeColor> themeBorderColor{};
    int height{50};
    // Fixed width; without it the button is as wide as content and padding.
    std::optional<int> width{};
    bool isLoading{false};
    // Content in place of the caption (the button takes it over).
    QWidget* child{};
    // Icon after the caption.
    QIcon icon{};
    double iconSize{30};
    bool isDisabled{false};
    QMargins padding{};
    std::optional<BorderSide> border{};
    double elevation{0};
  };

  explicit ButtonApp(Options options, QWidget* parent = nullptr);
  ~ButtonApp() override;

  const Options& options() const { return options_; }
  // Redraws with new parameters (the owner's value changed).
  void setOptions(Options options);
  // Shows or ends the loading state alone; the same state again changes
  // nothing.
  void setLoading(bool loading);

  // Whether a tap reaches onPressed now.
  bool isActive() const;
  // Grey: no onPressed, or disabled. A loading button keeps its colour.
  bool isGrey() const;
  QColor fillColor() const;
  KitTextStyle captionStyle() const;
  // The loading dots while loading, else null.
  JumpingDots* dots() const { return dots_; }
  // Dot size while loading: width / 8 (42 without width), at most 6.
  double dotSize() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  // Enter on the focused button presses it, as on a push button; Space is
  // the base's.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void rebuild(QWidget* previousChild);
  bool showsCaptionRow() const;
  // Puts the elevation's shadow under the button in its parent, or takes
  // it away without elevation.
  void placeShadow();

  Options options_;
  JumpingDots* dots_{};
  QPointer<QWidget> shadow_;
};

}  // namespace zunaro
