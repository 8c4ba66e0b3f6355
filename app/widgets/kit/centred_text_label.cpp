/*
 * Builds a ready-made QLabel whose parent owns it; with a null parent the caller does.
 */
#include "widgets/kit/centred_text_label.h"

#include <QLabel>

namespace zunaro::kit {

QLabel* centredTextLabel(const QString& text, const QString& objectName, const QFont& font,
                         const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(objectName);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  // Starts from the label's own palette, so the roles other than WindowText keep their values.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace zunaro::kit
