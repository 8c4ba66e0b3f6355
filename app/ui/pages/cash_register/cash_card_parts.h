#pragma once

#include <QColor>
#include <QFrame>
#include <QMargins>
#include <QString>

#include <functional>
#include <utility>

#include "models/cash_register_cards.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zunaro {
class ErrorPage;
class SimpleSkeleton;
class ToolbarApp;
struct SimpleSkeletonOptions;
struct ToolbarAppOptions;
}  // namespace zunaro

namespace zunaro::cash_card_parts {

// The till's white card: `frame` named `name`, rounded and lightly
// outlined, with a column `spacing` apart inside `margins`.
QVBoxLayout* whiteCard(QFrame* frame, const QString& name, const QMargins& margins, int spacing);
// A till dialog: a press outside it is ignored; Esc runs its back action,
// which does what the content's close or cancel button does (so nothing
// while that button rests). Without one, Esc does nothing.
class TillDialog : public KitDialog {
 public:
  explicit TillDialog(QWidget* parent);
  void setOnBack(std::function<void()> onBack) { onBack_ = std::move(onBack); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void()> onBack_;
};

// A till dialog over `window`, named `name`, its card between `minWidth`
// and `maxWidth` wide.
TillDialog* tillDialog(QWidget* window, const QString& name, int minWidth, int maxWidth);
// The content's close: rejects the dialog while it is there.
std::function<void()> rejectTillDialog(KitDialog* dialog);
// Puts `content` (made in the card) edge to edge in the card, gives Esc
// `onBack` (the content's close or cancel) and shows the dialog.
void showTillDialog(TillDialog* dialog, QWidget* content, std::function<void()> onBack);
// The kit icon drawn for a card icon.
QString iconName(cash_cards::Icon icon);
// The kit icon `name` in `color`, size × size.
QLabel* iconLabel(const QString& name, const QColor& color, int size, QWidget* parent = nullptr);
// An icon in a rounded square tinted with its colour.
QLabel* iconBadge(cash_cards::Icon icon, const QColor& color, int size = 34);
// A label in a colour, size and weight.
QLabel* text(const QString& value, double size, int weight = 400,
             const QColor& color = cash_cards::toneColor(cash_cards::Tone::Dark));
// Money as the cards show it.
QString money(double amount);

// The pale page of a full till screen, its column (no margins) holding
// the toolbar made from `bar`.
struct PalePage {
  QVBoxLayout* column{};
  ToolbarApp* toolbar{};
};
PalePage palePage(QWidget* page, const ToolbarAppOptions& bar);

// The pages a till screen shows while it loads and after a failed load: a
// stack holding the skeleton and the error page, whose button runs `retry`.
struct LoadPages {
  QStackedWidget* stack{};
  SimpleSkeleton* skeleton{};
  ErrorPage* error{};
};
LoadPages loadPages(const SimpleSkeletonOptions& skeleton, std::function<void()> retry,
                    QWidget* parent = nullptr);
// The till screens' error page after a failed load, its button running
// `retry`.
ErrorPageOptions loadErrorOptions(std::function<void()> retry);

// The money field of the till forms: digits read as cents in the
// company's currency, at most the mask's digits; the hint
// "placeholder_valor" with the currency symbol.
InputApp::Options moneyFieldOptions(TextEditingController* controller, FocusNode* focus);

// A frameless scroll area on the pale page (its viewport unpainted) that
// sizes its widget; `noHorizontal` keeps the horizontal bar hidden.
QScrollArea* paleScroll(QWidget* parent = nullptr, bool noHorizontal = false);

// A column at most `maxWidth` wide, centred in `scroll`, 20 from the sides
// and 30 from the top and the bottom, its items `spacing` apart: the
// single-message pages (no open register, the closing result).
QVBoxLayout* centredColumn(QScrollArea* scroll, int maxWidth, int spacing);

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
