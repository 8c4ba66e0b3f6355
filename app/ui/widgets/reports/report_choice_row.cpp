#include "widgets/reports/report_choice_row.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_radio.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

namespace {

constexpr int kChoiceSpacing = 8;
constexpr int kChoiceHeight = 38;

}  // namespace

ReportChoiceOption::ReportChoiceOption(QString label, QWidget* parent)
    : Pressable<>(parent), label_(std::move(label)) {
  setCursor(Qt::PointingHandCursor);
}

void ReportChoiceOption::setChosen(bool chosen) {
  if (chosen_ == chosen) return;
  chosen_ = chosen;
  update();
}

QSize ReportChoiceOption::sizeHint() const {
  const QFontMetrics metrics(KitPainting::font(14, 700));
  return {12 + 18 + 8 + metrics.horizontalAdvance(label_) + 14, kChoiceHeight};
}

void ReportChoiceOption::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  const QColor accent = theme.primary;
  QColor border = chosen_ ? accent : QColor(0, 0, 0, 40);
  painter.setPen(QPen(border, chosen_ ? 1.6 : 1));
  QColor fill = chosen_ ? accent : theme.surface;
  if (chosen_) fill.setAlpha(20);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
  KitRadio::paintMark(painter, QRectF(12, (height() - 18) / 2.0, 18, 18), chosen_, accent,
                      theme.hint);
  painter.setPen(theme.onSurface);
  painter.setFont(KitPainting::font(14, chosen_ ? 700 : 400));
  painter.drawText(QRectF(38, 0, width() - 38, height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
}

ReportChoiceRow::ReportChoiceRow(const QStringList& labels, std::function<void(int)> onChosen,
                                 QWidget* parent)
    : QWidget(parent), onChosen_(std::move(onChosen)) {
  for (int i = 0; i < labels.size(); ++i) {
    auto* option = new ReportChoiceOption(labels.at(i), this);
    connect(option, &ReportChoiceOption::tapped, this, [this, i] {
      if (onChosen_) onChosen_(i);
    });
    options_ << option;
  }
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ReportChoiceRow::setChosen(int index) {
  for (int i = 0; i < options_.size(); ++i) options_.at(i)->setChosen(i == index);
}

int ReportChoiceRow::chosen() const {
  for (int i = 0; i < options_.size(); ++i) {
    if (options_.at(i)->isChosen()) return i;
  }
  return -1;
}

int ReportChoiceRow::arrange(int width, bool apply) const {
  int x = 0;
  int y = 0;
  for (ReportChoiceOption* option : options_) {
    const QSize hint = option->sizeHint();
    if (x > 0 && x + hint.width() > width) {
      x = 0;
      y += kChoiceHeight + kChoiceSpacing;
    }
    if (apply) option->setGeometry(x, y, std::min(hint.width(), std::max(width, 1)), hint.height());
    x += hint.width() + kChoiceSpacing;
  }
  return options_.isEmpty() ? 0 : y + kChoiceHeight;
}

int ReportChoiceRow::heightForWidth(int width) const {
  return arrange(width, false);
}

QSize ReportChoiceRow::sizeHint() const {
  int width = 0;
  for (ReportChoiceOption* option : options_) width += option->sizeHint().width() + kChoiceSpacing;
  return {width, kChoiceHeight};
}

QSize ReportChoiceRow::minimumSizeHint() const {
  int widest = 0;
  for (ReportChoiceOption* option : options_) {
    widest = std::max(widest, option->sizeHint().width());
  }
  return {widest, kChoiceHeight};
}

void ReportChoiceRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(width(), true);
}

}  // namespace zunaro
