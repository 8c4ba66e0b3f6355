#pragma once

#include <QWidget>

#include <functional>

namespace zunaro {

class ButtonApp;

// The cancel and confirm buttons at the bottom of the application's own
// dialogs and forms, at the two ends of one row, inside a padding of 20.
class AlertButtons : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QString confirmText{};
    std::function<void()> onConfirm{};
    // Without it, cancel closes the dialog or screen the buttons stand in.
    std::function<void()> onCancel{};
    bool isLoading{false};
    bool hideCancel{false};
    bool hideConfirm{false};
    int maxWidth{200};
    int height{50};
  };

  explicit AlertButtons(Options options, QWidget* parent = nullptr);

  // Null when hidden.
  ButtonApp* cancelButton() const { return cancel_; }
  ButtonApp* confirmButton() const { return confirm_; }

 private:
  ButtonApp* cancel_{};
  ButtonApp* confirm_{};
};

}  // namespace zunaro
