#pragma once

#include <QColor>
#include <QString>

#include "models/cash_register_cards.h"

class QLabel;

namespace zunaro::cash_card_parts {

// The glyph drawn for a card icon.
QString glyph(cash_cards::Icon icon);
// An icon in a rounded square tinted with its colour.
QLabel* iconBadge(cash_cards::Icon icon, const QColor& color, int size = 34);
// A label in a colour, size and weight.
QLabel* text(const QString& value, double size, int weight = 400,
             const QColor& color = cash_cards::toneColor(cash_cards::Tone::Dark));
// Money as the cards show it.
QString money(double amount);

}  // namespace zunaro::cash_card_parts
