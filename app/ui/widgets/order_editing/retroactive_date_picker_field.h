#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>

#include "utils/clock.h"

namespace zunaro {

class Feedback;
class InputClicable;
class KitText;

// The launch date of an order: an optional local date and time in the last
// seven days, for orders recorded after the fact. The field takes no space
// for users who may not launch orders in the past or who hid such fields.
// This is the order sheet's form of it; the order editing screens bring
// their own pickers with them.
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
  };

  static constexpr qint64 kWindowBeforeSeconds = 7 * 24 * 60 * 60;
  static constexpr qint64 kWindowAfterSeconds = 60;

  explicit RetroactiveDatePickerField(Options options, QWidget* parent = nullptr);

  void setValue(const QDateTime& value);
  const Options& options() const { return options_; }
  InputClicable* field() const { return field_; }

  // Whether a launch date is accepted at `now`: from seven days before to
  // sixty seconds after, both ends included.
  static bool isInsideWindow(const QDateTime& date, const QDateTime& now);
  // What a picked date does: reported when inside the window, otherwise the
  // error toast. Answers whether it was reported.
  bool pick(const QDateTime& date);
  // Opens the date and time dialog.
  void openPicker();

 private:
  void refresh();

  Options options_;
  InputClicable* field_{};
};

}  // namespace zunaro
