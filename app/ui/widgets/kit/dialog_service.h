#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace zunaro {

namespace detail {
// Ends the wait for a dialog both when it finishes and when it is destroyed
// unfinished (its window closed under it), so an awaiting task always resumes.
class DialogWait : public QObject {
  Q_OBJECT
 public:
  explicit DialogWait(QDialog* dialog);
  std::optional<int> result;
 Q_SIGNALS:
  void ended();

 private:
  void end(int code);
};
}  // namespace detail

// Completes when a dialog already on screen closes, or goes away unclosed
// with its window; at once when it is not shown. Safe for dialogs deleted
// on closing, which a resume bound to their own signal could miss.
[[nodiscard]] QCoro::Task<void> untilClosed(QDialog* dialog);

// The one seam for questions to the user (a service of AppScope). Every
// alert and confirmation goes through show(): a window-modal dialog over the
// main window, opened with open() and awaited, never exec()'d.
//
// Tests find what is on screen with openDialogs() (or dialogOpened()) and
// click it, or set a pre-answer so the dialog is never shown.
class DialogService : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(DialogService)

 public:
  // Answers a dialog before it is shown: a result code, or nothing to show it.
  using PreAnswer = std::function<std::optional<int>(QDialog& dialog)>;

  DialogService() = default;
  ~DialogService() override;

  static DialogService& instance();

  // Takes the dialog (deleted once closed), shows it window-modal over the
  // main window and completes with its result code when it closes; a dialog
  // destroyed without closing counts as rejected. Without a current context
  // nothing is shown and the answer is QDialog::Rejected.
  [[nodiscard]] QCoro::Task<int> show(QDialog* dialog);

  // Dialogs on screen, oldest first.
  QList<QDialog*> openDialogs() const;

  void setPreAnswer(PreAnswer answer) { preAnswer_ = std::move(answer); }

 Q_SIGNALS:
  void dialogOpened(QDialog* dialog);

 private:
  QList<QPointer<QDialog>> open_;
  PreAnswer preAnswer_;
};

}  // namespace zunaro
