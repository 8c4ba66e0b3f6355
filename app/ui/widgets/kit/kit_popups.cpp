/*
 * Gives popup menus and tooltips one shared look, and builds the options button of a record row.
 * An empty style sheet is the sign that a menu is still unstyled: both the application-wide event
 * filter and markDangerAction test it before calling styleMenu, so a menu with a sheet of its own
 * keeps it. The filter works only once installKitPopups has run.
 */
#include "widgets/kit/kit_popups.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPalette>
#include <QToolButton>
#include <QToolTip>

#include "translations/translations.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/record_list_rows.h"

namespace zunaro::kit {
namespace {

// Styles the menus nobody styled before they first show.
class MenuStyler : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Polish reaches a widget before it is first shown, so the sheet is in place by the time the
    // menu appears.
    if (event->type() == QEvent::Polish) {
      if (auto* menu = qobject_cast<QMenu*>(watched); menu && menu->styleSheet().isEmpty())
        styleMenu(menu);
    }
    // False lets the event go on to the menu, which still needs its own polishing.
    return false;
  }
};

}  // namespace

void popupInside(QMenu* menu, const QPoint& globalAt, const QWidget* window) {
  QPoint at = globalAt;
  if (window) {
    const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QSize size = menu->sizeHint();
    // QRect::right() is left + width - 1, hence the + 1. With a window from x = 100, 400 wide, the
    // edge is 500, and a 180-wide menu asked for at 450 moves to 320.
    if (at.x() + size.width() > inside.right() + 1) at.setX(inside.right() + 1 - size.width());
    if (at.y() + size.height() > inside.bottom() + 1) at.setY(at.y() - size.height());
    // Clamped last, so a menu larger than the window overflows right or down and keeps its
    // top-left corner inside.
    at.setX(qMax(at.x(), inside.left()));
    at.setY(qMax(at.y(), inside.top()));
  }
  menu->popup(at);
}

void styleMenu(QMenu* menu) {
  menu->setFont(font(15));
  // The highlight names the brand (12 % of it), so it follows a change.
  KitTheme::setStyleSheet(
      menu, QStringLiteral("QMenu { background: white; border: 1px solid #DDDDDD; padding: 6px 0; }"
                           "QMenu::item { color: #232323; padding: 9px 22px 9px 14px; }"
                           "QMenu::item:selected { background: @primary/31; }"
                           "QMenu::item:disabled { color: #9E9E9E; }"
                           "QMenu::separator { height: 1px; background: #EEEEEE; margin: 4px 0; }"
                           "QMenu::icon { padding-left: 12px; }"));
}

void markDangerAction(QMenu* menu, QAction* action) {
  if (menu->styleSheet().isEmpty()) styleMenu(menu);
  // A menu has one default action, so marking a second entry takes the colour away from the first.
  menu->setDefaultAction(action);
  menu->setStyleSheet(menu->styleSheet() +
                      QStringLiteral("QMenu::item:default { color: %1; font-weight: 400; }")
                          .arg(KitTheme::current().error.name(QColor::HexRgb)));
}

void installKitPopups(QApplication& app) {
  QPalette tips = QToolTip::palette();
  tips.setColor(QPalette::ToolTipBase, QColor::fromRgba(0xF2232323));
  tips.setColor(QPalette::ToolTipText, kSurface);
  QToolTip::setPalette(tips);
  QToolTip::setFont(font(13));
  static bool installed = false;
  // A second call still refreshes the tooltip palette and font, but must not add another filter.
  if (installed) return;
  installed = true;
  app.installEventFilter(new MenuStyler(&app));
}

RowEditMenu makeRowEditMenu(QWidget* row, RowEditMenuOptions options) {
  const auto orText = [](QString& text, const char* key) {
    if (text.isEmpty()) text = Translations::tr(key);
  };
  orText(options.tooltip, "abrir_opcoes");
  orText(options.updateText, "alterar");
  orText(options.deleteText, "excluir");
  const QColor ink = QColor::fromRgba(0xFF232323);
  const qreal ratio = row->devicePixelRatioF();
  RowEditMenu made;
  made.button = new QToolButton(row);
  made.button->setObjectName(QStringLiteral("rowMenu"));
  made.button->setIcon(
      QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("more_vert")), 22, ink, ratio)));
  made.button->setIconSize(QSize(22, 22));
  made.button->setToolTip(options.tooltip);
  made.button->setPopupMode(QToolButton::InstantPopup);
  if (!options.buttonStyle.isEmpty()) made.button->setStyleSheet(options.buttonStyle);
  made.menu =
      rowEditMenu(made.button, options.updateText, options.deleteText, std::move(options.onChosen));
  // Set after the menu is built, since this replaces its whole sheet instead of adding to it.
  if (!options.menuStyle.isEmpty()) made.menu->setStyleSheet(options.menuStyle);
  made.button->setMenu(made.menu);
  return made;
}

}  // namespace zunaro::kit
