// makeKitDialog / openKitDialog: the card and the ways out that the options
// ask for.
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/toolbar_modal.h"

namespace kit_dialog_factory_test {
namespace {

using namespace zunaro;

// Drives kit dialogs through their ways of closing and checks what is left of them afterwards. The
// parameterized test opens a dialog over a shown window, sends Escape and then a click near the
// corner, and compares each result with its row of the table. The two plain tests build a dialog
// without a parent and check its layout, its rejection and whether it outlives closing. Where
// deleteOnClose is off the test deletes the dialog itself, and a QPointer tells whether it is
// still alive.
struct WayOut {
  const char* name;
  KitDialogOptions options;
  bool escCloses;
  bool pressOutsideCloses;
};

class KitDialogWaysOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(KitDialogWaysOut, EscAndAPressOutsideCloseOnlyWhenAllowed) {
  QWidget window;
  window.resize(800, 600);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QPointer<KitDialog> dialog = openKitDialog(&window, GetParam().options, [](KitDialog* shell) {
    return new QLabel(QStringLiteral("Conteúdo"), shell->card());
  });
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_EQ(!dialog->isVisible(), GetParam().escCloses);
  // In the Default row Escape has hidden the dialog; unless it is opened again, the next check
  // would take that for a closing by the click. The rows turn deleteOnClose off so that the object
  // is still there to reopen.
  if (!dialog->isVisible()) dialog->open();
  // The dialog covers its window, so a point three pixels in from the corner misses the card.
  QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_EQ(!dialog->isVisible(), GetParam().pressOutsideCloses);
  delete dialog.data();
}

// Against Default, NoEsc changes the Escape result alone and Barrier the press result alone, so a
// failing row points at one option. The names become part of the test names, which take letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Options, KitDialogWaysOut,
    ::testing::Values(
        WayOut{"Default", {.deleteOnClose = false}, true, false},
        WayOut{"NoEsc", {.backKeyDismissible = false, .deleteOnClose = false}, false, false},
        WayOut{"Barrier", {.barrierDismissible = true, .deleteOnClose = false}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KitDialogFactory, TitleBarCloseRejectsAndAFixedWidthHolds) {
  const KitDialogParts parts = makeKitDialog(nullptr, {.objectName = QStringLiteral("someDialog"),
                                                       .width = 420,
                                                       .title = QStringLiteral("Título"),
                                                       .closeName = QStringLiteral("closeSome"),
                                                       .margins = {26, 24, 26, 24},
                                                       .spacing = 12});
  // The pointer in parts would dangle once the dialog is deleted; this one turns null, which the
  // last check relies on.
  QPointer<KitDialog> dialog = parts.dialog;
  EXPECT_EQ(dialog->objectName(), QStringLiteral("someDialog"));
  EXPECT_EQ(dialog->card()->minimumWidth(), 420);
  EXPECT_EQ(dialog->card()->maximumWidth(), 420);
  EXPECT_EQ(parts.column->contentsMargins(), QMargins(26, 24, 26, 24));
  EXPECT_EQ(parts.column->spacing(), 12);
  // The bar comes first; what the caller adds goes under it.
  auto* bar = qobject_cast<ToolbarModal*>(parts.column->itemAt(0)->widget());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->title(), QStringLiteral("Título"));
  auto* close = dialog->findChild<KitIconButton*>(QStringLiteral("closeSome"));
  ASSERT_NE(close, nullptr);
  QSignalSpy rejected(dialog.data(), &QDialog::rejected);
  dialog->resize(800, 600);
  dialog->show();
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_EQ(rejected.count(), 1);
  // Deleted once closed, as asked by default.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog);
}

TEST(KitDialogFactory, KeptAfterClosingWhenNotToBeDeleted) {
  const KitDialogParts parts = makeKitDialog(nullptr, {.deleteOnClose = false, .size = {500, 700}});
  QPointer<KitDialog> dialog = parts.dialog;
  EXPECT_EQ(dialog->size(), QSize(500, 700));
  // Neither a title bar nor a close button without a title.
  EXPECT_EQ(parts.column->count(), 0);
  dialog->show();
  dialog->reject();
  // Carries out a pending deletion now, so that a dialog wrongly scheduled for it fails the next
  // check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(dialog);
  delete dialog.data();
}

}  // namespace
}  // namespace kit_dialog_factory_test
