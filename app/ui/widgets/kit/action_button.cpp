/*
 * Builds a fixed-size button whose fill is settled first, because the colour of caption and icon
 * is computed from it. The colours are worked out once, at construction.
 */
#include "widgets/kit/action_button.h"

#include "utils/app_colors.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon_text.h"
#include "widgets/kit/kit_theme.h"

#include <QHBoxLayout>

namespace zunaro {

ActionButton::ActionButton(Options options, QWidget* parent) : QWidget(parent) {
  const KitTheme& theme = KitTheme::current();
  // An explicit colour wins; the theme's secondary colour serves only when its tertiary one is
  // invalid.
  const QColor fill =
      options.color.value_or(theme.tertiary.isValid() ? theme.tertiary : theme.secondary);
  contentColor_ = AppColors::getContrastingTextColor(fill);

  KitIconText::Options row;
  row.text = options.text;
  row.style.color = contentColor_;
  row.style.size = 13;
  row.icon = options.icon;
  row.iconSize = 18;
  row.gap = 10;
  row.paddingLeft = 10;
  row.paddingRight = 10;

  ButtonApp::Options button;
  // Only the callback is moved out of options; the tooltip and margin are still read further down.
  button.onPressed = std::move(options.onPressed);
  button.text = options.text;
  button.radius = 7;
  button.color = fill;
  button.height = 30;
  button.child = new KitIconText(row);
  button_ = new ButtonApp(std::move(button), this);
  button_->setToolTip(options.tooltip);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(options.margin, 0, options.margin, 0);
  layout->addWidget(button_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace zunaro
