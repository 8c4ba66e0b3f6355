/*
 * Builds a close-icon button that looks its callback up through a pointer at each press, so a
 * callback replaced later takes effect without a new button.
 */
#include "widgets/kit/field_clear_button.h"

#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {

// `onClear` must not be null and must outlive the button, as a press dereferences it; the function
// it points to may be empty, and the press then does nothing.
KitIconButton* fieldClearButton(double size, const QColor& color, int padding,
                                const std::function<void()>* onClear, QWidget* parent) {
  auto* button = new KitIconButton({.icon = KitPainting::icon(QStringLiteral("close")),
                                    .size = size,
                                    .color = color,
                                    .padding = padding,
                                    .tooltip = QString(),
                                    .onPressed =
                                        [onClear] {
                                          auto copied = *onClear;
                                          if (copied) copied();
                                        }},
                                   parent);
  button->setObjectName(QStringLiteral("clear"));
  return button;
}

}  // namespace zunaro
