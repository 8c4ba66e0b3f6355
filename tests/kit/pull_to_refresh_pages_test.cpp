// The pull-to-refresh gesture on a page shown in its view's place (an empty
// or error page): it pulls whatever the hidden view was scrolled to, and
// not while the view beside it is scrolled down.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/kit/pull_to_refresh.h"

namespace pull_pages_test {
namespace {

using zunaro::PullToRefresh;

// Pressed near the top of `page`'s label, let go 100 pixels lower: the
// label takes no press, so the page hears it as the window passes it on.
void dragDownOn(QWidget* page) {
  auto* label = page->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  const QPoint at(label->width() / 2, 4);
  QTest::mousePress(label, Qt::LeftButton, {}, at);
  QTest::mouseMove(label, at + QPoint(0, 50));
  QTest::mouseRelease(label, Qt::LeftButton, {}, at + QPoint(0, 100));
}

// A view scrolled far down in a stack with a page that may take its place,
// and a strip under the stack (always on screen), both watched.
struct Body {
  Body() {
    window.resize(400, 300);
    auto* column = new QVBoxLayout(&window);
    stack = new QStackedWidget(&window);
    column->addWidget(stack, 1);
    view = new QScrollArea(stack);
    auto* tall = new QWidget;
    tall->setMinimumHeight(2000);
    view->setWidget(tall);
    view->setWidgetResizable(true);
    page = pageWith(QStringLiteral("Nada por aqui"), stack);
    stack->addWidget(view);
    stack->addWidget(page);
    strip = pageWith(QStringLiteral("Filtro"), &window);
    column->addWidget(strip);
    auto* pull = new PullToRefresh(view, [this] { ++pulls; });
    pull->watch(page);
    pull->watch(strip);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QScrollBar* bar = view->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
  }

  static QWidget* pageWith(const QString& text, QWidget* parent) {
    auto* made = new QWidget(parent);
    auto* column = new QVBoxLayout(made);
    column->addWidget(new QLabel(text, made));
    return made;
  }

  QWidget window;
  QStackedWidget* stack{};
  QScrollArea* view{};
  QWidget* page{};
  QWidget* strip{};
  int pulls{0};
};

TEST(PullToRefreshPages, APageInTheViewsPlacePullsWhereverTheViewWasScrolledTo) {
  Body body;
  // Beside the view on screen, scrolled down: not at its top.
  dragDownOn(body.strip);
  EXPECT_EQ(body.pulls, 0);

  // In the view's place: where the hidden view was scrolled to is out of
  // sight.
  body.stack->setCurrentWidget(body.page);
  ASSERT_FALSE(body.view->isVisible());
  dragDownOn(body.page);
  EXPECT_EQ(body.pulls, 1);
}

}  // namespace
}  // namespace pull_pages_test
