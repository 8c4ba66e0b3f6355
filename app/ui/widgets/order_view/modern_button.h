#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>

#include "widgets/kit/pressable.h"

namespace zunaro {

struct KitTheme;

// The base colours of the order view's side buttons, in this order:
// the brand's tone 20, the theme's secondary colour, the brand's tone 85,
// grey, and the theme's outline colour.
enum class ButtonColorScheme { primary, secondary, tertiary, neutral, outline };

struct ModernButtonOptions {
  std::function<void()> onTap{};
  QString label{};
  // Drawn before the label in a small rounded tile.
  QIcon icon{};
  // Greyed out, without shadow, ignoring taps (over every other flag).
  bool disabled{false};
  // A diagonal gradient of the base colour with a stronger border and a
  // coloured shadow.
  bool filled{false};
  // The stronger border and coloured shadow without the gradient.
  bool raised{false};
  ButtonColorScheme scheme{ButtonColorScheme::primary};
};

// The order view's side button: an icon tile and a one-line label, centred,
// on a rounded body in the scheme's colour.
class ModernButton : public Hoverable<QAbstractButton> {
  Q_OBJECT

 public:
  // How a button is painted, worked out from its options and the theme.
  struct Look {
    QColor fillStart;  // top left
    QColor fillEnd;    // bottom right (the same as fillStart unless filled)
    QColor border;
    double borderWidth{1};
    QColor shadow;  // transparent: no shadow
    double shadowBlur{0};
    double shadowOffset{0};
    QColor content;    // icon and label
    QColor splash;     // pressed
    QColor highlight;  // hovered
  };

  explicit ModernButton(ModernButtonOptions options, QWidget* parent = nullptr);

  const ModernButtonOptions& options() const { return options_; }
  ButtonColorScheme scheme() const { return options_.scheme; }
  bool isDisabled() const { return options_.disabled; }

  // The scheme's base colour in `theme`.
  static QColor schemeColor(ButtonColorScheme scheme, const KitTheme& theme);
  static QColor schemeColor(ButtonColorScheme scheme);
  static Look lookFor(const ModernButtonOptions& options, const KitTheme& theme);
  Look look() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ModernButtonOptions options_;
};

}  // namespace zunaro
