#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "utils/clock.h"
#include "utils/retroactive_window.h"
#include "widgets/kit/kit_dialog.h"

namespace zunaro {

class Feedback;
class KitIconButton;
class KitText;
struct OrderLineSession;

namespace order_line {
class IconMark;
}

// The launch date of what is being recorded (an order, a line, a close, a
// payment): an optional local date and time from seven days ago to a minute
// from now, for business recorded after the fact. The field takes no space
// for users who may not launch anything in the past or who hid such fields.
// It keeps no value of its own: each pick or clear goes to the owner, which
// hands the value back with setValue.
class RetroactiveDatePickerField : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString label;
    QString description;
    QDateTime value;  // invalid: none
    std::function<void(QDateTime value)> onChanged;
    // The session's "launch_retroactive_order" and "hide_retroactive_fields".
    bool mayLaunchRetroactive{false};
    bool hideRetroactiveFields{false};
    Feedback* feedback{};
    Clock clock;

    // The permission, the preference, the feedback and the clock of a line
    // session.
    void takeSession(const OrderLineSession& session);
  };

  static constexpr qint64 kWindowBeforeSeconds = kRetroactiveWindowBeforeSeconds;
  static constexpr qint64 kWindowAfterSeconds = kRetroactiveWindowAfterSeconds;

  explicit RetroactiveDatePickerField(Options options, QWidget* parent = nullptr);

  void setValue(const QDateTime& value);
  const Options& options() const { return options_; }
  // The grey box with the icon, the date and the clear button.
  QWidget* field() const { return box_; }
  KitText* dateText() const { return date_; }
  // Null while no value is set.
  KitIconButton* clearButton() const { return clear_; }
  order_line::IconMark* historyIcon() const { return icon_; }
  // The dialogs of a running pick (null when none is open).
  KitDialog* datePicker() const { return datePicker_; }
  KitDialog* timePicker() const { return timePicker_; }

  // Whether a launch date is accepted at `now`: from seven days before to
  // sixty seconds after, both ends included.
  static bool isInsideWindow(const QDateTime& date, const QDateTime& now);
  // What a composed moment does: reported when inside the window at a fresh
  // now, otherwise the error toast. Answers whether it was reported.
  bool pick(const QDateTime& date);
  // Starts picking: the calendar, then the time of day.
  void openPicker();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void openTimePicker(QDate day, QTime start);

  Options options_;
  QWidget* box_{};
  order_line::IconMark* icon_{};
  KitText* date_{};
  KitIconButton* clear_{};
  QPointer<KitDialog> datePicker_;
  QPointer<KitDialog> timePicker_;
};

}  // namespace zunaro
