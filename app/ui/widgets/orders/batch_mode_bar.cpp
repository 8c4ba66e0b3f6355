/*
 * Builds a bar that stays in place at zero height until marking starts, with a cancel action on
 * the left, the number marked in the middle and two actions for the marked orders on the right.
 * After construction setState() drives it: each call refreshes the count and the buttons, but
 * height and opacity are animated only when the mode changes. Clicks go straight to the callbacks
 * given at construction; the bar does not change its own state on a click.
 */
#include "widgets/orders/batch_mode_bar.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>

#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

// A text button with its icon in one colour; grey and inert when disabled.
class BatchBarAction : public QAbstractButton {
 public:
  BatchBarAction(const QString& text, const QString& icon, QColor colour, QWidget* parent)
      : QAbstractButton(parent), icon_(KitPainting::icon(icon)), colour_(std::move(colour)) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(36);
  }

  // The 24 is 12 px of padding on each side, beside a 20 px icon and an 8 px gap: a caption 80 px
  // wide asks for 132. paintEvent() uses the same figures and font, so they must change together
  // or the text may be cut.
  QSize sizeHint() const override {
    const QFontMetrics metrics(KitPainting::font(14, 600));
    return {metrics.horizontalAdvance(text()) + 20 + 8 + 24, 36};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = isEnabled() ? colour_ : QColor(0xB0, 0xB4, 0xBB);
    if (isEnabled() && (underMouse() || isDown())) {
      QColor hover = colour;
      hover.setAlphaF(isDown() ? 0.16 : 0.09);
      painter.setPen(Qt::NoPen);
      painter.setBrush(hover);
      painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    const double glyph = 20;
    painter.drawPixmap(QPointF(12, (height() - glyph) / 2),
                       KitPainting::tinted(icon_, glyph, colour, devicePixelRatioF()));
    painter.setPen(colour);
    painter.setFont(KitPainting::font(14, 600));
    painter.drawText(QRectF(12 + glyph + 8, 0, width() - glyph - 28, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
  }
  // The hover wash depends on underMouse(), so entering and leaving must ask for a repaint.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  QIcon icon_;
  QColor colour_;
};

}  // namespace

BatchModeBar::BatchModeBar(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("batchModeBar"));
  // A QWidget subclass needs this attribute to paint its stylesheet background. The tint is
  // written as HexArgb below because the plain form of name() drops the alpha.
  setAttribute(Qt::WA_StyledBackground, true);
  const KitTheme& theme = KitTheme::current();
  QColor tint = theme.error;
  tint.setAlphaF(0.15);
  setStyleSheet(QStringLiteral("#batchModeBar { background: %1; border: 1px solid %2; "
                               "border-radius: 10px; }")
                    .arg(tint.name(QColor::HexArgb), theme.error.name()));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 8, 6);
  row->setSpacing(6);
  auto* cancel = new BatchBarAction(Translations::tr(QStringLiteral("cancelar_selecao")),
                                    QStringLiteral("close"), QColor(0x23, 0x23, 0x23), this);
  cancel->setObjectName(QStringLiteral("cancelar_selecao"));
  connect(cancel, &QAbstractButton::clicked, this, [this] {
    if (actions_.onCancel) actions_.onCancel();
  });
  row->addWidget(cancel);
  row->addStretch(1);
  countLabel_ = new QLabel(this);
  countLabel_->setObjectName(QStringLiteral("selectedCount"));
  countLabel_->setStyleSheet(
      QStringLiteral("font-size: 11pt; font-weight: 600; color: #232323; background: "
                     "transparent; border: none;"));
  row->addWidget(countLabel_);
  row->addStretch(1);
  auto* close = new BatchBarAction(Translations::tr(QStringLiteral("fechar_selecionados")),
                                   QStringLiteral("payment"), theme.primary, this);
  close->setObjectName(QStringLiteral("fechar_selecionados"));
  connect(close, &QAbstractButton::clicked, this, [this] {
    if (actions_.onClose) actions_.onClose();
  });
  row->addWidget(close);
  auto* remove = new BatchBarAction(Translations::tr(QStringLiteral("excluir")),
                                    QStringLiteral("delete"), theme.error, this);
  remove->setObjectName(QStringLiteral("excluir"));
  connect(remove, &QAbstractButton::clicked, this, [this] {
    if (actions_.onDelete) actions_.onDelete();
  });
  row->addWidget(remove);
  closeButton_ = close;
  deleteButton_ = remove;

  opacity_ = new QGraphicsOpacityEffect(this);
  opacity_->setOpacity(0);
  setGraphicsEffect(opacity_);
  slide_ = new QPropertyAnimation(this, "maximumHeight", this);
  slide_->setDuration(250);
  slide_->setEasingCurve(QEasingCurve::InOutCubic);
  fade_ = new QPropertyAnimation(opacity_, "opacity", this);
  fade_->setDuration(200);
  // The closed look is set by hand here, since setState(false, 0) finds the mode unchanged and
  // returns before the animations; it still sets the count text and disables both actions.
  setMaximumHeight(0);
  setState(false, 0);
}

QString BatchModeBar::countText() const {
  return QString::number(count_) + u' ' + Translations::tr(QStringLiteral("selecionados"));
}

void BatchModeBar::setState(bool selecting, int selectedCount) {
  count_ = selectedCount;
  countLabel_->setText(countText());
  closeButton_->setEnabled(selectedCount > 0);
  deleteButton_->setEnabled(selectedCount > 0);
  // Marking one more order within batch mode ends here, so the bar does not animate again.
  if (selecting == selecting_) return;
  selecting_ = selecting;
  // Both animations restart from the present values, so a change of mode halfway does not jump:
  // closing while the bar's limit is 30 px runs from 30 to 0, not from 52.
  slide_->stop();
  fade_->stop();
  slide_->setStartValue(maximumHeight());
  slide_->setEndValue(selecting ? kBarHeight : 0);
  fade_->setStartValue(opacity_->opacity());
  fade_->setEndValue(selecting ? 1.0 : 0.0);
  slide_->start();
  fade_->start();
}

}  // namespace zunaro
