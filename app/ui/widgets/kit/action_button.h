#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>
#include <optional>

namespace zunaro {

class ButtonApp;

// A compact button (caption and icon, 30 high) with a tooltip, for the header
// bars of cards and sheets. Caption and icon take the colour that contrasts
// with the fill.
class ActionButton : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QString text{};
    std::function<void()> onPressed{};
    QString tooltip{};
    // Default: the theme's tertiary colour, else its secondary colour.
    std::optional<QColor> color{};
    QIcon icon{};
    // Free space left and right of the button.
    int margin{20};
  };

  explicit ActionButton(Options options, QWidget* parent = nullptr);

  ButtonApp* button() const { return button_; }
  // The colour of caption and icon.
  QColor contentColor() const { return contentColor_; }

 private:
  ButtonApp* button_{};
  QColor contentColor_;
};

}  // namespace zunaro
