#pragma once

#include <QColor>
#include <QFrame>
#include <QMargins>
#include <QString>

#include <functional>
#include <utility>

#include "widgets/kit/error_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/list_pages.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zunaro {
class ErrorPage;
class SimpleSkeleton;
class ToolbarApp;
struct SimpleSkeletonOptions;
struct ToolbarAppOptions;
}  // namespace zunaro

namespace zunaro::page_parts {

// The pieces of the pale full screens and their dialogs: white cards, the
// pale page under its toolbar, the loading and error pages, scroll areas
// and the money field.

// A white card: `frame` named `name`, rounded and lightly outlined, with a
// column `spacing` apart inside `margins`.
QVBoxLayout* whiteCard(QFrame* frame, const QString& name, const QMargins& margins, int spacing);

// A dialog that a press outside leaves open; Esc runs its back action,
// which does what the content's close or cancel button does (so nothing
// while that button rests). Without one, Esc does nothing.
class BackKeyDialog : public KitDialog {
 public:
  explicit BackKeyDialog(QWidget* parent);
  void setOnBack(std::function<void()> onBack) { onBack_ = std::move(onBack); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void()> onBack_;
};

// Such a dialog over `window`, named `name`, its card between `minWidth`
// and `maxWidth` wide.
BackKeyDialog* backKeyDialog(QWidget* window, const QString& name, int minWidth, int maxWidth);
// The content's close: rejects the dialog while it is there.
std::function<void()> rejectDialog(KitDialog* dialog);
// Puts `content` (made in the card) edge to edge in the card, gives Esc
// `onBack` (the content's close or cancel) and shows the dialog.
void showBackKeyDialog(BackKeyDialog* dialog, QWidget* content, std::function<void()> onBack);

// The kit icon `name` in `color`, size × size.
QLabel* iconLabel(const QString& name, const QColor& color, int size, QWidget* parent = nullptr);

// The pale page of a full screen, its column (no margins) holding the
// toolbar made from `bar`.
struct PalePage {
  QVBoxLayout* column{};
  ToolbarApp* toolbar{};
};
PalePage palePage(QWidget* page, const ToolbarAppOptions& bar);

// The pages a screen shows while it loads and after a failed load: the
// list pages holding the skeleton and the error page, whose button runs
// `retry`.
struct LoadPages {
  ListPages* stack{};
  SimpleSkeleton* skeleton{};
  ErrorPage* error{};
  // Adds the page shown once loaded. It has no empty page: the loaded page
  // always has something to show, so it stands for both (and shownPage()
  // names it the empty page).
  void setLoaded(QWidget* page) const;
  // Adds the pages shown once loaded: `empty` when there is nothing to show
  // (showFor without rows), else `content`.
  void setLoaded(QWidget* empty, QWidget* content) const;
};
LoadPages loadPages(const SimpleSkeletonOptions& skeleton, std::function<void()> retry,
                    QWidget* parent = nullptr);
// The error page after a failed load, its button running `retry`.
ErrorPageOptions loadErrorOptions(std::function<void()> retry);

// A money field: digits read as cents in the company's currency, at most
// the mask's digits; the hint "placeholder_valor" with the currency symbol.
InputApp::Options moneyFieldOptions(TextEditingController* controller, FocusNode* focus);

// A frameless scroll area on the pale page (its viewport unpainted) that
// sizes its widget; `noHorizontal` keeps the horizontal bar hidden.
QScrollArea* paleScroll(QWidget* parent = nullptr, bool noHorizontal = false);

// A column at most `maxWidth` wide, centred in `scroll`, 20 from the sides
// and 30 from the top and the bottom, its items `spacing` apart: the
// single-message pages.
QVBoxLayout* centredColumn(QScrollArea* scroll, int maxWidth, int spacing);

}  // namespace zunaro::page_parts
