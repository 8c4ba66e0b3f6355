#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace testing_support {

// Whether a text holds a character that stands in for an icon: pictographs
// and symbols (✎ ✖ ▦ ▣ ▭ ⚠ ✓ 🛒 🍕 …), the currency sign ¤, the vertical
// ellipsis ⋮ and the single angle quote › used as an arrow.
inline bool holdsGlyphIcon(const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    if (c == 0x00A4 || c == 0x22EE || c == 0x203A) return true;
    if (QChar::category(c) == QChar::Symbol_Other) return true;
  }
  return false;
}

// The texts of the labels, buttons and actions under `root` that use a
// character as an icon.
inline QStringList glyphIconTexts(const QWidget& root) {
  QStringList found;
  for (const QLabel* label : root.findChildren<QLabel*>()) {
    if (holdsGlyphIcon(label->text())) found << label->text();
  }
  for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
    if (holdsGlyphIcon(button->text())) found << button->text();
  }
  for (const QAction* action : root.findChildren<QAction*>()) {
    if (holdsGlyphIcon(action->text())) found << action->text();
  }
  return found;
}

}  // namespace testing_support
