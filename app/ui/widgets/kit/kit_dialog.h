#pragma once

#include <QDialog>
#include <QPointer>

class QFrame;

namespace zunaro {

// Base of the kit's dialogs: the content sits on a white card with rounded
// corners. A barrier-dismissible dialog covers its parent's window with a
// dimmed barrier around the card, and a press on the barrier (outside the
// card) dismisses it (rejected, as Esc does); otherwise the dialog is just the
// card and only its own controls close it.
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
};

}  // namespace zunaro
