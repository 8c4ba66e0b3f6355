#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "provider/record_list_provider.h"
#include "widgets/kit/record_list_body.h"

class QMenu;

namespace zunaro {

// A row's own menu of "update" (the edit pencil) and "delete" (the bin, in
// red), each action named after what it hands `onChosen`; for a row that
// pops it up itself, e.g. made on its first use.
QMenu* rowEditMenu(QWidget* row, const QString& updateText, const QString& deleteText,
                   std::function<void(const QString& action)> onChosen);

// The body of a list whose records a user with the right adds, edits and
// deletes: the load error ("erro_carregar_dados_tentar_novamente") with its
// "tentar_novamente", the empty page saying `emptyMessage` and, with the
// right only, the empty page's `addButton` and the round "+" button, both
// running `onAdd`.
RecordListBodyOptions managedListOptions(const QString& emptyMessage, bool canManage,
                                         const QString& addButton, std::function<void()> onAdd);

// Runs `action(at, arguments…)` on each `signal` of `row`, `at` being where
// the row stands when the signal comes: rows above it go and move
// meanwhile. Nothing runs once the row is no longer one of `source`'s.
template <class Row, class Sender, class... Args, class Action>
void connectRowAt(RecordListBody* body, const RecordListSource& source, Row* row,
                  void (Sender::*signal)(Args...), Action action) {
  QObject::connect(row, signal, body, [body, &source, row, action](Args... arguments) {
    const int at = body->indexOf(row);
    if (at >= 0 && at < source.count()) action(at, arguments...);
  });
}

}  // namespace zunaro
