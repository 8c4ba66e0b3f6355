/*
 * Supplies the shared parts of lists whose records can be managed: ready-made body options with
 * the usual error and empty texts, and a row's update and delete menu. The caller still sets
 * makeRow on the options before handing them to a RecordListBody.
 */
#include "widgets/kit/record_list_rows.h"

#include <QAction>
#include <QMenu>

#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {

RecordListBodyOptions managedListOptions(const QString& emptyMessage, bool canManage,
                                         const QString& addButton, std::function<void()> onAdd) {
  RecordListBodyOptions options;
  options.errorMessage = Translations::tr("erro_carregar_dados_tentar_novamente");
  options.errorButton = Translations::tr("tentar_novamente");
  options.emptyMessage = emptyMessage;
  // Without the right, onAdd stays empty, and that alone makes RecordListBody leave out both add
  // buttons and the extra room under the rows.
  if (canManage) {
    options.emptyButton = addButton;
    options.onAdd = std::move(onAdd);
    options.addText = QStringLiteral("+");
  }
  return options;
}

QMenu* rowEditMenu(QWidget* row, const QString& updateText, const QString& deleteText,
                   std::function<void(const QString& action)> onChosen) {
  // The row owns the menu, and each call makes another, so a caller should keep the one it gets.
  auto* menu = new QMenu(row);
  const qreal ratio = row->devicePixelRatioF();
  const struct {
    const char* action;
    const char* icon;
    const QString& text;
    QColor tint;
  } entries[] = {{"update", "edit", updateText, QColor::fromRgba(0xFF232323)},
                 {"delete", "delete", deleteText, QColor::fromRgba(0xFFD32F2F)}};
  for (const auto& entry : entries) {
    const QString action = QString::fromLatin1(entry.action);
    QAction* item = menu->addAction(
        QIcon(KitPainting::tinted(KitPainting::icon(QString::fromLatin1(entry.icon)), 18,
                                  entry.tint, ratio)),
        entry.text);
    item->setObjectName(action);
    // The handler captures copies, since `entries` is gone when an item is chosen. With the row as
    // context, it is disconnected once the row is destroyed.
    QObject::connect(item, &QAction::triggered, row, [onChosen, action] { onChosen(action); });
  }
  return menu;
}

}  // namespace zunaro
