/*
 * Shows a prepaid balance in a bordered card whose colour follows the amount. The constructor and
 * setBalance() both end in restyle(), which renews the icon, the amount and its colour and asks
 * for a repaint, where the border takes the same accent. The amount label fits its own font to its
 * width, on a new text and on each resize, while the card's height stays put.
 */
#include "widgets/clients/prepaid_balance_card.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

const QColor kBalanceGreen = QColor::fromRgba(0xFF2E7D32);
const QColor kBalanceGrey = QColor::fromRgba(0xFF8A8A8A);
constexpr int kAmountPixels = 28;
constexpr int kSmallestAmountPixels = 6;

// A 14 px line in the card's dark grey, wrapped.
QLabel* cardText(const QString& content, int weight, QWidget* parent) {
  auto* label = new QLabel(content, parent);
  // Plain text shows a client name that contains markup as it was typed.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPixelSize(14);
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, form_parts::kDarkGrey);
  label->setPalette(palette);
  return label;
}

}  // namespace

// One line of bold text that takes its largest size up to its own and
// shrinks until it fits the width it is given, instead of being cut.
class PrepaidBalanceCard::FittedAmount : public QLabel {
 public:
  explicit FittedAmount(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    QFont bold = font();
    bold.setPixelSize(kAmountPixels);
    bold.setWeight(QFont::Bold);
    setFont(bold);
    // Any width will do: the text shrinks into it; the height stays that of
    // the full size, so the card keeps its shape.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(QFontMetrics(bold).height());
  }

  // The text must be set first, since fit() measures the label's current text.
  void setAmount(const QString& text) {
    setText(text);
    fit();
  }

  // Measured at the full size and not at the fitted one, so the hint does not shrink along with
  // the text.
  QSize sizeHint() const override {
    QFont full = font();
    full.setPixelSize(kAmountPixels);
    const QFontMetrics metrics(full);
    return {metrics.horizontalAdvance(text()) + 2, metrics.height()};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    fit();
  }

 private:
  // Starts from the full size each time, so the text grows back when the room does. A text 140 px
  // wide at 28 in a room of 100 ends near 20, as 140 * 20 / 28 = 100. It stops at the smallest
  // size even if the text is still too wide.
  void fit() {
    QFont fitted = font();
    const int room = contentsRect().width();
    int pixels = kAmountPixels;
    fitted.setPixelSize(pixels);
    while (pixels > kSmallestAmountPixels &&
           QFontMetrics(fitted).horizontalAdvance(text()) > room) {
      fitted.setPixelSize(--pixels);
    }
    // Setting the font makes the label lay itself out again, so it is done only when the size
    // changes.
    if (font().pixelSize() != pixels) setFont(fitted);
  }
};

// The limit is half a cent and not zero, so what is left over from floating-point sums stays grey:
// 0.1 + 0.2 - 0.3 is slightly above 0 but counts as no balance.
QColor PrepaidBalanceCard::accentFor(double balance) {
  return balance >= 0.005 ? kBalanceGreen : kBalanceGrey;
}

PrepaidBalanceCard::PrepaidBalanceCard(double balance, const std::optional<QString>& clientName,
                                       QWidget* parent)
    : QFrame(parent), balance_(balance) {
  setObjectName(QStringLiteral("prepaidBalanceCard"));
  auto* row = new QHBoxLayout(this);
  // Inside the 2 px border painted around.
  row->setContentsMargins(20, 18, 20, 18);
  row->setSpacing(14);
  icon_ = new QLabel(this);
  row->addWidget(icon_, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(cardText(Translations::tr(QStringLiteral("saldo_pre_pago")), 500, this));
  amount_ = new FittedAmount(this);
  amount_->setObjectName(QStringLiteral("prepaidBalanceAmount"));
  column->addWidget(amount_);
  // The name is fixed here; setBalance() leaves it as it is.
  if (clientName && !clientName->isEmpty()) {
    column->addWidget(cardText(*clientName, 400, this));
  }
  row->addLayout(column, 1);
  // Comes last because it writes to the icon and the amount made above.
  restyle();
}

void PrepaidBalanceCard::setBalance(double balance) {
  balance_ = balance;
  restyle();
}

QLabel* PrepaidBalanceCard::amountLabel() const {
  return amount_;
}

QColor PrepaidBalanceCard::accent() const {
  return accentFor(balance_);
}

void PrepaidBalanceCard::restyle() {
  const QColor colour = accent();
  icon_->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("wallet")), 30, colour,
                                       devicePixelRatioF()));
  amount_->setAmount(CurrencyInputMask::formatDouble(balance_));
  // Colour only: the size is the fitted one.
  QPalette palette = amount_->palette();
  palette.setColor(QPalette::WindowText, colour);
  amount_->setPalette(palette);
  // The border reads the accent as it is painted, so it needs a repaint to follow the new balance.
  update();
}

void PrepaidBalanceCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(accent(), 2));
  painter.setBrush(Qt::white);
  // The pen is 2 px wide and centred on its path; 1 px in on each side keeps the whole stroke
  // inside the card.
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 13, 13);
}

}  // namespace zunaro
