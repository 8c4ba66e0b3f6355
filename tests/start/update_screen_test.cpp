// The update screen's top bar, driven through the real start sequence.
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "pages/update/update_screen.h"
#include "provider/update_provider.h"
#include "routes/route_page.h"
#include "start_fixture.h"
#include "translations/translations.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/toolbar_update_widget.h"
#include "widgets/kit/toolbar_user.h"

namespace start_test {
namespace {

using testing_support::drive;

class UpdateScreenTest : public UpdateFixture {
 protected:
  // A newer version that is not silent, so the start sequence opens "/update".
  void publish(bool mandatory) { UpdateFixture::publish("1.14.10", mandatory, false); }
  zunaro::UpdateScreen* openedScreen() {
    if (start() == nullptr || !waitForRoute(QStringLiteral("/update"))) return nullptr;
    return currentScreen<zunaro::UpdateScreen>();
  }
};

struct BarCase {
  const char* name;
  bool mandatory;
  bool backShown;
  bool laterShown;
  bool mandatoryLineShown;
};

class UpdateScreenBarTest : public UpdateScreenTest,
                            public ::testing::WithParamInterface<BarCase> {};

TEST_P(UpdateScreenBarTest, KitBarWithoutTheUpdateHint) {
  const BarCase& row = GetParam();
  publish(row.mandatory);
  zunaro::UpdateScreen* screen = openedScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(provider().updateAvailable());
  zunaro::ToolbarApp* bar = screen->toolbar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->title(), zunaro::Translations::tr(QStringLiteral("atualizar_aplicativo")));
  EXPECT_EQ(bar->height(), 67);
  EXPECT_EQ(bar->geometry().top(), 0);
  EXPECT_EQ(bar->width(), screen->width());
  // The screen itself is about the update: no hint, although one exists.
  EXPECT_FALSE(bar->updateWidget()->isVisibleTo(bar));
  // The screen's own arrow stands in the bar's back button's place.
  EXPECT_FALSE(bar->backButton()->isVisibleTo(bar));
  EXPECT_EQ(bar->leadingWidget(), screen->backButton());
  EXPECT_EQ(screen->backButton()->isVisibleTo(bar), row.backShown);
  EXPECT_EQ(screen->backButton()->kitIcon(), zunaro::KitIcon::ArrowBack);
  EXPECT_EQ(screen->laterButton()->isVisibleTo(screen), row.laterShown);
  EXPECT_TRUE(screen->updateButton()->isVisibleTo(screen));
  bool mandatoryLine = false;
  for (QLabel* label : screen->findChildren<QLabel*>()) {
    if (label->text() == zunaro::Translations::tr(QStringLiteral("atualizacao_obrigatoria"))) {
      mandatoryLine = label->isVisibleTo(screen);
    }
  }
  EXPECT_EQ(mandatoryLine, row.mandatoryLineShown);
  // Nobody is signed in on the way to the update: no user block either.
  EXPECT_FALSE(bar->userWidget()->isVisibleTo(bar));
}

INSTANTIATE_TEST_SUITE_P(Rows, UpdateScreenBarTest,
                         ::testing::Values(BarCase{"Optional", false, true, true, false},
                                           BarCase{"Mandatory", true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateScreenTest, BackAloneOnTheNavigatorGoesOnAsLater) {
  publish(false);
  zunaro::UpdateScreen* screen = openedScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(navigation().pages().size(), 1);
  QTest::mouseClick(screen->backButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  EXPECT_EQ(navigation().pages().size(), 1);
  EXPECT_TRUE(provider().updatePromptHandled());
  // The sequence ran again without a second check.
  EXPECT_EQ(server.requestCount(QStringLiteral("versions/check-for-update")), 1);
}

TEST_F(UpdateScreenTest, BackOverAnotherScreenClosesOnlyTheUpdateScreen) {
  publish(false);
  ASSERT_NE(openedScreen(), nullptr);
  // "depois", then the update opened again on top of the login screen, as
  // the top bar's hint does.
  QTest::mouseClick(currentScreen<zunaro::UpdateScreen>()->laterButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  navigation().navigateTo(QStringLiteral("/update"));
  ASSERT_TRUE(waitForRoute(QStringLiteral("/update")));
  ASSERT_EQ(navigation().pages().size(), 2);
  zunaro::UpdateScreen* screen = currentScreen<zunaro::UpdateScreen>();
  ASSERT_NE(screen, nullptr);
  QTest::mouseClick(screen->backButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  EXPECT_EQ(navigation().pages().size(), 1);
}

// The screen as the user sees it, in its three states, saved beside the
// kit's galleries (build/update_screen.png) to look it over.
TEST_F(UpdateScreenTest, RendersItsStatesToAPicture) {
  publish(false);
  zunaro::UpdateScreen* screen = openedScreen();
  ASSERT_NE(screen, nullptr);
  window.resize(1100, 520);
  QCoreApplication::processEvents();
  QList<QImage> shots;
  shots << screen->grab().toImage();
  provider().setIsDownloading(true);
  provider().setDownloadProgress(0.4);
  provider().setDownloadStatus(QStringLiteral("Baixando: 40%"));
  QCoreApplication::processEvents();
  shots << screen->grab().toImage();
  provider().setIsDownloading(false);
  provider().setDownloadStatus(QString());
  publish(true);
  drive(provider().checkUpdate());
  QCoreApplication::processEvents();
  shots << screen->grab().toImage();

  QImage sheet(shots.first().width(), shots.first().height() * int(shots.size()),
               QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  for (int i = 0; i < shots.size(); ++i) painter.drawImage(0, i * shots.first().height(), shots[i]);
  painter.end();
  const QString path = QDir(QCoreApplication::applicationDirPath())
                           .absoluteFilePath(QStringLiteral("../update_screen.png"));
  ASSERT_TRUE(sheet.save(path));
  // The bar spans the top in the brand colour.
  EXPECT_EQ(shots.first().pixelColor(550, 5), QColor::fromRgba(0xFF1E487B));
}

}  // namespace
}  // namespace start_test
