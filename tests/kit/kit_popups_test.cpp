#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolTip>

#include <memory>

#include "widgets/kit/kit_popups.h"

namespace {

TEST(KitPopups, ToolTipsAreDarkAndTheToolkitsOwnMenusTakeTheKitsLook) {
  zunaro::kit::installKitPopups(*qApp);
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase).rgba(), 0xF2232323u);
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText).rgba(), 0xFFFFFFFFu);

  // The context menu a text field makes by itself.
  QLineEdit field;
  std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  menu->ensurePolished();
  EXPECT_TRUE(menu->styleSheet().contains(QLatin1String("QMenu::item:selected")));

  // A menu styled by its owner keeps its own look.
  QMenu own;
  own.setStyleSheet(QStringLiteral("QMenu { background: black; }"));
  own.ensurePolished();
  EXPECT_EQ(own.styleSheet(), QStringLiteral("QMenu { background: black; }"));
}

}  // namespace
