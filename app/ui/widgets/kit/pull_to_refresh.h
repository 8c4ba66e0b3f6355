#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractScrollArea;

namespace zunaro {

// The pull-to-refresh gesture on a scrolling view: with the view at its
// top, dragging its content down by 80 pixels, or turning the wheel up by
// two notches more, runs `refresh`. The view works the same whether or not
// its content is taller than it. Owned by the view.
class PullToRefresh : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPullDistance = 80;
  static constexpr int kWheelPull = 240;

  PullToRefresh(QAbstractScrollArea* view, std::function<void()> refresh);

  // What the gesture runs (tests, keyboard).
  void pull();
  // The gesture on `page` too (a page shown instead of the view, such as
  // its error or empty page), as long as the view is at its top or hidden
  // behind the page.
  void watch(QWidget* page);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool atTop() const;

  QPointer<QAbstractScrollArea> view_;
  std::function<void()> refresh_;
  int pressY_{-1};
  int wheel_{0};
};

}  // namespace zunaro
