#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractScrollArea;
class QMouseEvent;
class QWidget;

namespace zunaro {

// The pull-to-refresh gesture on a scrolling view: with the view at its
// top, dragging its content down by 80 pixels, or turning the wheel up by
// two notches more, runs `refresh`. The view works the same whether or not
// its content is taller than it. A drag may start on a row that takes its
// own taps (a release on the row goes to the row): while the button is held
// the gesture follows the drag to its release wherever it goes, and a drag
// that refreshes is not also a tap on the row it started on. Owned by the
// view.
class PullToRefresh : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPullDistance = 80;
  static constexpr int kWheelPull = 240;

  PullToRefresh(QAbstractScrollArea* view, std::function<void()> refresh);
  ~PullToRefresh() override;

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
  // Follows the held button through the application until its release.
  void follow(bool on);
  // The release that ended a pull: answers whether it was taken.
  bool released(QObject* receiver, QMouseEvent* event);

  QPointer<QAbstractScrollArea> view_;
  std::function<void()> refresh_;
  // Where the left button went down (global y); -1 when no drag is on.
  int pressY_{-1};
  // When it went down: the same press passed on to the parents has it too.
  quint64 pressTime_{0};
  bool following_{false};
  int wheel_{0};
};

}  // namespace zunaro
