#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QFrame;

namespace zunaro {

// Base of the kit's dialogs: the content sits on a white card with rounded
// corners and a soft shadow, over a dimmed backdrop that covers the parent's
// window. A barrier-dismissible dialog also closes on a press on the backdrop
// (outside the card), rejected as Esc does; otherwise only its own controls
// close it.
//
// Children are styled by class or by the "kitRole" property, never by object
// name: callers rename dialogs and their parts to find them in tests.
class KitDialog : public QDialog {
  Q_OBJECT

 public:
  explicit KitDialog(QWidget* parent = nullptr);

  // Set before the dialog is shown.
  void setBarrierDismissible(bool dismissible) { barrierDismissible_ = dismissible; }
  bool barrierDismissible() const { return barrierDismissible_; }

  // Where subclasses put their content.
  QFrame* card() const { return card_; }

  void setVisible(bool visible) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void coverParentWindow();

  QFrame* card_{};
  bool barrierDismissible_{false};
  QPointer<QWidget> covered_;
  QPixmap backdrop_;
  // What had the focus in the covered window, given back when closing.
  QPointer<QWidget> focusBefore_;
};

}  // namespace zunaro
