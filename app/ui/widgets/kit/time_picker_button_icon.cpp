/*
 * Shows a modal hour and minute dialog and the clock button that opens it. A click creates a fresh
 * dialog from the button's options; the dialog keeps the time only in its two spin boxes, and
 * accepting it makes the button read them and call the owner's callback. The dialog deletes itself
 * on closing, which lets the next click open another.
 */
#include "widgets/kit/time_picker_button_icon.h"

#include "translations/translations.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_default_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zunaro {

namespace {

// Two digits always, as a clock shows them.
class TwoDigitBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  // Pads with a leading zero to base-10 width 2: 7 shows as "07", 45 stays "45".
  QString textFromValue(int value) const override {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
  }
};

QSpinBox* timeBox(int maximum, QWidget* parent) {
  auto* box = new TwoDigitBox(parent);
  box->setRange(0, maximum);
  // Stepping up from the maximum goes back to 0, and down from 0 to the maximum; the two boxes are
  // not linked, so minutes going from 59 to 0 leave the hour as it is.
  box->setWrapping(true);
  box->setAlignment(Qt::AlignCenter);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  box->setFont(kit::font(44, 500));
  box->setFixedSize(104, 80);
  return box;
}

}  // namespace

TimePickerDialog::TimePickerDialog(QTime initialTime, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("timePicker"));
  setWindowModality(Qt::WindowModal);
  setAttribute(Qt::WA_DeleteOnClose);
  // Tones of the brand by name, put in again when the brand changes.
  KitTheme::setStyleSheet(this, QStringLiteral("QDialog#timePicker { background: @l99; }"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(16);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  hour_ = timeBox(23, this);
  minute_ = timeBox(59, this);
  const QString boxStyle = QStringLiteral(
      "QSpinBox { background: @l90; color: @l10; border: 2px solid transparent; border-radius: "
      "10px; } QSpinBox:focus { background: @l90; border-color: @primary; }");
  KitTheme::setStyleSheet(hour_, boxStyle);
  KitTheme::setStyleSheet(minute_, boxStyle);
  auto* colon = new QLabel(QStringLiteral(":"), this);
  colon->setFont(kit::font(44, 500));
  row->addStretch(1);
  row->addWidget(hour_);
  row->addWidget(colon);
  row->addWidget(minute_);
  row->addStretch(1);
  column->addLayout(row);

  // The kit's cancel/confirm pair, lower than a form's for this small
  // dialog; Enter in either box takes the typed value and confirms, as OK
  // does.
  AlertButtons::Options pair;
  pair.confirmText = Translations::tr(QStringLiteral("ok"));
  pair.onConfirm = [this] { accept(); };
  pair.onCancel = [this] { reject(); };
  pair.height = 40;
  pair.paddingFactor = 0;
  auto* buttons = new AlertButtons(std::move(pair), this);
  cancel_ = buttons->cancelButton();
  ok_ = buttons->confirmButton();
  column->addWidget(buttons);
  // The dialog filters its own events, so a key press that reaches it is seen here before
  // QDialog's own key handling.
  installEventFilter(this);
  setTime(initialTime);
}

bool TimePickerDialog::eventFilter(QObject* watched, QEvent* event) {
  // A key taken by pressDefaultButton stops here; others go on to QDialog as usual.
  if (watched == this && event->type() == QEvent::KeyPress &&
      pressDefaultButton(this, static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

QTime TimePickerDialog::time() const {
  // Seconds are zero, and the boxes' ranges keep the result a valid time.
  return QTime(hour_->value(), minute_->value());
}

void TimePickerDialog::setTime(QTime time) {
  // A default-constructed QTime is invalid, as in options that set no initialTime; the boxes then
  // start at 00:00.
  if (!time.isValid()) time = QTime(0, 0);
  hour_->setValue(time.hour());
  minute_->setValue(time.minute());
}

TimePickerButtonIcon::TimePickerButtonIcon(TimePickerButtonIconOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  button_ = new KitIconButton(
      {.symbol = KitIcon::Clock, .size = 24, .color = kit::kText, .padding = 9}, this);
  button_->setObjectName(QStringLiteral("timePickerButton"));
  row->addWidget(button_);
  connect(button_, &QAbstractButton::clicked, this, &TimePickerButtonIcon::triggerClick);
}

void TimePickerButtonIcon::triggerClick() {
  // One picker at a time: the QPointer turns null by itself once the dialog is destroyed, so
  // nothing has to reset it.
  if (picker_) return;
  auto* picker = new TimePickerDialog(options_.initialTime, window());
  picker_ = picker;
  QPointer<TimePickerButtonIcon> self(this);
  // The raw picker pointer is good here because the picker itself is emitting the signal. The
  // callback is looked up on acceptance, so options set while the dialog is open apply to it.
  connect(picker, &QDialog::accepted, this, [self, picker] {
    if (self && self->options_.onTimeSelected) self->options_.onTimeSelected(picker->time());
  });
  picker->open();
}

}  // namespace zunaro
