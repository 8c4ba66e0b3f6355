#pragma once

#include <QWidget>

#include <functional>

namespace zunaro {

// Why nothing went to the kitchen display, and how to set products up so
// their lines do: a header with a close button, three numbered steps and a
// hint. The body of a dismissible dialog, at most 500 wide.
class NoItemsTutorialWidget : public QWidget {
  Q_OBJECT

 public:
  explicit NoItemsTutorialWidget(std::function<void()> onClose, QWidget* parent = nullptr);

  // Shows it in a dialog over `context`'s window that a tap outside closes.
  static void open(QWidget* context);
};

}  // namespace zunaro
