#pragma once

#include <QDialog>
#include <QPointer>
#include <QTime>

#include <functional>

class QSpinBox;

namespace zunaro {

class ButtonApp;
class KitIconButton;

// The time picker: hour and minute in brand colours, cancel and OK.
// Window-modal, opened with open(); deletes itself when closed.
class TimePickerDialog : public QDialog {
  Q_OBJECT

 public:
  TimePickerDialog(QTime initialTime, QWidget* parent);

  QTime time() const;
  void setTime(QTime time);
  QSpinBox* hourBox() const { return hour_; }
  QSpinBox* minuteBox() const { return minute_; }
  ButtonApp* okButton() const { return ok_; }
  ButtonApp* cancelButton() const { return cancel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSpinBox* hour_{};
  QSpinBox* minute_{};
  ButtonApp* ok_{};
  ButtonApp* cancel_{};
};

struct TimePickerButtonIconOptions {
  QTime initialTime{};
  std::function<void(QTime time)> onTimeSelected{};
};

// A clock icon that opens the time picker at `initialTime` and hands a
// confirmed time to its owner; cancelling calls nothing.
class TimePickerButtonIcon : public QWidget {
  Q_OBJECT

 public:
  explicit TimePickerButtonIcon(TimePickerButtonIconOptions options, QWidget* parent = nullptr);

  void setOptions(TimePickerButtonIconOptions options) { options_ = std::move(options); }
  // Opens the picker as a tap on the icon does.
  void triggerClick();
  // The open picker, or null.
  TimePickerDialog* picker() const { return picker_; }
  KitIconButton* button() const { return button_; }

 private:
  TimePickerButtonIconOptions options_;
  KitIconButton* button_{};
  QPointer<TimePickerDialog> picker_;
};

}  // namespace zunaro
