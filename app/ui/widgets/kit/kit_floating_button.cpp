/*
 * Builds the two forms of the floating button by filling in the base button's options before the
 * base is constructed. The labelled form starts from the round form's options and replaces only
 * what differs, so a change to the shared fill, height or elevation reaches both. Placing is a
 * separate step, done against the parent's current size.
 */
#include "widgets/kit/kit_floating_button.h"

#include "widgets/kit/kit_painting.h"

namespace zunaro {

namespace {

ButtonApp::Options floatingOptions(std::function<void()> onPressed) {
  ButtonApp::Options options;
  options.onPressed = std::move(onPressed);
  options.width = KitFloatingButton::kSide;
  options.height = KitFloatingButton::kSide;
  // Half of 56 is 28, which turns the square into a circle.
  options.radius = KitFloatingButton::kSide / 2.0;
  options.themeFill = ButtonApp::Options::ThemeFill::primary;
  options.icon = KitPainting::icon(QStringLiteral("add"));
  options.iconSize = 28;
  options.elevation = 4;
  return options;
}

ButtonApp::Options labelledOptions(std::function<void()> onPressed,
                                   const KitFloatingButton::Labelled& labelled) {
  ButtonApp::Options options = floatingOptions(std::move(onPressed));
  // Dropping the fixed width leaves it to the content; the height of 56 and radius of 28 stay, so
  // the ends are half circles.
  options.width.reset();
  options.text = labelled.text;
  options.icon = KitPainting::icon(labelled.icon);
  options.iconSize = 24;
  options.padding = QMargins(22, 0, 20, 0);
  return options;
}

}  // namespace

KitFloatingButton::KitFloatingButton(std::function<void()> onPressed, const Labelled& labelled,
                                     QWidget* parent)
    : ButtonApp(labelledOptions(std::move(onPressed), labelled), parent) {
  setToolTip(labelled.text);
  setAccessibleName(labelled.text);
}

KitFloatingButton::KitFloatingButton(std::function<void()> onPressed, const QString& tooltip,
                                     QWidget* parent, const QString& text)
    : ButtonApp(floatingOptions(std::move(onPressed)), parent) {
  setToolTip(tooltip);
  // A screen that names its button "+" gets the same symbol as the others;
  // the name stays the button's text for the keyboard and screen readers.
  if (!text.isEmpty()) {
    setText(text);
    setAccessibleName(text);
  }
}

// In an 800 by 600 parent, a 56 wide button with margins of 28 lands at (716, 516). Nothing here
// follows later size changes, so call it again after the parent or the button is resized. Without
// a parent it does nothing.
void KitFloatingButton::place(int right, int bottom) {
  QWidget* host = parentWidget();
  if (host == nullptr) return;
  move(host->width() - width() - right, host->height() - height() - bottom);
  raise();
}

}  // namespace zunaro
