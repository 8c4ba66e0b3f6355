/*
 * Builds the small widgets and texts that the till's cards and forms share: an icon badge, a
 * styled label, a formatted amount and a titled section frame. An icon enum value becomes a kit
 * icon name, which the badge turns into a tinted pixmap. The section frame puts such a badge
 * beside a heading and leaves an empty column below them for the caller. Nothing here keeps state
 * between calls, and the labels come back without a parent, so the layout that receives them has
 * to adopt them.
 */
#include "pages/cash_register/cash_card_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro::cash_card_parts {

using cash_cards::Icon;
using cash_cards::Tone;
using cash_cards::toneColor;

// Two card icons may share a drawing, as Payments and Receipt do, so the name can't be mapped back
// to one enum value.
QString iconName(Icon icon) {
  switch (icon) {
    case Icon::Wallet:
      return QStringLiteral("wallet");
    case Icon::Money:
      return QStringLiteral("payments");
    case Icon::Bank:
      return QStringLiteral("account_balance");
    case Icon::Payments:
      return QStringLiteral("receipt");
    case Icon::TrendUp:
      return QStringLiteral("trending_up");
    case Icon::TrendDown:
      return QStringLiteral("trending_down");
    case Icon::ArrowIn:
      return QStringLiteral("south");
    case Icon::ArrowOut:
      return QStringLiteral("north");
    case Icon::Credit:
      return QStringLiteral("money_off");
    case Icon::Prepaid:
      return QStringLiteral("prepaid");
    case Icon::PrepaidReturn:
      return QStringLiteral("undo");
    case Icon::Globe:
      return QStringLiteral("language");
    case Icon::Card:
      return QStringLiteral("payment");
    case Icon::Receipt:
      return QStringLiteral("receipt");
    case Icon::Box:
      return QStringLiteral("inventory");
    case Icon::CheckCircle:
      return QStringLiteral("check_circle");
  }
  // Reached by a value that no case names: the result is then an empty name.
  return {};
}

QLabel* iconBadge(Icon icon, const QColor& color, int size) {
  auto* badge = new QLabel;
  badge->setObjectName(QStringLiteral("iconBadge"));
  badge->setProperty("kitIcon", iconName(icon));
  badge->setAlignment(Qt::AlignCenter);
  badge->setFixedSize(size, size);
  // Only the background copy is made translucent; the symbol keeps the full colour. HexArgb is
  // needed below because the plain colour name would drop the alpha.
  QColor tint = color;
  tint.setAlphaF(0.14);
  // The corner is an integer quarter of the side: 34 gives 8 px and 28 gives 7 px.
  badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }")
                           .arg(tint.name(QColor::HexArgb))
                           .arg(size / 4));
  // The symbol takes about 60 % of the square, as the glyphs did.
  badge->setPixmap(KitPainting::tinted(KitPainting::icon(iconName(icon)), std::round(size * 0.6),
                                       color, badge->devicePixelRatioF()));
  return badge;
}

QLabel* text(const QString& value, double size, int weight, const QColor& color) {
  auto* label = new QLabel(value);
  // The colour is written without its alpha, so a translucent colour would show opaque here.
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: %3; }")
                           .arg(color.name())
                           .arg(size)
                           .arg(weight));
  return label;
}

QString money(double amount) {
  return CurrencyInputMask::formatDouble(amount);
}

SectionCard::SectionCard(cash_cards::Icon icon, const QString& title, QWidget* parent)
    : QFrame(parent) {
  QVBoxLayout* column =
      whiteCard(this, QStringLiteral("_SectionCard"), QMargins(18, 16, 18, 16), 12);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(iconBadge(icon, cash_cards::toneColor(cash_cards::Tone::Dark), 28));
  QLabel* heading = text(title, 15, 700);
  heading->setObjectName(QStringLiteral("sectionTitle"));
  head->addWidget(heading, 1);
  column->addLayout(head);
  // The caller's column sits inside the card's own, so the 12 px gap separates heading and content
  // while rows added to content() touch unless the caller spaces them.
  content_ = new QVBoxLayout;
  content_->setSpacing(0);
  column->addLayout(content_);
}

}  // namespace zunaro::cash_card_parts
