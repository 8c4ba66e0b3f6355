// The login card's shadow, painted beneath it by the page: there beside the
// card on what the window shows, following the card when error lines make it
// longer, and left alone when a key is typed in a field.
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <cstdlib>

#include "pages/login/login_screen.h"
#include "provider/login_screen_provider.h"
#include "start_fixture.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/input_app.h"

namespace start_test {
namespace {

using testing_support::drive;
using testing_support::waitUntil;

// The regions a widget was asked to paint.
class LoginPaintLog : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted << static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QList<QRegion> painted;
};

class LoginCardShadowTest : public StartFixture {
 protected:
  void SetUp() override {
    StartFixture::SetUp();
    window.resize(1100, 720);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  zunaro::LoginScreen* openLogin() {
    if (start() == nullptr || !waitForRoute(QStringLiteral("/login"))) return nullptr;
    auto* screen = currentScreen<zunaro::LoginScreen>();
    if (screen == nullptr) return nullptr;
    card = screen->findChild<QFrame*>(QStringLiteral("loginCard"));
    centre = screen->findChild<QWidget*>(QStringLiteral("loginCentre"));
    return card && centre ? screen : nullptr;
  }

  // What the window shows now, from its backing store.
  QImage shown() {
    QTest::qWait(50);
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
  }
  QPoint onWindow(QPoint onCard) { return card->mapTo(&window, onCard); }

  QFrame* card{};
  QWidget* centre{};
};

TEST_F(LoginCardShadowTest, TheShadowLiesBesideTheCardAndFollowsItWhenItGrows) {
  zunaro::LoginScreen* screen = openLogin();
  ASSERT_NE(screen, nullptr);
  // The card stands free in the middle, with room for its shadow below.
  const QRect place(card->mapTo(screen, QPoint()), card->size());
  EXPECT_GE(card->width(), 400);
  EXPECT_LE(card->width(), 480);
  EXPECT_LE(std::abs(place.center().x() - screen->rect().center().x()), 1);
  EXPECT_GE(screen->height() - place.bottom(), 45);

  auto darkness = [](const QImage& image, QPoint at) { return 255 - qGray(image.pixel(at)); };
  // Under the bottom edge, below the left edge: darker than the same place
  // with no card over the gradient.
  const QImage withCard = shown();
  const int cardHeight = card->height();
  const QPoint below = onWindow({card->width() / 2, cardHeight + 8});
  const QPoint beside = onWindow({-6, cardHeight / 2});
  card->hide();
  const QImage bare = shown();
  card->show();
  EXPECT_GE(darkness(withCard, below) - darkness(bare, below), 12);
  EXPECT_GE(darkness(withCard, beside) - darkness(bare, beside), 3);

  // Error lines make the card longer: what the window shows around it is
  // what a fresh paint gives, with no shadow left where the corners were.
  drive(screen->provider().login());
  ASSERT_TRUE(waitUntil([&] { return card->height() > cardHeight; }));
  const QImage longer = shown();
  const QImage fresh = window.grab().toImage();
  ASSERT_EQ(longer.size(), fresh.size());
  const QRect onCard(onWindow({}), card->size());
  const QRect around = onCard.adjusted(-40, -40, 40, 60).intersected(longer.rect());
  int stale = 0;
  for (int y = around.top(); y <= around.bottom(); ++y) {
    for (int x = around.left(); x <= around.right(); ++x) {
      if (onCard.contains(x, y)) continue;
      // The gradient may round a step apart when painted in pieces.
      const QRgb a = longer.pixel(x, y);
      const QRgb b = fresh.pixel(x, y);
      if (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
          std::abs(qBlue(a) - qBlue(b)) > 2)
        ++stale;
    }
  }
  EXPECT_EQ(stale, 0);
  EXPECT_GE(darkness(longer, onWindow({-6, card->height() - 40})) -
                darkness(bare, onWindow({-6, card->height() - 40})),
            3);
}

// A key repaints the field: not the card around it, not its shadow.
TEST_F(LoginCardShadowTest, TypingInAFieldRepaintsOnlyTheField) {
  zunaro::LoginScreen* screen = openLogin();
  ASSERT_NE(screen, nullptr);
  zunaro::InputApp* email = screen->emailInput();
  QLineEdit* line = email->lineEdit();
  line->setFocus();
  QTest::qWait(50);
  LoginPaintLog page;
  LoginPaintLog face;
  LoginPaintLog field;
  centre->installEventFilter(&page);
  card->installEventFilter(&face);
  line->installEventFilter(&field);
  QTest::keyClicks(line, QStringLiteral("dono"));
  ASSERT_TRUE(waitUntil([&] { return !field.painted.isEmpty(); }));
  QTest::qWait(50);
  centre->removeEventFilter(&page);
  card->removeEventFilter(&face);
  line->removeEventFilter(&field);
  auto within = [](const QList<QRegion>& painted, const QRect& area) {
    for (const QRegion& region : painted) {
      if (!region.subtracted(QRegion(area)).isEmpty()) return false;
    }
    return true;
  };
  EXPECT_TRUE(within(face.painted, email->geometry())) << face.painted.size();
  EXPECT_TRUE(within(page.painted, email->geometry().translated(card->pos())))
      << page.painted.size();
}

}  // namespace
}  // namespace start_test
