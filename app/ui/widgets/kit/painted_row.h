#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

namespace zunaro {

// A light list row: one widget of a fixed height, no children and no style
// sheet, its whole look painted by the subclass. Long lists build thousands
// of these, so a row holds only its data; everything it shows is drawn.
//
// Its actions are "targets", rectangles the subclass declares (the whole
// row, an options button, a switch), each with an accessible name and a
// tooltip. The keyboard reaches them as it would real buttons: Tab and
// Shift+Tab walk the row's enabled targets and then leave the row for the
// next widget; Return, Enter or Space activates the focused one, which shows
// a ring (once the keyboard is used: not after a click). A left click released on the target it was
// pressed on activates that target; presses still go on to the parent, where lists start drags.
class PaintedRow : public QWidget {
  Q_OBJECT

 public:
  struct Target {
    QRect rect;
    // Told to assistive tools when the target takes the focus.
    QString name;
    bool enabled{true};
    // Shown over the target; the row's own tooltip when empty.
    QString toolTip{};
  };

  // What paintRow() draws the targets as.
  struct State {
    // -1 for none.
    int hovered{-1};
    int pressed{-1};
    // Has the keyboard; -1 while the row has no focus.
    int focused{-1};
  };

  // Takes the keyboard focus until refreshTargets() finds no enabled
  // target: a subclass calls it once its targets are known. A row whose
  // height follows its content may set it later with setFixedHeight().
  explicit PaintedRow(int height, QWidget* parent = nullptr);

  // The targets at the row's current width. Those that are off take no
  // focus and no click; a row without one enabled takes no focus at all
  // (see refreshTargets()).
  virtual QList<Target> targets() const = 0;
  // The enabled target under `pos`; -1 for none (later targets win, so a
  // button declared after the whole row is found first).
  int targetAt(const QPoint& pos) const;
  // The target with the keyboard's place, kept while the row has no focus
  // so that a click on the row comes back to it; -1 for none.
  int currentTarget() const { return current_; }
  // The target with the keyboard focus; -1 while the row has none.
  int focusedTarget() const { return hasFocus() ? current_ : -1; }
  // Gives the row the focus on `target` (an enabled one).
  void focusTarget(int target, Qt::FocusReason reason = Qt::OtherFocusReason);
  // Runs the target as a click or a key would.
  void activate(int target);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void activated(int target);

 protected:
  virtual void paintRow(QPainter& painter, const State& state) = 0;
  // Shown where no target has its own tooltip; empty for none.
  virtual QString rowToolTip() const { return {}; }
  // The tooltip at `pos`: the target's own, else rowToolTip(). A row whose
  // painted parts carry their own tips (a text cut short) says so here.
  virtual QString toolTipAt(const QPoint& pos) const;
  // The ring's corner radius around `target`.
  virtual double focusRadius(int target) const;
  // After the targets changed (one was turned on or off): takes the focus
  // policy from them and repaints.
  void refreshTargets();
  // Hover feedback: the row repaints when the pointer moves between targets.
  void setHoverFeedback(bool on);
  // For a row whose height follows its width (texts that wrap), called in
  // the subclass's constructor: the fixed height goes, the list asks the
  // subclass's heightForWidth(), the size hints follow it, and a new width
  // that changes the height lays the list out again.
  void setHeightFollowsWidth();

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The next enabled target from `from` going forward or back; -1 past the
  // last (or the first).
  static int step(const QList<Target>& all, int from, bool forward);
  static int indexAt(const QList<Target>& all, const QPoint& pos, bool enabledOnly);
  void setCurrent(int target);
  void setHovered(int target);

  int current_{-1};
  int hovered_{-1};
  int pressed_{-1};
  bool hoverFeedback_{false};
  bool followsWidth_{false};
  // Whether the focus ring shows: not after a click, until a key is used.
  bool ring_{true};
};

}  // namespace zunaro
