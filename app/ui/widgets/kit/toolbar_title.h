#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zunaro::kit {

// The centred white title of the top bars, drawn over the bar's row.
QLabel* toolbarTitle(const QString& text, QWidget* bar);
// Centres the title on the whole bar, clear of the wider of its two sides.
// Also shortens it with "…" at the end when it does not fit.
void placeToolbarTitle(QLabel* title, int leftWidth, int rightWidth);
// The whole title, however it is shortened on screen.
QString toolbarTitleText(const QLabel* title);
// Changes the full title; placeToolbarTitle shortens it again.
void setToolbarTitleText(QLabel* title, const QString& text);

}  // namespace zunaro::kit
