#pragma once

#include "widgets/kit/button_app.h"

#include <functional>

namespace zunaro {

// The round button floating over a screen's bottom right corner (add a
// record). One look on every screen: 56 wide, the brand colour read when
// painting, the add symbol in a colour that reads on it, a light shadow. It
// is an ordinary child of its screen, so a dialog's backdrop dims it with
// the rest of the window.
class KitFloatingButton : public ButtonApp {
  Q_OBJECT
 public:
  static constexpr int kSide = 56;
  static constexpr int kMargin = 28;

  // `text` names the button (its accessible text); it always shows the add
  // symbol.
  KitFloatingButton(std::function<void()> onPressed, const QString& tooltip,
                    QWidget* parent = nullptr, const QString& text = {});

  // The extended variant: the same height, brand fill and shadow, with a
  // label and an icon, as wide as its content (the board's quick sale and
  // new order).
  struct Labelled {
    QString text;
    QString icon;
  };
  KitFloatingButton(std::function<void()> onPressed, const Labelled& labelled,
                    QWidget* parent = nullptr);

  // Into the parent's bottom right corner, `right` and `bottom` from its
  // edges, above its siblings.
  void place(int right = kMargin, int bottom = kMargin);
};

}  // namespace zunaro
