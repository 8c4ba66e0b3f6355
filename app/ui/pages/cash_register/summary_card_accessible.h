#pragma once

#include <QAccessible>

namespace zunaro {

// The accessibility factory of the painted till summary card: the card is a
// pane whose children are the texts it shows. Installed once with
// QAccessible::installFactory.
QAccessibleInterface* summaryCardAccessible(const QString& className, QObject* object);

}  // namespace zunaro
