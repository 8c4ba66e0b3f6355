/*
 * Lets the user pick an optional launch date in two steps, a calendar dialog and then a
 * time-of-day dialog, and shows the current one in a tappable box. A tap or key on the box reaches
 * eventFilter, which calls openPicker; confirming the day opens the time dialog, and confirming
 * the time hands the composed moment to pick. That checks it against the allowed window before
 * passing it to onChanged. The box keeps showing the old value until the owner answers with
 * setValue, which redraws it through refresh.
 */
#include "widgets/order_editing/retroactive_date_picker_field.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/order_editing/order_line_parts.h"
#include "provider/order_line_session.h"
#include "widgets/kit/tap_box.h"

namespace zunaro {
namespace {

const QString kLaunchShownFormat = QStringLiteral("dd/MM/yyyy HH:mm");
const QColor kLaunchGrey = QColor::fromRgba(0xFF8A8A8A);
const QColor kLaunchDark = QColor::fromRgba(0xFF232323);
const QColor kLaunchOrange = QColor::fromRgba(0xFFFF8A00);
constexpr int kLaunchBoxHeight = 47;

// The grey rounded box of the field.
class LaunchDateBox : public TapBox {
 public:
  explicit LaunchDateBox(QWidget* parent) : TapBox(parent) { setFixedHeight(kLaunchBoxHeight); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFFF2F2F2));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    if (hasFocus()) {
      // The keyboard's place: the kit's ring inside the edge.
      KitPainting::paintFocusRing(painter, QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 7);
    }
  }
};

// The two buttons at the foot of a picker dialog: the kit's pair.
AlertButtons* pickerButtons(KitDialog* dialog, std::function<void()> onConfirm,
                            const QString& confirmName) {
  AlertButtons::Options pair;
  pair.confirmText = Translations::tr("confirmar");
  pair.onConfirm = std::move(onConfirm);
  // Cancelling ends the dialog without reaching onConfirm, so the owner hears nothing and the
  // value stays as it was.
  pair.onCancel = [dialog] { dialog->reject(); };
  pair.paddingFactor = 0;
  auto* buttons = new AlertButtons(std::move(pair), dialog->card());
  buttons->cancelButton()->setObjectName(QStringLiteral("cancelLaunchDate"));
  buttons->confirmButton()->setObjectName(confirmName);
  return buttons;
}

// Answers a dialog that is not open yet, with its title in place; the caller adds its editor and
// buttons to the layout and then opens it. It deletes itself once closed, so keep it in a
// QPointer.
KitDialog* pickerDialog(QWidget* window, const QString& name, const QString& title,
                        QVBoxLayout** layoutOut) {
  auto* dialog = new KitDialog(window);
  dialog->setObjectName(name);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(true);
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(16);
  layout->addWidget(order_line::label(title, 18, 600, kLaunchDark, dialog->card()));
  *layoutOut = layout;
  return dialog;
}

}  // namespace

// Must run before the options go to the constructor: the field works on its own copy and decides
// there, once, whether it is visible.
void RetroactiveDatePickerField::Options::takeSession(const OrderLineSession& session) {
  mayLaunchRetroactive = session.launchRetroactiveOrder;
  hideRetroactiveFields = session.hideRetroactiveFields;
  feedback = session.feedback;
  clock = session.clock;
}

RetroactiveDatePickerField::RetroactiveDatePickerField(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("retroactiveDateField"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(order_line::label(options_.label, 15, 600, kLaunchDark, this));

  box_ = new LaunchDateBox(this);
  box_->setObjectName(QStringLiteral("launchDate"));
  box_->installEventFilter(this);
  auto* row = new QHBoxLayout(box_);
  row->setContentsMargins(14, 0, 8, 0);
  row->setSpacing(10);
  icon_ = new order_line::IconMark(QStringLiteral("history"), 20,
                                   options_.value.isValid() ? kLaunchOrange : kLaunchGrey, box_);
  row->addWidget(icon_);
  date_ = order_line::label(QString(), 15, 500, kLaunchGrey, box_);
  date_->setObjectName(QStringLiteral("launchDateText"));
  row->addWidget(date_, 1);
  KitIconButton::Options clear;
  clear.symbol = KitIcon::Close;
  clear.size = 20;
  clear.color = kLaunchGrey;
  clear.tooltip = Translations::tr("limpar_data_lancamento");
  // An invalid date means "no date" and skips the window check in pick. The box itself changes
  // when the owner calls setValue.
  clear.onPressed = [this] {
    if (options_.onChanged) options_.onChanged(QDateTime());
  };
  clear_ = new KitIconButton(clear, box_);
  clear_->setObjectName(QStringLiteral("clearLaunchDate"));
  clear_->setToolTip(clear.tooltip);
  row->addWidget(clear_);
  layout->addWidget(box_);
  if (!options_.description.isEmpty()) {
    layout->addWidget(order_line::label(options_.description, 13, 400, kLaunchGrey, this, true));
  }
  // No space at all for users who may not use it.
  setVisible(options_.mayLaunchRetroactive && !options_.hideRetroactiveFields);
  // Comes last because it writes to the date text, the icon and the clear button, which must exist
  // by then.
  refresh();
}

// Neither checks the window nor calls onChanged, so an owner may call it from inside its own
// onChanged without starting a loop.
void RetroactiveDatePickerField::setValue(const QDateTime& value) {
  options_.value = value;
  refresh();
}

void RetroactiveDatePickerField::refresh() {
  const bool hasValue = options_.value.isValid();
  // Without a value the box shows the time the field was drawn, in grey.
  const QDateTime shown = hasValue ? options_.value.toLocalTime() : nowFrom(options_.clock);
  date_->setFullText(shown.toString(kLaunchShownFormat));
  QPalette palette = date_->palette();
  const QColor textColor = hasValue ? kLaunchDark : kLaunchGrey;
  palette.setColor(QPalette::WindowText, textColor);
  palette.setColor(QPalette::Text, textColor);
  date_->setPalette(palette);
  // The mark is exchanged only when a date appears or disappears; going from one date to another
  // keeps it. An exchange deletes the old mark at once, so don't hold on to the pointer from
  // historyIcon().
  if (icon_->color() != (hasValue ? kLaunchOrange : kLaunchGrey)) {
    auto* icon = new order_line::IconMark(QStringLiteral("history"), 20,
                                          hasValue ? kLaunchOrange : kLaunchGrey, box_);
    box_->layout()->replaceWidget(icon_, icon);
    delete icon_;
    icon_ = icon;
  }
  // Hidden rather than destroyed, so the same button comes back with the next date.
  clear_->setVisible(hasValue);
}

bool RetroactiveDatePickerField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The release must fall inside the box: pressing it and dragging away before letting go opens
    // nothing.
    if (mouse->button() == Qt::LeftButton && box_->rect().contains(mouse->position().toPoint())) {
      openPicker();
      return true;
    }
  }
  if (watched == box_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
      openPicker();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool RetroactiveDatePickerField::isInsideWindow(const QDateTime& date, const QDateTime& now) {
  return isInsideRetroactiveWindow(date, now);
}

bool RetroactiveDatePickerField::pick(const QDateTime& date) {
  // The clock is read again here because the dialogs may have been open for a while. With now at
  // 15:00:00, 15:01:00 today still passes and 15:02:00 gets the toast.
  if (!isInsideWindow(date, nowFrom(options_.clock))) {
    if (options_.feedback) {
      options_.feedback->toast(Translations::tr("data_lancamento_fora_janela"),
                               ToastOverlayTypeEnum::error);
    }
    return false;
  }
  if (options_.onChanged) options_.onChanged(date);
  return true;
}

void RetroactiveDatePickerField::openPicker() {
  // One pick at a time: a repeated key press or second tap while either dialog is up does nothing.
  if (datePicker_ || timePicker_) return;
  const QDateTime now = nowFrom(options_.clock);
  const QDateTime lower = now.addSecs(-kWindowBeforeSeconds);
  // Start at the value brought into the allowed days.
  QDateTime start = options_.value.isValid() ? options_.value.toLocalTime() : now;
  // A value up to a minute ahead is pulled back to now, and one from ten days ago is raised to
  // exactly seven days ago, so the selected day lies within the calendar's range.
  if (start > now) start = now;
  if (start < lower) start = lower;

  QVBoxLayout* layout = nullptr;
  KitDialog* dialog =
      pickerDialog(window(), QStringLiteral("launchDatePicker"), options_.label, &layout);
  auto* calendar = new QCalendarWidget(dialog->card());
  calendar->setObjectName(QStringLiteral("launchDateCalendar"));
  // The calendar limits whole days only. If now is the 10th at 15:00, the 3rd can be chosen, yet
  // 14:00 on that day is too early; pick refuses it after the time is known.
  calendar->setDateRange(lower.date(), now.date());
  calendar->setSelectedDate(start.date());
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setMinimumSize(320, 240);
  layout->addWidget(calendar);
  // The dialogs belong to the window, not to the field, so they can outlive it; the callbacks
  // check this pointer before using the field.
  QPointer<RetroactiveDatePickerField> self(this);
  const QTime startTime = start.time();
  layout->addWidget(pickerButtons(
      dialog,
      [self, dialog, calendar, startTime] {
        // Read before accept(), because closing the dialog also sends the calendar inside it to
        // deletion.
        const QDate day = calendar->selectedDate();
        dialog->accept();
        // The field may have left the screen meanwhile.
        if (self) self->openTimePicker(day, startTime);
      },
      QStringLiteral("confirmLaunchDate")));
  datePicker_ = dialog;
  // Closed dialogs are gone for the field at once, whenever Qt deletes them.
  connect(dialog, &QDialog::finished, this, [this] { datePicker_ = nullptr; });
  // Returns at once without waiting for the user; the rest of the pick runs from the confirm
  // callback.
  dialog->open();
}

// Second step of the pick. The suggested time comes from the value openPicker started at,
// whichever day was then chosen; cancelling here drops the day as well.
void RetroactiveDatePickerField::openTimePicker(QDate day, QTime start) {
  QVBoxLayout* layout = nullptr;
  KitDialog* dialog =
      pickerDialog(window(), QStringLiteral("launchTimePicker"), options_.label, &layout);
  auto* editor = new QTimeEdit(dialog->card());
  editor->setObjectName(QStringLiteral("launchTimeEditor"));
  editor->setDisplayFormat(QStringLiteral("HH:mm"));
  editor->setTime(QTime(start.hour(), start.minute()));
  editor->setMinimumHeight(44);
  QPalette digits = editor->palette();
  digits.setColor(QPalette::Text, Qt::black);
  editor->setPalette(digits);
  layout->addWidget(editor);
  QPointer<RetroactiveDatePickerField> self(this);
  layout->addWidget(pickerButtons(
      dialog,
      [self, dialog, editor, day] {
        const QTime time = editor->time();
        dialog->accept();
        if (!self) return;
        // The moment is composed in local time with the seconds at zero, so 14:37 gives 14:37:00.
        // A refusal shows its toast with both dialogs already closed, and the user has to start
        // again from the box.
        self->pick(QDateTime(day, QTime(time.hour(), time.minute(), 0)));
      },
      QStringLiteral("confirmLaunchTime")));
  timePicker_ = dialog;
  connect(dialog, &QDialog::finished, this, [this] { timePicker_ = nullptr; });
  dialog->open();
}

}  // namespace zunaro
