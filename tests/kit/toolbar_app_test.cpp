/*
 * Checks the top bar, its update pill and user block, and the modal bar, by clicking them and by
 * reading their geometry, texts and pixels. A KitScope supplies the session, theme, update check
 * and navigator; barOf() connects a bar to them, so signing in, finding an update or opening a
 * page must change a bar that is already showing. The scope is created first in each test and so
 * outlives the widgets that follow it. Layouts are activated or events processed before geometry
 * that a change has made stale is read.
 */
#include "kit2_fixture.h"
#include "support/test_support.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/toast_overlay.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/toolbar_update_widget.h"
#include "widgets/kit/toolbar_user.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QApplication>
#include <QLabel>

#include <QMenu>
#include <QPushButton>

#include <optional>

using namespace zunaro;

namespace {

// Makes a button without a parent; the bar it is passed to places it. The name doubles as label
// and object name.
QPushButton* action(const char* name) {
  auto* button = new QPushButton(QString::fromLatin1(name));
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// A bar following the kit scope's session, update check and brand.
ToolbarApp* barOf(kit2::KitScope& kit, ToolbarAppOptions options) {
  // Replaces whatever deps the options carried, so a bar made here follows the given scope and no
  // other.
  options.deps = kit.toolbar();
  return new ToolbarApp(std::move(options));
}

// Owns a visible bar, 1100 px wide at the height the bar chose for itself. Declare it after the
// KitScope, so that the bar is deleted while the session it follows still exists.
struct Shown {
  std::unique_ptr<ToolbarApp> bar;
  Shown(kit2::KitScope& kit, ToolbarAppOptions options) : bar(barOf(kit, std::move(options))) {
    bar->resize(1100, bar->height());
    bar->show();
  }
};

TEST(ToolbarApp, IsTheBrandColouredBarOfFixedHeightWithCentredTitle) {
  kit2::KitScope kit;
  // The theme's primary colour: the signed-in company's.
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Roxo"), QStringLiteral("FF8E24AA"));
  Shown shown(kit, {.title = QStringLiteral("Produtos")});
  EXPECT_EQ(shown.bar->height(), 67);
  EXPECT_EQ(shown.bar->sizeHint().height(), 67);
  const QImage image = shown.bar->grab().toImage();
  // The company's colour was given as eight digits, alpha first. Row 5 lies well above the middle
  // of the 67 px bar, clear of the title's letters.
  EXPECT_EQ(image.pixelColor(500, 5), QColor::fromRgba(0xFF8E24AA));
  auto* title = shown.bar->findChild<QLabel*>(QStringLiteral("toolbarTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Produtos"));
  // Centred on the bar itself, not on the room left between the widgets at its sides.
  EXPECT_EQ(title->geometry().center().x(), shown.bar->rect().center().x());
}

TEST(ToolbarApp, ALongTitleIsShortenedAtItsEndAndKeptWhole) {
  kit2::KitScope kit;
  kit.signIn();
  const QString whole = QStringLiteral(
      "Relatório de vendas por produto, categoria e forma de "
      "pagamento do mês inteiro com todos os detalhes");
  Shown shown(kit, {.title = whole});
  shown.bar->resize(800, shown.bar->height());
  QApplication::processEvents();
  auto* title = shown.bar->findChild<QLabel*>(QStringLiteral("toolbarTitle"));
  ASSERT_NE(title, nullptr);
  // The beginning stays readable and the cut is marked, not both ends lost.
  EXPECT_TRUE(title->text().startsWith(QStringLiteral("Relatório"))) << title->text().toStdString();
  EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
  EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
  // title() keeps the full text while the label holds the shortened one.
  EXPECT_EQ(shown.bar->title(), whole);

  shown.bar->resize(1900, shown.bar->height());
  QApplication::processEvents();
  // The label gets its full text back when there is room, which works only if the shortening
  // starts from the stored title each time and not from the label's own text.
  EXPECT_EQ(title->text(), whole);
}

TEST(ToolbarApp, NobodySignedInShowsNoUserMenuEvenWhenAsked) {
  kit2::KitScope kit;
  Shown shown(kit, {.title = QStringLiteral("Login"), .showUserMenu = true});
  // The request for the menu is remembered: the block stays hidden with nobody signed in and
  // appears in the same bar once somebody is.
  EXPECT_TRUE(shown.bar->userWidget()->isHidden());
  kit.signIn();
  EXPECT_FALSE(shown.bar->userWidget()->isHidden());
  kit.signOut();
  EXPECT_TRUE(shown.bar->userWidget()->isHidden());
}

TEST(ToolbarApp, ShowUserMenuFalseHidesItForASignedInUser) {
  kit2::KitScope kit;
  kit.signIn();
  Shown shown(kit, {.title = QStringLiteral("Pedido"), .showUserMenu = false});
  EXPECT_TRUE(shown.bar->userWidget()->isHidden());
}

TEST(ToolbarApp, UpdateHintComesAfterTheActionsAndBeforeTheUserBlock) {
  kit2::KitScope kit;
  kit.signIn();
  QPushButton* first = action("first");
  QPushButton* second = action("second");
  Shown shown(kit, {.title = QStringLiteral("Painel"), .actions = {first, second}});
  // The update hint is left out of the list while there is no update, so the list tells what
  // stands in the bar, not what exists.
  EXPECT_EQ(shown.bar->rightWidgets(), (QList<QWidget*>{first, second, shown.bar->userWidget()}));

  // The update check finds a newer version while the screen is open.
  kit.updates().setUpdateAvailable(true);
  EXPECT_EQ(shown.bar->rightWidgets(),
            (QList<QWidget*>{first, second, shown.bar->updateWidget(), shown.bar->userWidget()}));
  // The hint has only just joined the row, so the layout has to run before its place means
  // anything.
  shown.bar->layout()->activate();
  const QRect hint = shown.bar->updateWidget()->geometry();
  // right() is the hint's last column. With the user block starting at 890, a hint ending at 879
  // gives 890 - 879 - 1 = 10.
  EXPECT_EQ(shown.bar->userWidget()->geometry().left() - hint.right() - 1, 10);
}

TEST(ToolbarApp, HideUpdateNeverShowsTheHint) {
  kit2::KitScope kit;
  kit.updates().setUpdateAvailable(true);
  Shown shown(kit, {.title = QStringLiteral("Atualização"), .hideUpdate = true});
  EXPECT_TRUE(shown.bar->updateWidget()->isHidden());
  // Off and on again, so the bar also meets a change while it is open and not just the state it
  // was built with.
  kit.updates().setUpdateAvailable(false);
  kit.updates().setUpdateAvailable(true);
  EXPECT_TRUE(shown.bar->updateWidget()->isHidden());
}

TEST(ToolbarApp, BackButtonHandsTheResultToTheOpener) {
  kit2::KitScope kit;
  // Two screens on the navigator, each closed by its bar's back button.
  QCoro::Task<QVariant> first = kit.openPage();
  QCoro::Task<QVariant> second = kit.openPage();
  // Both pages must be open before the first click. The back button closes the topmost one, so
  // second finishes before first.
  ASSERT_EQ(kit.navigation().pages().size(), 2);
  Shown withResult(kit,
                   {.title = QStringLiteral("Pedido"), .backResult = QStringLiteral("order-42")});
  QTest::mouseClick(withResult.bar->backButton(), Qt::LeftButton);
  // drive() runs the opener's task to its end and hands over what the page was closed with.
  EXPECT_EQ(testing_support::drive(std::move(second)).toString(), QStringLiteral("order-42"));
  Shown without(kit, {.title = QStringLiteral("Produtos")});
  QTest::mouseClick(without.bar->backButton(), Qt::LeftButton);
  // A bar without a backResult closes the page with an invalid QVariant, which the opener can tell
  // from a real result.
  EXPECT_FALSE(testing_support::drive(std::move(first)).isValid());
  EXPECT_TRUE(kit.navigation().pages().isEmpty());
}

TEST(ToolbarApp, BackButtonIsAnArrowOf30WithSpaceOf8) {
  kit2::KitScope kit;
  Shown shown(kit, {.title = QStringLiteral("Produtos")});
  EXPECT_EQ(shown.bar->leadingWidget(), shown.bar->backButton());
  // The icon's 30 plus 8 on either side: 30 + 2 * 8 = 46.
  EXPECT_EQ(shown.bar->backButton()->size(), QSize(46, 46));
  EXPECT_EQ(shown.bar->backButton()->kitIcon(), KitIcon::ArrowBack);
}

TEST(ToolbarApp, LeadingStandsInPlaceOfTheBackButton) {
  kit2::KitScope kit;
  QPushButton* menu = action("menu");
  Shown shown(kit, {.title = QStringLiteral("Painel"), .leading = menu});
  EXPECT_EQ(shown.bar->leadingWidget(), menu);
  // The back button still exists when something else leads the bar; it is only hidden, so
  // backButton() can be called either way.
  EXPECT_TRUE(shown.bar->backButton()->isHidden());
}

TEST(ToolbarApp, HideBackButtonDropsBothBackAndLeading) {
  kit2::KitScope kit;
  // A QPointer, because the bar may delete a leading widget it does not use, and a plain pointer
  // would then dangle.
  QPointer<QPushButton> menu = action("menu");
  Shown shown(kit,
              {.title = QStringLiteral("Atualização"), .leading = menu, .hideBackButton = true});
  EXPECT_EQ(shown.bar->leadingWidget(), nullptr);
  EXPECT_TRUE(shown.bar->backButton()->isHidden());
  // Any of three outcomes will do: the widget is deleted, it was never put into the bar, or it is
  // there but hidden.
  EXPECT_TRUE(!menu || menu->parentWidget() != shown.bar.get() || menu->isHidden());
}

TEST(ToolbarApp, ImplyLeadingAllowsThePlainBackButtonOnlyWhenTheScreenCanGoBack) {
  kit2::KitScope kit;
  // Alone on the navigator: nothing to go back to.
  QCoro::Task<QVariant> bottom = kit.openPage();
  Shown cannot(kit, {.title = QStringLiteral("A"),
                     .hideBackButton = true,
                     .backResult = QStringLiteral("x"),
                     .implyLeading = true});
  EXPECT_TRUE(cannot.bar->backButton()->isHidden());
  // A second screen: the plain back button comes, and closes without a result.
  QCoro::Task<QVariant> top = kit.openPage();
  // The bar built earlier follows the navigator: a second page brings its button out without the
  // bar being rebuilt.
  EXPECT_FALSE(cannot.bar->backButton()->isHidden());
  Shown can(kit, {.title = QStringLiteral("B"),
                  .hideBackButton = true,
                  .backResult = QStringLiteral("x"),
                  .implyLeading = true});
  EXPECT_FALSE(can.bar->backButton()->isHidden());
  QTest::mouseClick(can.bar->backButton(), Qt::LeftButton);
  // The bar was given a backResult of x, yet the page closes without a result: the button allowed
  // by implyLeading does not pass it on.
  EXPECT_FALSE(testing_support::drive(std::move(top)).isValid());
  // One page is left, so the first bar has nowhere to go back to and hides its button again.
  EXPECT_TRUE(cannot.bar->backButton()->isHidden());
  EXPECT_EQ(kit.navigation().pages().size(), 1);
}

TEST(ToolbarApp, InADialogTheBackButtonClosesTheDialogNotThePage) {
  kit2::KitScope kit;
  QCoro::Task<QVariant> page = kit.openPage();
  QDialog dialog(&kit.window());
  auto* layout = new QVBoxLayout(&dialog);
  // Built without a parent: the bar gets into the dialog only through addWidget() below, and from
  // then on the dialog owns it. It therefore has to find out where it stands after construction.
  auto* bar = barOf(
      kit, {.title = QStringLiteral("Endereço"), .hideBackButton = true, .implyLeading = true});
  layout->addWidget(bar);
  dialog.resize(500, 200);
  // open() returns at once, unlike exec(), so the test can go on to click in the dialog.
  dialog.open();
  // Alone on the navigator, yet the dialog can be closed.
  EXPECT_FALSE(bar->backButton()->isHidden());
  QSignalSpy rejected(&dialog, &QDialog::rejected);
  QTest::mouseClick(bar->backButton(), Qt::LeftButton);
  // The button rejects the dialog exactly once, and the page under it stays open.
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_EQ(kit.navigation().pages().size(), 1);
  // Closes the page by hand, so that the task waiting for it can finish and shows the result was
  // still to come.
  kit.navigation().pop(QStringLiteral("done"));
  EXPECT_EQ(testing_support::drive(std::move(page)).toString(), QStringLiteral("done"));
}

TEST(ToolbarUpdateWidget, PillReadsUpdateAndOpensTheUpdateRoute) {
  kit2::KitScope kit;
  // A reference to the scope's own list, so routes opened later show up in it without asking
  // again.
  const QStringList& routes = kit.recordRoutes();
  ToolbarUpdateWidget pill(&kit.auth(), &kit.theme());
  pill.show();
  EXPECT_EQ(pill.text(), QStringLiteral("Atualizar"));
  EXPECT_TRUE(pill.isPulsing());
  // With nobody signed in the pill is filled with the error colour; signing in switches the same
  // pill to a tint of the theme.
  EXPECT_EQ(pill.fillColor(), kit::kError);
  kit.signIn();
  EXPECT_EQ(pill.fillColor(), kit.theme().themePalette().l50);
  QTest::mouseClick(&pill, Qt::LeftButton);
  EXPECT_EQ(routes, QStringList{QStringLiteral("/update")});
  // It pulses between 0.98 and 1.04.
  EXPECT_TRUE(testing_support::waitUntil([&] { return pill.pulseScale() > 1.0; }));
  // Read after the scale has passed 1.0, so the limits are checked on a running animation and not
  // on its starting value.
  EXPECT_GE(pill.pulseScale(), 0.98);
  EXPECT_LE(pill.pulseScale(), 1.04);
}

TEST(ToolbarUpdateWidget, PillHasAFaintGlowOfTheSurfaceColour) {
  kit2::KitScope kit;
  ToolbarUpdateWidget pill(&kit.auth(), &kit.theme());
  QImage image(pill.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // DrawChildren without DrawWindowBackground keeps the window's background out of the image, so
  // pixels the pill does not paint stay at alpha 0.
  pill.render(&image, {}, {}, QWidget::DrawChildren);
  const int middle = image.width() / 2;
  // From the top edge down: nothing, the glow (white, faint), then the pill.
  int firstGlow = -1;
  // Walks down the middle column from the top edge and stops at the first pixel that is not fully
  // transparent, the outer rim of the glow. The upper half is enough, as the pill's body is
  // reached before the middle.
  for (int y = 0; y < image.height() / 2; ++y) {
    if (image.pixelColor(middle, y).alpha() > 0) {
      firstGlow = y;
      break;
    }
  }
  ASSERT_GT(firstGlow, -1);
  const QColor glow = image.pixelColor(middle, firstGlow);
  // Less than 80 of 255 is faint, and high red and blue together mean a whitish glow.
  EXPECT_LT(glow.alpha(), 80);
  EXPECT_GT(glow.red(), 200);
  EXPECT_GT(glow.blue(), 200);
  // Sampled 12 px above the centre to find the plain fill instead of a letter.
  EXPECT_EQ(image.pixelColor(middle, image.height() / 2 - 12), kit::kError);
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

TEST(ToolbarUser, ShowsFirstNameAndCompanyWithTheOptionsTooltip) {
  kit2::KitScope kit;
  kit.signIn(QStringLiteral("Maria Aparecida Silva"), QStringLiteral("Cantina da Praça"));
  ToolbarUser user(&kit.auth());
  EXPECT_EQ(user.width(), 210);
  EXPECT_EQ(user.firstName(), QStringLiteral("Maria"));
  EXPECT_EQ(user.companyName(), QStringLiteral("Cantina da Praça"));
  EXPECT_EQ(user.toolTip(), QStringLiteral("Opções"));
  // The first word, written with one capital.
  kit.signIn(QStringLiteral("  JOÃO da silva"), QStringLiteral("Bar"));
  // Leading blanks are skipped before the first word is taken, and the lower-casing has to cover
  // accented letters: JOÃO becomes João. The block was built for another user and follows the new
  // sign-in.
  EXPECT_EQ(user.firstName(), QStringLiteral("João"));
}

TEST(ToolbarUser, TheMenuStaysInsideTheWindowAtTheBarsRightEnd) {
  kit2::KitScope kit;
  kit.signIn();
  Shown shown(kit, {.title = QStringLiteral("Pedidos"), .showUserMenu = true});
  ToolbarUser* user = shown.bar->userWidget();
  ASSERT_FALSE(user->isHidden());
  QTest::mouseClick(user, Qt::LeftButton);
  // The click returns with the menu still open, so it can be measured here.
  ASSERT_NE(user->menu(), nullptr);
  // x = width() is the first column to the right of the bar. The menu's right() is its last
  // column, so one is added before the two are compared.
  const int windowRight = shown.bar->mapToGlobal(QPoint(shown.bar->width(), 0)).x();
  EXPECT_LE(user->menu()->geometry().right() + 1, windowRight);
  EXPECT_EQ(user->menu()->pos().y(), user->mapToGlobal(QPoint(0, 56)).y());
  user->menu()->close();
}

TEST(ToolbarUser, MenuEntriesOpenTheirRoutesInOrder) {
  kit2::KitScope kit;
  kit.signIn();
  // The company entry is an owner's or an admin's.
  zunaro::User owner = kit.auth().user();
  owner.type = QStringLiteral("owner");
  kit.auth().setUser(owner);
  const QStringList& routes = kit.recordRoutes();
  ToolbarUser user(&kit.auth());
  user.show();
  QTest::mouseClick(&user, Qt::LeftButton);
  ASSERT_NE(user.menu(), nullptr);
  // It opens 56 below the block's top.
  EXPECT_EQ(user.menu()->pos(), user.mapToGlobal(QPoint(0, 56)));
  const QList<QAction*> entries = user.menu()->actions();
  // The count is asserted first, because the entries are then read by index.
  ASSERT_EQ(entries.size(), 4);
  EXPECT_EQ(entries[0]->text(), QStringLiteral("Meus dados"));
  EXPECT_EQ(entries[1]->text(), QStringLiteral("Minha empresa"));
  EXPECT_EQ(entries[2]->text(), QStringLiteral("Alterar senha"));
  EXPECT_EQ(entries[3]->text(), QStringLiteral("Desconectar do aplicativo"));
  // trigger() runs an entry without a mouse. The last two are checked by their text alone.
  entries[0]->trigger();
  entries[1]->trigger();
  EXPECT_EQ(routes,
            (QStringList{QStringLiteral("/user/profile"), QStringLiteral("/company/myCompany")}));
}

TEST(ToolbarModal, LogoLeftTitleCentredAndGapOf10AfterTheActions) {
  kit2::KitScope kit;
  ToolbarModal empty({.title = QStringLiteral("Imprimir")});
  empty.resize(600, 67);
  empty.show();
  EXPECT_EQ(empty.height(), 67);
  // The gap stays at 10 even with no actions to its left.
  EXPECT_EQ(empty.rightGap(), 10);
  EXPECT_EQ(empty.logo()->size(), QSize(46, 46));
  EXPECT_EQ(empty.title(), QStringLiteral("Imprimir"));

  QPushButton* save = action("save");
  ToolbarModal withAction({.title = QStringLiteral("Imprimir"), .actions = {save}});
  withAction.resize(600, 67);
  withAction.show();
  withAction.layout()->activate();
  // The last action ends at column 589 of the 600: 600 - 589 - 1 = 10.
  EXPECT_EQ(withAction.width() - save->geometry().right() - 1, 10);
}

TEST(ToolbarModal, TopCornersRoundBottomCornersSquare) {
  kit2::KitScope kit;
  ToolbarModal bar({.title = QStringLiteral("Imprimir")});
  bar.resize(300, 67);
  QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
  // Starts out transparent, so a corner the bar does not paint keeps alpha 0.
  image.fill(Qt::transparent);
  bar.render(&image, {}, {}, QWidget::DrawChildren);
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
  // 299 and 66 are the last column and row of the 300 by 67 image.
  EXPECT_EQ(image.pixelColor(299, 0).alpha(), 0);
  // The lower corners are filled right to the outermost pixel, so the bar meets the content under
  // it without notches.
  EXPECT_EQ(image.pixelColor(0, 66), QColor::fromRgba(0xFF1E487B));
  EXPECT_EQ(image.pixelColor(299, 66), QColor::fromRgba(0xFF1E487B));
}

TEST(ToolbarApp, ATopToastKeepsBelowTheBarWhereTheUserBlockIs) {
  kit2::KitScope kit;
  kit.signIn();
  QWidget& window = kit.window();
  auto* bar = new ToolbarApp({.title = QStringLiteral("Pedidos")}, &window);
  // Placed by hand across the top of the window, as no layout does it here.
  bar->setGeometry(0, 0, window.width(), bar->sizeHint().height());
  bar->show();
  ToastOverlay::showMessage(QStringLiteral("Nova atualização disponível"));
  ToastOverlayBody* toast = kit.scope.get<ToastOverlay>().current();
  ASSERT_NE(toast, nullptr);
  // bottom() is the bar's last row. For a 67 px bar that is 66, so the toast may start at 67; at
  // its usual 50 it would lie over the bar.
  EXPECT_GE(toast->geometry().top(), bar->geometry().bottom() + 1);
  // Without a bar the toast keeps its usual place, 50 from the top.
  delete bar;
  // A new message is needed to see the usual place: current() is read again after it, since the
  // toast held before may have been replaced.
  ToastOverlay::showMessage(QStringLiteral("x"));
  EXPECT_EQ(kit.scope.get<ToastOverlay>().current()->geometry().top(), 50);
}

}  // namespace
