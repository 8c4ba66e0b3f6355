#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include "models/cash_register_cards.h"
#include "widgets/kit/page_parts.h"

class QLabel;
class QVBoxLayout;

namespace zunaro::cash_card_parts {

// The till's screens build on the kit's page parts; what follows is the
// till's own: its card icons, texts, money and section cards.
using page_parts::centredColumn;
using page_parts::iconLabel;
using page_parts::loadErrorOptions;
using page_parts::LoadPages;
using page_parts::loadPages;
using page_parts::moneyFieldOptions;
using page_parts::PalePage;
using page_parts::palePage;
using page_parts::paleScroll;
using page_parts::whiteCard;

// The kit icon drawn for a card icon.
QString iconName(cash_cards::Icon icon);
// An icon in a rounded square tinted with its colour.
QLabel* iconBadge(cash_cards::Icon icon, const QColor& color, int size = 34);
// A label in a colour, size and weight.
QLabel* text(const QString& value, double size, int weight = 400,
             const QColor& color = cash_cards::toneColor(cash_cards::Tone::Dark));
// Money as the cards show it.
QString money(double amount);

// A white rounded frame with an icon and a title above its content (added
// to content()): the sections of the opening and closing forms.
class SectionCard : public QFrame {
 public:
  SectionCard(cash_cards::Icon icon, const QString& title, QWidget* parent = nullptr);
  QVBoxLayout* content() const { return content_; }

 private:
  QVBoxLayout* content_{nullptr};
};

}  // namespace zunaro::cash_card_parts
