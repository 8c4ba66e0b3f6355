// The screens with long labels, opened in the assembled application as the
// owner at 800, 1100 and 1366 px in Portuguese: no label cut while its row
// has free width, and each screen within its window.
#include <QLabel>

#include "support/cut_texts.h"
#include "walk_app.h"

namespace text_fit_walk_test {

using walk_test::Role;
using walk_test::WalkApp;

struct ScreenCase {
  const char* route;
  const char* picture;
};

TEST(TextFitWalk, NamedScreensKeepTheirTextsWholeAtEachWidth) {
  WalkApp app;
  app.signInAs(Role::owner);
  const ScreenCase screens[] = {
      {"/reports/sales", "report_sales"},
      {"/clients/prepaid-balances", "prepaid_balances"},
      {"/products/list", "products"},
  };
  // The app asks for 1100 x 700 at least; a window manager may give less.
  app.window.setMinimumSize(0, 0);
  for (const QSize size : {QSize(800, 600), QSize(1100, 700), QSize(1366, 768)}) {
    app.window.resize(size);
    for (const ScreenCase& screen : screens) {
      SCOPED_TRACE(std::string(screen.route) + " at " + std::to_string(size.width()));
      app.backToBoard();
      app.navigation().navigateTo(QString::fromLatin1(screen.route), {});
      app.settle();
      ASSERT_EQ(app.navigation().currentRouteName(), QString::fromLatin1(screen.route));
      QWidget* shown = app.screen();
      ASSERT_NE(shown, nullptr);
      const QList<testing_support::CutText> cuts = testing_support::cutTextsWithRoom(shown);
      EXPECT_TRUE(cuts.isEmpty()) << testing_support::describe(cuts).toStdString();
      // Painted product rows: their chips and texts whole (no seeded text is
      // wider than a row's column).
      for (QWidget* row : shown->findChildren<QWidget*>(QStringLiteral("productCardList"))) {
        if (!row->isVisibleTo(shown)) continue;
        const QStringList elided = testing_support::elidedTextsDrawnBy(row);
        EXPECT_TRUE(elided.isEmpty()) << elided.join(u'|').toStdString();
      }
      // Within the window (which may keep a minimum size of its own).
      EXPECT_LE(shown->mapTo(&app.window, QPoint(0, shown->height())).y(), app.window.height());
      app.window.grab().save(QStringLiteral("/tmp/keys97_walk_%1_%2.png")
                                 .arg(QString::fromLatin1(screen.picture))
                                 .arg(size.width()));
    }
  }
  app.backToBoard();
}

}  // namespace text_fit_walk_test
