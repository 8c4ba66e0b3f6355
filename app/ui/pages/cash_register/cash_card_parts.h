#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include "models/cash_register_cards.h"

class QLabel;
class QVBoxLayout;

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
