#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>
#include <optional>

namespace zunaro {

class ButtonApp;

// The small edit button at the side of list cards: 33 high, caption at the
// start, pencil at the end, in the surface colour.
class ButtonAppEdit : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    std::function<void()> onPressed{};
    QString text{};
    // Default: the theme's secondary colour.
    std::optional<QColor> color{};
    // Default: the pencil.
    QIcon icon{};
  };

  explicit ButtonAppEdit(Options options, QWidget* parent = nullptr);
  ButtonApp* button() const { return button_; }

  // The flat side button both edit and delete buttons are; without a fill,
  // the theme's secondary colour as it is when painting.
  static ButtonApp* makeSideButton(std::function<void()> onPressed, const QString& text,
                                   std::optional<QColor> fill, const QIcon& icon, QWidget* parent);

 private:
  ButtonApp* button_{};
};

}  // namespace zunaro
