/*
 * Builds the whole row once, in the constructor: a tinted icon at the top left and a text that
 * takes the remaining width.
 */
#include "widgets/kit/text_with_icon.h"

#include "widgets/kit/kit_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zunaro {

TextWithIcon::TextWithIcon(Options options, QWidget* parent) : QWidget(parent) {
  // Returns before any layout or child exists, so spaceBelow and the icon take no room either.
  if (options.text.isEmpty()) {
    setFixedSize(0, 0);
    return;
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, options.spaceBelow);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("icon"));
  // The icon scales with the text: 1.2 times its size, so 19.2 for the default 16.
  icon->setPixmap(KitPainting::tinted(options.icon, options.style.size * 1.2,
                                      options.iconColor.value_or(options.style.color),
                                      devicePixelRatioF()));
  row->addWidget(icon, 0, Qt::AlignTop);
  KitText::Options textOptions;
  textOptions.style = options.style;
  row->addWidget(new KitText(options.text, textOptions, this), 1);
  column->addLayout(row);
}

}  // namespace zunaro
