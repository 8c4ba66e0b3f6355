#pragma once

#include <QWidget>

class QLabel;

namespace zunaro {

class ButtonApp;
class InputApp;
class KitDialog;
class ModalTransferOwnershipWidgetProvider;

// The ownership transfer dialog: the question naming the admin, the current
// password (masked, with its eye) and its error, the server's refusal in
// red under it, and "confirmar", busy while it runs.
class ModalTransferOwnershipWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit ModalTransferOwnershipWidget(ModalTransferOwnershipWidgetProvider* provider,
                                        QWidget* parent = nullptr);

  ModalTransferOwnershipWidgetProvider* provider() const { return provider_; }
  InputApp* passwordInput() const { return password_; }
  QLabel* httpErrorLabel() const { return httpError_; }
  ButtonApp* confirmButton() const { return confirm_; }

  // The dialog (object name "transferOwnership"), closed only by its own
  // buttons or the provider's completion.
  static KitDialog* open(QWidget* context, ModalTransferOwnershipWidgetProvider* provider);

 Q_SIGNALS:
  void closeRequested();

 private:
  void refresh();

  ModalTransferOwnershipWidgetProvider* provider_{};
  InputApp* password_{};
  QLabel* httpError_{};
  ButtonApp* confirm_{};
};

}  // namespace zunaro
