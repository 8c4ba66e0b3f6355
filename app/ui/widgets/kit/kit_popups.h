#pragma once

#include <QString>

#include <functional>

class QAction;
class QApplication;
class QMenu;
class QPoint;
class QToolButton;
class QWidget;

namespace zunaro::kit {

// Gives a menu the kit's look: white, the kit's text colour and font, a hover
// tinted with the theme's primary colour.
void styleMenu(QMenu* menu);

// Shows one entry of the menu (a delete and the like) in the theme's error
// colour; the menu gets the kit's look when it has none yet. The entry
// becomes the menu's default action, which the kit draws in plain weight.
void markDangerAction(QMenu* menu, QAction* action);

// Opens the menu at `globalAt` (its top-left corner), moved left and, when it
// does not fit below, above, so that it stays inside `window`.
void popupInside(QMenu* menu, const QPoint& globalAt, const QWidget* window);

// Tooltips in the kit's dark, rounded look, and every menu the toolkit
// makes by itself (the text fields' context menu and the like) styled as
// styleMenu does. Once, at start-up.
void installKitPopups(QApplication& app);

// A record row's options button: the 22 px "more" dots (object name
// "rowMenu") popping up "update" (the edit pencil) and "delete" (the bin, in
// red), each action named after what it hands `onChosen`.
struct RowEditMenuOptions {
  // None: "abrir_opcoes", "alterar" and "excluir" (translated).
  QString tooltip{};
  QString updateText{};
  QString deleteText{};
  // The button's and the menu's style sheets (none: the kit's).
  QString buttonStyle{};
  QString menuStyle{};
  std::function<void(const QString& action)> onChosen{};
};
struct RowEditMenu {
  QToolButton* button{};
  QMenu* menu{};
};
RowEditMenu makeRowEditMenu(QWidget* row, RowEditMenuOptions options);

}  // namespace zunaro::kit
