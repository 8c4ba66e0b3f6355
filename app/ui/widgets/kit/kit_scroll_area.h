#pragma once

#include <QScrollArea>

namespace zunaro {

// The kit's scroll area for the part of a column that gives way when room is
// short, so that what stands around it (a title, the actions) stays in view:
// frameless and see-through, it scrolls up and down only and asks for its
// content's whole height at its present width, so that a column with room
// gives it all and a short one squeezes it down to `leastHeight` and scrolls.
class KitScrollArea : public QScrollArea {
 public:
  explicit KitScrollArea(QWidget* parent = nullptr, int leastHeight = 80);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // The content asking for another size asks the column again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int leastHeight_;
};

}  // namespace zunaro
