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
// A thin line across.
QFrame* divider();
// Money as the cards show it.
QString money(double amount);

// `_SectionCard`: a white rounded frame with an icon and a title above its
// content (added to content()).
class SectionCard : public QFrame {
 public:
  SectionCard(cash_cards::Icon icon, const QString& title, QWidget* parent = nullptr);
  QVBoxLayout* content() const { return content_; }

 private:
  QVBoxLayout* content_{nullptr};
};

// `_MovementRow`: the icon in a tinted square, the label and the amount
// right-aligned in bold.
QWidget* movementRow(const cash_cards::Row& row);

}  // namespace zunaro::cash_card_parts
