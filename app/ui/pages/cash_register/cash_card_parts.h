#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <functional>
#include <utility>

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

// A till dialog: the kit's dialog whose Esc does what the content's close
// or cancel button does, and that a press outside leaves open.
using TillDialog = page_parts::BackKeyDialog;

// A till dialog over `window`, named `name`, its card between `minWidth`
// and `maxWidth` wide.
inline TillDialog* tillDialog(QWidget* window, const QString& name, int minWidth, int maxWidth) {
  return page_parts::backKeyDialog(window, name, minWidth, maxWidth);
}
// The content's close: rejects the dialog while it is there.
inline std::function<void()> rejectTillDialog(KitDialog* dialog) {
  return page_parts::rejectDialog(dialog);
}
// Puts `content` (made in the card) edge to edge in the card, gives Esc
// `onBack` (the content's close or cancel) and shows the dialog.
inline void showTillDialog(TillDialog* dialog, QWidget* content, std::function<void()> onBack) {
  page_parts::showBackKeyDialog(dialog, content, std::move(onBack));
}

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
