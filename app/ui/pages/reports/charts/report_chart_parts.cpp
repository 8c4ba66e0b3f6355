/*
 * Builds the shared pieces of the chart reports: a pair of cards that switches between side by
 * side and stacked, a section card, a labelled switch row, a field label and a rounded fill. The
 * pair holds one box layout for its whole life and only turns and refills it when its state
 * changes. It does not watch its own width; something else has to call setBeside, and
 * followReportWidth can supply the widths for that.
 */
#include "pages/reports/charts/report_chart_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "widgets/kit/card_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/top_card.h"

namespace zunaro {

namespace {

// Calls back with the watched widget's width after each resize.
class ReportWidthWatcher : public QObject {
 public:
  // Being a child of the watched widget, the watcher is destroyed with it, so nobody has to keep
  // or delete the pointer.
  ReportWidthWatcher(QWidget* watched, std::function<void(int)> onWidth)
      : QObject(watched), onWidth_(std::move(onWidth)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // A widget already has its new geometry when the resize event arrives, so width() is the new
    // width here.
    if (event->type() == QEvent::Resize) onWidth_(static_cast<QWidget*>(object)->width());
    // Returning false lets the event go on to the widget, which still has to handle its own
    // resize.
    return false;
  }

 private:
  std::function<void(int)> onWidth_;
};

}  // namespace

ReportCardPair::ReportCardPair(QWidget* left, QWidget* right, bool stackRightFirst,
                               int besideSpacing, int stackedSpacing, QWidget* parent)
    : QWidget(parent),
      left_(left),
      right_(right),
      stackRightFirst_(stackRightFirst),
      besideSpacing_(besideSpacing),
      stackedSpacing_(stackedSpacing) {
  left_->setParent(this);
  right_->setParent(this);
  layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // Called directly because beside_ starts as false and setBeside(false) would return without
  // placing the cards.
  arrange();
}

void ReportCardPair::setBeside(bool beside) {
  if (beside == beside_) return;
  beside_ = beside;
  arrange();
}

void ReportCardPair::arrange() {
  // Taking both cards out first lets the order change; removeWidget does not delete them, and on
  // the first call there is nothing to remove.
  layout_->removeWidget(left_);
  layout_->removeWidget(right_);
  if (beside_) {
    layout_->setDirection(QBoxLayout::LeftToRight);
    layout_->setSpacing(besideSpacing_);
    // Equal halves whatever the cards ask for.
    left_->setSizePolicy(QSizePolicy::Ignored, left_->sizePolicy().verticalPolicy());
    right_->setSizePolicy(QSizePolicy::Ignored, right_->sizePolicy().verticalPolicy());
    layout_->addWidget(left_, 1, Qt::AlignTop);
    layout_->addWidget(right_, 1, Qt::AlignTop);
  } else {
    layout_->setDirection(QBoxLayout::TopToBottom);
    layout_->setSpacing(stackedSpacing_);
    // Undoes the Ignored width of the side by side state; the vertical policy is kept as the card
    // set it.
    left_->setSizePolicy(QSizePolicy::Preferred, left_->sizePolicy().verticalPolicy());
    right_->setSizePolicy(QSizePolicy::Preferred, right_->sizePolicy().verticalPolicy());
    layout_->addWidget(stackRightFirst_ ? right_ : left_);
    layout_->addWidget(stackRightFirst_ ? left_ : right_);
  }
}

void followReportWidth(QWidget* watched, std::function<void(int width)> onWidth) {
  // The first call has to come before the move below, which leaves onWidth unusable. It also means
  // the callback runs before this function returns, so whatever it uses must already exist.
  onWidth(watched->width());
  new ReportWidthWatcher(watched, std::move(onWidth));
}

// The header spans the full width, while the body sits in an inner layout 12 pixels in from each
// side. The card is returned without a parent, so the caller has to place it.
QWidget* reportSectionCard(const QString& iconName, const QString& title, QWidget* body,
                           const QString& helpTitle, const QString& helpText) {
  auto* face = new QWidget;
  auto* column = new QVBoxLayout(face);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(10);
  TopCard::Options header;
  header.icon = KitPainting::icon(iconName);
  header.title = title;
  header.helpTitle = helpTitle;
  header.helpText = helpText;
  column->addWidget(new TopCard(header, face));
  auto* inner = new QVBoxLayout;
  inner->setContentsMargins(12, 0, 12, 0);
  inner->addWidget(body);
  column->addLayout(inner);
  return new CardApp(face);
}

SwitchApp* reportSwitchRow(QWidget* parent, QBoxLayout* into, const QString& label,
                           const QString& description, bool value,
                           std::function<void(bool)> onChanged) {
  into->addWidget(new KitText(
      label, {.style = {.color = KitTheme::current().onSurface, .size = 15, .weight = 700}},
      parent));
  auto* row = new SwitchApp(
      {.label = description, .value = value, .onChanged = std::move(onChanged)}, parent);
  into->addWidget(row);
  return row;
}

void fillReportRoundedRect(QPainter& painter, const QRectF& rect, const QColor& fill,
                           double radius) {
  // The hint, pen and brush stay set on the painter afterwards, so a caller that goes on drawing
  // must choose its own.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(rect, radius, radius);
}

KitText* reportFieldLabel(const QString& text, QWidget* parent) {
  return new KitText(
      text, {.style = {.color = KitTheme::current().onSurface, .size = 14, .weight = 600}}, parent);
}

}  // namespace zunaro
