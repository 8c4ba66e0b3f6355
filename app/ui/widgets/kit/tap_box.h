#pragma once

#include <QWidget>

namespace zunaro {

// The box of a field that opens something when tapped (a picker, a date):
// a pointing hand, and a Tab stop like every field. Its owner opens it on
// Space or Enter as on a click, and it shows the kit's ring while it has the
// keyboard's focus.
class TapBox : public QWidget {
 public:
  explicit TapBox(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
};

}  // namespace zunaro
