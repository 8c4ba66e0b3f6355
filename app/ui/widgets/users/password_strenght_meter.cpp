/*
 * Shows how strong a typed password is. setPassword() takes a fresh reading, reports its score to
 * the owner, and then updates the bar, the label and the checklist from it. The bar keeps no
 * state: it asks the meter for colour and fill when it paints, so the colour changes at once while
 * the fill slides along with shown_. The checklist wraps its entries itself, and the same
 * layoutFor() serves measuring and painting, so the height asked for matches the rows drawn.
 */
#include "widgets/users/password_strenght_meter.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

#include "widgets/kit/kit_painting.h"

namespace zunaro {

namespace {

constexpr int kMark = 16;
constexpr int kMarkGap = 4;
constexpr int kEntryGap = 8;
constexpr int kLineGap = 4;
constexpr double kEntryText = 13;
const QColor kMet = QColor::fromRgba(0xFF2E9D3A);
const QColor kUnmet = QColor::fromRgba(0xFFC42033);

}  // namespace

// The thin bar: a grey track with the fill in the current colour, framed
// by a 1-pixel border of that colour.
class PasswordStrenghtBar : public QWidget {
 public:
  explicit PasswordStrenghtBar(PasswordStrenghtMeter* meter) : QWidget(meter), meter_(meter) {
    setObjectName(QStringLiteral("passwordStrengthBar"));
    setFixedHeight(PasswordStrenghtMeter::kBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = meter_->color();
    // Inset by half a pixel so the 1-pixel border falls on whole pixels instead of blurring over
    // two. A height of 10 gives a box 9 high and a radius of 4.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(PasswordStrenghtMeterProvider::kGrey));
    p.drawRoundedRect(box, radius, radius);
    const double value = std::clamp(meter_->shownValue(), 0.0, 1.0);
    if (value > 0) {
      p.save();
      // The full-width shape is clipped instead of drawing a narrower one, so the fill keeps the
      // track's rounded left end even at small values. With a box 200 wide and a value of 0.25,
      // the first 50 pixels show.
      p.setClipRect(QRectF(box.left(), box.top(), box.width() * value, box.height()));
      p.setBrush(colour);
      p.drawRoundedRect(box, radius, radius);
      p.restore();
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 1));
    p.drawRoundedRect(box, radius, radius);
  }

 private:
  PasswordStrenghtMeter* meter_;
};

// The requirements wrapped in rows: 8 apart across, 4 between lines.
class PasswordStrenghtMeter::Checklist : public QWidget {
 public:
  explicit Checklist(QWidget* parent) : QWidget(parent), font_(KitPainting::font(kEntryText)) {
    setObjectName(QStringLiteral("passwordRequirements"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  // Only a change in the texts measures and lays out again; a requirement that is merely met or
  // missed needs just the repaint, so typing does not disturb the surrounding layout.
  void setEntries(const QList<PasswordRequirement>& entries) {
    bool textsChanged = entries.size() != entries_.size();
    for (qsizetype i = 0; !textsChanged && i < entries.size(); ++i) {
      textsChanged = entries[i].text != entries_[i].text;
    }
    entries_ = entries;
    if (textsChanged) {
      widths_.clear();
      const QFontMetrics metrics(font_);
      for (const PasswordRequirement& entry : entries_) {
        // An entry's width is mark, gap and text: a text 60 wide takes 16 + 4 + 60 = 80.
        widths_.append(kMark + kMarkGap + metrics.horizontalAdvance(entry.text));
      }
      fitHeight();
      updateGeometry();
    }
    update();
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return layoutFor(width, nullptr); }
  // The preferred size is everything on one line, without the gap after the last entry: widths 80
  // and 50 give 88 + 58 - 8 = 138. With no entries the sum would be -8, hence the floor at 0.
  QSize sizeHint() const override {
    int total = 0;
    for (int w : widths_) total += w + kEntryGap;
    return {std::max(0, total - kEntryGap), lineHeight()};
  }
  // Never narrower than the widest entry, as an entry cannot be broken over two rows.
  QSize minimumSizeHint() const override {
    return {widths_.isEmpty() ? 0 : *std::max_element(widths_.begin(), widths_.end()),
            lineHeight()};
  }

 protected:
  // The wrapped rows' height is the least it may get: a layout that gives
  // less (a dialog's, say) would cut the last row off.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // A new width can change the number of rows. The height needed depends on the width alone, so
    // the resize this may cause settles at once.
    fitHeight();
  }

  void paintEvent(QPaintEvent*) override {
    QList<QPoint> places;
    layoutFor(width(), &places);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font_);
    const int line = lineHeight();
    for (qsizetype i = 0; i < entries_.size() && i < places.size(); ++i) {
      const PasswordRequirement& entry = entries_[i];
      const QPoint at = places[i];
      const QColor tint = entry.met ? kMet : kUnmet;
      const QRectF mark(at.x(), at.y() + (line - kMark) / 2.0, kMark, kMark);
      paintMark(p, mark, entry.met, tint);
      p.setPen(QColor::fromRgba(0xFF232323));
      p.drawText(QRect(at.x() + kMark + kMarkGap, at.y(), widths_[i], line),
                 Qt::AlignLeft | Qt::AlignVCenter, entry.text);
    }
  }

 private:
  void fitHeight() {
    const int needed = layoutFor(width(), nullptr);
    // Before the first layout the width may be 0, which would put each entry on its own row and
    // ask for far too much height. The comparison avoids asking for a new layout when nothing
    // changed.
    if (width() > 0 && minimumHeight() != needed) setMinimumHeight(needed);
  }

  int lineHeight() const { return std::max(kMark, QFontMetrics(font_).height()); }

  // The strokes are fractions of the box, so the check and the cross scale with the mark size.
  static void paintMark(QPainter& p, const QRectF& box, bool met, const QColor& tint) {
    QPen pen(tint, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double x = box.left();
    const double y = box.top();
    const double s = box.width();
    if (met) {
      p.drawPolyline(QPolygonF{QPointF(x + s * 0.18, y + s * 0.52),
                               QPointF(x + s * 0.42, y + s * 0.76),
                               QPointF(x + s * 0.84, y + s * 0.26)});
    } else {
      p.drawLine(QPointF(x + s * 0.24, y + s * 0.24), QPointF(x + s * 0.76, y + s * 0.76));
      p.drawLine(QPointF(x + s * 0.76, y + s * 0.24), QPointF(x + s * 0.24, y + s * 0.76));
    }
  }

  // The entries' top-left corners for a width; answers the height used.
  int layoutFor(int width, QList<QPoint>* places) const {
    const int line = lineHeight();
    int x = 0;
    int y = 0;
    for (qsizetype i = 0; i < widths_.size(); ++i) {
      const int w = widths_[i];
      // Widths 80, 50 and 60 in a width of 150: the second ends at 88 + 50 = 138 and fits, the
      // third would end at 146 + 60 = 206 and starts a new row. The test for x > 0 keeps an entry
      // wider than the whole width from leaving an empty row above it.
      if (x > 0 && x + w > width) {
        x = 0;
        y += line + kLineGap;
      }
      if (places) places->append(QPoint(x, y));
      x += w + kEntryGap;
    }
    return widths_.isEmpty() ? 0 : y + line;
  }

  QFont font_;
  QList<PasswordRequirement> entries_;
  // Parallel to entries_, one measured width each; painting indexes both with the same i, so they
  // must change together.
  QList<int> widths_;
};

PasswordStrenghtMeter::PasswordStrenghtMeter(std::function<void(double)> onStrength,
                                             QWidget* parent)
    : QWidget(parent), onStrength_(std::move(onStrength)) {
  setObjectName(QStringLiteral("PasswordStrenghtMeter"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new PasswordStrenghtBar(this);
  column->addWidget(bar_);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("passwordStrengthLabel"));
  label_->setTextFormat(Qt::PlainText);
  label_->setFont(KitPainting::font(13, 500));
  label_->setContentsMargins(0, 5, 0, 0);
  label_->hide();
  column->addWidget(label_);
  column->addSpacing(8);
  checklist_ = new Checklist(this);
  column->addWidget(checklist_);

  animation_ = new QVariantAnimation(this);
  animation_->setDuration(kAnimationMs);
  animation_->setEasingCurve(QEasingCurve::InOutCubic);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    shown_ = value.toDouble();
    bar_->update();
  });
  // Starts from the reading of empty texts. This already calls onStrength, so the callback must
  // cope with running before the constructor has returned.
  setPassword(QString(), QString());
}

void PasswordStrenghtMeter::setPassword(const QString& password, const QString& confirmation) {
  // A new provider each time, so nothing from the previous texts carries over. It must be in place
  // before the callback, which may ask score() or color().
  reading_ = PasswordStrenghtMeterProvider();
  reading_.onChangeConfirmPassword(password, confirmation);
  if (onStrength_) onStrength_(reading_.score());

  const double target = reading_.score();
  // A running animation is dropped and the next one leaves from the fill now on screen: stopped at
  // 0.3 on its way to 0.5, with a new score of 0.75, it runs from 0.3 to 0.75 without a jump.
  animation_->stop();
  // qFuzzyCompare works relative to its arguments and is unreliable near 0, a usual value here, so
  // both sides are shifted by 1.
  if (!qFuzzyCompare(1.0 + shown_, 1.0 + target)) {
    animation_->setStartValue(shown_);
    animation_->setEndValue(target);
    animation_->start();
  }
  // Shows the new colour even when the score stayed the same and no animation runs.
  bar_->update();

  const bool showLabel = reading_.score() > 0;
  if (showLabel) {
    label_->setText(reading_.label());
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, reading_.color());
    label_->setPalette(palette);
  }
  label_->setVisible(showLabel);

  requirements_ = PasswordStrenghtMeterProvider::getPasswordRequirements(password);
  checklist_->setEntries(requirements_);
}

QString PasswordStrenghtMeter::labelText() const {
  // isHidden() tells whether the label itself was hidden, so the answer also holds while the
  // window around it is not yet shown; isVisible() would be false then.
  return label_->isHidden() ? QString() : label_->text();
}

bool PasswordStrenghtMeter::labelShown() const {
  return !label_->isHidden();
}

void PasswordStrenghtMeter::finishAnimation() {
  if (animation_->state() == QAbstractAnimation::Running) {
    animation_->setCurrentTime(animation_->duration());
    animation_->stop();
  }
  // Also sets the value directly, so the fill equals the score whether or not an animation was
  // running.
  shown_ = reading_.score();
  bar_->update();
}

}  // namespace zunaro
