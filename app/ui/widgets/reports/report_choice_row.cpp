#include "widgets/reports/report_choice_row.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>

#include "widgets/kit/kit_radio.h"

namespace zunaro {

namespace {

// Between two chips' outlined boxes is 8 px: each chip keeps 3 px around
// its box for the focus ring, so the widgets themselves sit 2 px apart.
constexpr int kChoiceSpacing = 2;

}  // namespace

ReportChoiceRow::ReportChoiceRow(const QStringList& labels, std::function<void(int)> onChosen,
                                 QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)), onChosen_(std::move(onChosen)) {
  // A group of their own: an exclusive radio otherwise counts every radio
  // under its parent as a rival, so one placed beside the row would take the
  // choice away from it.
  group_->setExclusive(true);
  for (int i = 0; i < labels.size(); ++i) {
    auto* option = new KitRadio(labels.at(i), KitRadio::Look::chip, this);
    group_->addButton(option, i);
    // `clicked` comes from the pointer, Space and the arrows, never from
    // setChosen: the owner's marking back does not choose again.
    connect(option, &KitRadio::clicked, this, [this, i] {
      const QPointer<ReportChoiceRow> alive(this);
      if (onChosen_) onChosen_(i);
      if (alive) fixTabStop();
    });
    option->installEventFilter(this);
    options_ << option;
  }
  fixTabStop();
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ReportChoiceRow::setChosen(int index) {
  if (index >= 0 && index < options_.size()) {
    options_.at(index)->setChecked(true);
  } else if (KitRadio* checked = qobject_cast<KitRadio*>(group_->checkedButton())) {
    // An exclusive group refuses to let its last choice go.
    group_->setExclusive(false);
    checked->setChecked(false);
    group_->setExclusive(true);
  }
  fixTabStop();
}

void ReportChoiceRow::fixTabStop() {
  // Radios fix their Tab stops only as the focus comes in; a choice made
  // from outside would leave the stop at the chip that had the focus last.
  const int stop = std::max(chosen(), 0);
  for (int i = 0; i < options_.size(); ++i) {
    options_.at(i)->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

int ReportChoiceRow::chosen() const {
  for (int i = 0; i < options_.size(); ++i) {
    if (options_.at(i)->isChecked()) return i;
  }
  return -1;
}

int ReportChoiceRow::lineHeight() const {
  return options_.isEmpty() ? 0 : options_.first()->sizeHint().height();
}

int ReportChoiceRow::arrange(int width, bool apply) const {
  int x = 0;
  int y = 0;
  for (KitRadio* option : options_) {
    const QSize hint = option->sizeHint();
    if (x > 0 && x + hint.width() > width) {
      x = 0;
      y += lineHeight() + kChoiceSpacing;
    }
    if (apply) option->setGeometry(x, y, std::min(hint.width(), std::max(width, 1)), hint.height());
    x += hint.width() + kChoiceSpacing;
  }
  return options_.isEmpty() ? 0 : y + lineHeight();
}

int ReportChoiceRow::heightForWidth(int width) const {
  return arrange(width, false);
}

QSize ReportChoiceRow::sizeHint() const {
  int width = 0;
  for (KitRadio* option : options_) width += option->sizeHint().width() + kChoiceSpacing;
  return {width, lineHeight()};
}

QSize ReportChoiceRow::minimumSizeHint() const {
  int widest = 0;
  for (KitRadio* option : options_) {
    widest = std::max(widest, option->sizeHint().width());
  }
  return {widest, lineHeight()};
}

void ReportChoiceRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(width(), true);
}

bool ReportChoiceRow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  const int at = int(options_.indexOf(qobject_cast<KitRadio*>(watched)));
  int step = 0;
  if (key == Qt::Key_Right || key == Qt::Key_Down) step = 1;
  if (key == Qt::Key_Left || key == Qt::Key_Up) step = -1;
  if (at < 0 || step == 0) return QWidget::eventFilter(watched, event);
  const int target = at + step;
  // A wrapped row is read line by line: the next chip may sit on the next
  // line, and the radio's own search by position would wander back up a
  // wrap. At either end nothing moves and the key goes on to the parents,
  // as with any radio.
  if (target < 0 || target >= options_.size()) {
    event->ignore();
    return true;
  }
  KitRadio* from = options_.at(at);
  KitRadio* to = options_.at(target);
  // As radios do: the choice follows the focus only when the row had one
  // where the focus was.
  const bool choose = from->isChecked();
  to->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  if (choose) to->click();
  event->accept();
  return true;
}

}  // namespace zunaro
