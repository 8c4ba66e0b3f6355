#pragma once

#include <QList>

class QWidget;

namespace zunaro {

// Makes the rows of `rows` from `first` on (`count` of them) reachable from
// the keyboard as they stand in the list: their Tab stops come after those
// of the rows before them, in the rows' order (the first rows with any after
// the nearest widget before `list`, the widget holding the rows, that takes
// the focus), and Return or Enter presses their buttons as a click does. A
// widget made later comes last in its window's Tab order, after everything
// made before it (the add button over the list, the rest of the screen): a
// list calls this once its new rows are in its window. Costs the rows given
// and the nearest row before them with a Tab stop.
void keepRowsKeyboardReachable(const QWidget* list, const QList<QWidget*>& rows, int first,
                               int count);

}  // namespace zunaro
