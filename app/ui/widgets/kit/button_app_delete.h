#pragma once

#include <QWidget>

#include <functional>

namespace zunaro {

class ButtonApp;

// The small delete button at the side of list cards: the edit button's shape,
// always in the theme's error colour with a waste bin.
class ButtonAppDelete : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    std::function<void()> onPressed{};
    QString text{};
  };

  explicit ButtonAppDelete(Options options, QWidget* parent = nullptr);
  ButtonApp* button() const { return button_; }

 private:
  ButtonApp* button_{};
};

}  // namespace zunaro
