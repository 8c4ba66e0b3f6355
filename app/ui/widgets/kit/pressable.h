#pragma once

#include <QEnterEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace zunaro {

// Whether the pointer is over a painted widget, repainted when that changes.
// `Base` is QWidget or one of its kind (QFrame, QAbstractButton).
template <class Base>
class Hoverable : public Base {
 public:
  explicit Hoverable(QWidget* parent = nullptr) : Base(parent) { this->setAttribute(Qt::WA_Hover); }
  Q_DISABLE_COPY_MOVE(Hoverable)

  bool isHovered() const { return hovered_; }

 protected:
  // After the pointer came or went; the default repaints.
  virtual void hoverChanged() { this->update(); }

  void enterEvent(QEnterEvent* event) override {
    hovered_ = true;
    hoverChanged();
    Base::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    hovered_ = false;
    hoverChanged();
    Base::leaveEvent(event);
  }

 private:
  bool hovered_{false};
};

// A painted widget that is tapped: the left button let go inside it (where
// it was pressed does not matter: the release comes to the widget pressed),
// or Space, Return or Enter while it has the keyboard focus (only a widget
// given a focus policy gets it). It knows whether it is hovered and whether
// the left button is held on it, and repaints when either changes. Presses
// go on to the parent (a list starts its drags from them); a left release
// inside is the widget's own, tapped or not. `Base` is QWidget or QFrame; the
// widget declares its own signals and says in tap() what a tap does.
template <class Base = QWidget>
class Pressable : public Hoverable<Base> {
 public:
  explicit Pressable(QWidget* parent = nullptr) : Hoverable<Base>(parent) {}

  bool isPressed() const { return pressed_; }

 protected:
  // Whether a tap reaches tap() now.
  virtual bool isTappable() const { return true; }
  // May delete the widget: nothing touches it after.
  virtual void tap() = 0;

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      pressed_ = true;
      this->update();
    }
    Base::mousePressEvent(event);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && pressed_) {
      pressed_ = false;
      this->update();
    }
    if (event->button() != Qt::LeftButton || !this->rect().contains(event->position().toPoint())) {
      Base::mouseReleaseEvent(event);
      return;
    }
    event->accept();
    if (isTappable()) tap();
  }

  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    const bool activates = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // A key a focused child let through is not meant for this widget.
    if (!activates || !this->hasFocus()) {
      Base::keyPressEvent(event);
      return;
    }
    event->accept();
    if (isTappable()) tap();
  }

 private:
  bool pressed_{false};
};

}  // namespace zunaro
