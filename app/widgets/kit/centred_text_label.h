#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace zunaro::kit {

// A centred, word-wrapped plain-text label in one font and colour: the title
// and message lines of the state pages.
QLabel* centredTextLabel(const QString& text, const QString& objectName, const QFont& font,
                         const QColor& color, QWidget* parent);

}  // namespace zunaro::kit
