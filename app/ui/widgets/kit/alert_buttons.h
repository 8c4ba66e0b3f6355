#pragma once

#include <QWidget>

#include <QColor>

#include <functional>
#include <optional>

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
    // The cancel caption; empty: "cancelar".
    QString cancelText{};
    // It deletes or undoes something: the focus starts on cancel and Enter
    // does not confirm, not even on the confirm button, so that Enter
    // pressed by habit does not do it; a click or Space does.
    bool destructive{false};
    // The confirm fill where a warning colour is meant (a red delete);
    // without it the pair's own confirm colour.
    std::optional<QColor> confirmColor{};
    // The space around the row, 10 × factor: 0 inside a card that has its
    // own margins.
    double paddingFactor{2};
  };

  explicit AlertButtons(Options options, QWidget* parent = nullptr);

  // Null when hidden.
  ButtonApp* cancelButton() const { return cancel_; }
  ButtonApp* confirmButton() const { return confirm_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool focusCancelOnShow_{false};
  ButtonApp* cancel_{};
  ButtonApp* confirm_{};
};

}  // namespace zunaro
