#pragma once

#include "widgets/kit/list_pages.h"

namespace zunaro {

// The pages of a list as big as the page it shows, where ListPages (a
// stack) is as big as its biggest page: for pages that sit in a column
// with other parts (a report's filter card above them, a settings card)
// and take only the room of what they show, as one part shown among hidden
// ones would. A page that sets its height by its width keeps doing so.
class FittedListPages : public ListPages {
 public:
  explicit FittedListPages(ListPagesOptions options, QWidget* parent = nullptr);
  explicit FittedListPages(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void followShownPage();
};

}  // namespace zunaro
