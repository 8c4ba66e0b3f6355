#pragma once

#include <QDialog>

namespace zunaro {

class KitFlatButton;

// A window-modal alert in the common look: a title, a plain text and one
// button that closes it. Opened with open(); deletes itself when closed.
class KitAlertDialog : public QDialog {
  Q_OBJECT

 public:
  KitAlertDialog(const QString& title, const QString& text, const QString& buttonText,
                 QWidget* parent);

  static KitAlertDialog* show(const QString& title, const QString& text, const QString& buttonText,
                              QWidget* parent);

  QString titleText() const { return title_; }
  QString bodyText() const { return text_; }
  KitFlatButton* button() const { return button_; }

 private:
  QString title_;
  QString text_;
  KitFlatButton* button_{};
};

}  // namespace zunaro
