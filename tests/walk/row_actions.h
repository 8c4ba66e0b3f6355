#pragma once

// A row's actions pressed as the user presses them in the walked
// application: a named control, a painted row's target, "excluir" in the
// menu a row's options open, and the question a delete asks.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <optional>
#include <utility>

#include "walk_app.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/painted_row.h"

namespace walk_test {

using zunaro::AlertButtons;
using zunaro::PaintedRow;

inline bool same(const QString& text, const char* key) {
  QString plain = text;
  plain.remove(u'&');
  return plain.trimmed().compare(tr(key), Qt::CaseInsensitive) == 0;
}

// A click as the user makes it; a menu opened by the press takes the
// release.
inline void clickAt(QWidget* widget, QPoint at) {
  // A control that wraps its button: the button under the pointer.
  if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<PaintedRow*>(widget)) {
    if (auto* inner = qobject_cast<QAbstractButton*>(widget->childAt(at))) {
      at = inner->mapFrom(widget, at);
      widget = inner;
    }
  }
  QPointer<QWidget> guarded(widget);
  auto* tool = qobject_cast<QToolButton*>(widget);
  const bool menuOnPress = tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup;
  QTest::mousePress(widget, Qt::LeftButton, {}, at);
  if (guarded && !menuOnPress && !QApplication::activePopupWidget()) {
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
  }
}

// A click at the middle of `widget`, as the user makes it.
inline void click(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  clickAt(widget, widget->rect().center());
}

inline QList<QWidget*> searchRoots(WalkApp& app) {
  QList<QWidget*> roots;
  for (QDialog* dialog : WalkApp::openDialogs()) roots << dialog;
  roots << app.screen();
  return roots;
}

inline QWidget* namedWidget(WalkApp& app, const QString& name) {
  for (QWidget* root : searchRoots(app)) {
    for (QWidget* widget : root->findChildren<QWidget*>(name)) {
      if (widget->isVisible() && widget->isEnabled()) return widget;
    }
  }
  return nullptr;
}

// The first enabled target of `row` called `key`.
inline std::optional<QRect> targetOf(PaintedRow* row, const char* key) {
  for (const PaintedRow::Target& target : row->targets()) {
    if (target.enabled && !target.rect.isEmpty() &&
        (same(target.name, key) || same(target.toolTip, key))) {
      return target.rect;
    }
  }
  return std::nullopt;
}

// The first painted row under `root` with a target called `key`.
inline std::optional<std::pair<PaintedRow*, QRect>> rowTarget(QWidget* root, const char* key) {
  for (auto* row : root->findChildren<PaintedRow*>()) {
    if (!row->isVisible()) continue;
    if (const auto rect = targetOf(row, key)) return std::make_pair(row, *rect);
  }
  return std::nullopt;
}

// Picks "excluir" in the first menu that pops up, also from inside a
// menu's own loop.
class DeleteInMenu {
 public:
  DeleteInMenu() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) return;
      for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("delete") ||
            action->data().toString() == QStringLiteral("delete") ||
            action->text().remove(u'&').startsWith(tr("excluir"), Qt::CaseInsensitive)) {
          timer_.stop();
          picked_ = true;
          QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
          return;
        }
      }
    });
    timer_.start();
  }
  bool picked() const { return picked_; }

 private:
  QTimer timer_;
  bool picked_{false};
};

// The question on screen: a dialog opened since `before` with the cancel
// and confirm pair.
inline AlertButtons* questionPair(const QList<QDialog*>& before) {
  for (QDialog* dialog : WalkApp::openDialogs()) {
    if (before.contains(dialog)) continue;
    for (auto* pair : dialog->findChildren<AlertButtons*>()) {
      if (pair->isVisible() && pair->cancelButton() && pair->confirmButton() &&
          pair->confirmButton()->isVisible()) {
        return pair;
      }
    }
  }
  return nullptr;
}

}  // namespace walk_test
