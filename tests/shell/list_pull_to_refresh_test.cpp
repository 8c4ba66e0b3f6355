// Pulling a list down reloads its first page: the lists opened through their
// routes as the app builds them, over the stand-in, dragged with the mouse
// from their first row as a user drags.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>
#include <optional>

#include "pages/quick_sale/quick_sale_screen.h"
#include "provider/quick_sale_screen_provider.h"
#include "routes/navigation_service.h"
#include "routes/route_page.h"
#include "support/standin_scope_fixture.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/search_box.h"
#include "widgets/catalog/product_option_groups_list_screen.h"
#include "widgets/clients/client_list_widget.h"
#include "widgets/products/product_select_widget.h"

namespace shell_test {
namespace {

using standin::StandinFault;
using testing_support::waitUntil;

// Where a list screen keeps its search text, when it has one.
using SearchField = std::function<QLineEdit*(QWidget* host)>;

struct PullCase {
  const char* name;
  QString route;
  // The request of a page of the list.
  QString path;
  // Typed before the pull (without starting a search); the first page the
  // pull asks for carries it under `searchKey`. None: the list has no search.
  SearchField searchField{};
  QString typed{};
  QString searchKey{};
  // The list searches by itself a while after typing stops.
  bool searchesAsTyped{false};
  // Whether the route's screen shows no trace of a tap on the row dragged.
  std::function<bool(QWidget* screen)> untapped{};
};

void PrintTo(const PullCase& row, std::ostream* out) {
  *out << row.name;
}

QLineEdit* optionGroupSearch(QWidget* host) {
  auto* screen = qobject_cast<zunaro::ProductOptionGroupsListScreen*>(host);
  return screen ? screen->searchBox()->input()->lineEdit() : nullptr;
}

QLineEdit* clientNameSearch(QWidget* host) {
  auto* list = host->findChild<zunaro::ClientListWidget*>();
  return list ? list->nameField() : nullptr;
}

QLineEdit* productNameSearch(QWidget* host) {
  auto* picker = qobject_cast<zunaro::ProductSelectWidget*>(host);
  return picker ? picker->nameField() : nullptr;
}

// A product tapped in the quick sale's picker goes into its cart.
bool cartEmpty(QWidget* screen) {
  auto* sale = qobject_cast<zunaro::QuickSaleScreen*>(screen);
  return sale != nullptr && !sale->provider().hasItems();
}

const PullCase kCases[] = {
    {"ProductPicker", "order/quickSale", "products/list", productNameSearch, "Coca", "name", false,
     cartEmpty},
    {"PaymentMethods", "/paymentMethod/list", "payment-method/list"},
    {"Categories", "/category/list", "categories/list"},
    {"OptionGroups", "/product-option-groups/list", "product-option-groups/list", optionGroupSearch,
     "o", "name", true},
    {"Clients", "/clients/list", "clients/list", clientNameSearch, "a", "name"},
};

class ListPullToRefreshTest : public testing_support::StandinWindowFixture,
                              public testing::WithParamInterface<PullCase> {
 protected:
  ListPullToRefreshTest() : StandinWindowFixture({1100, 760}) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinWindowFixture::SetUp());
    signIn();
    ASSERT_TRUE(waitUntil(
        [&] {
          zunaro::RoutePage* page = navigation().currentPage();
          return page && page->name() == QStringLiteral("/dashboard");
        },
        8000));
  }

  // The widget holding the list once its route is open: the route's screen,
  // or the picker that the quick sale opens over itself.
  QWidget* open(const PullCase& row) {
    pushed.emplace(navigation().push(row.route));
    QWidget* host = nullptr;
    waitUntil([&] {
      zunaro::RoutePage* page = navigation().currentPage();
      if (!page || page->name() != row.route || !page->screen()->isVisible()) return false;
      host = page->screen();
      if (row.path == QStringLiteral("products/list")) {
        host = nullptr;
        for (auto* picker : window.findChildren<zunaro::ProductSelectWidget*>()) {
          if (picker->isVisible()) host = picker;
        }
      }
      return host != nullptr;
    });
    return host;
  }

  static QAbstractScrollArea* listOf(QWidget* host) {
    if (auto* picker = qobject_cast<zunaro::ProductSelectWidget*>(host)) return picker->list();
    auto* body = host->findChild<zunaro::RecordListBody*>();
    return body ? body->scrollArea() : nullptr;
  }

  // The body's page that holds the list, and the stack showing it.
  static QWidget* listPage(QAbstractScrollArea* list, QStackedWidget** stack) {
    QWidget* page = list;
    while (page->parentWidget() && !qobject_cast<QStackedWidget*>(page->parentWidget())) {
      page = page->parentWidget();
    }
    *stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    return page;
  }

  // The page shown while the first page loads: the first of the body's
  // pages, the skeleton.
  static QWidget* loadingPage(QStackedWidget* stack) { return stack->widget(0); }

  int pageOneRequests(const QString& path) const {
    int count = 0;
    for (const standin::StandinRequest& request : server.requests(path)) {
      if (request.json().toObject().value(QStringLiteral("page")).toInt() == 1) ++count;
    }
    return count;
  }

  // The list's first row; in the picker, the first product a tap picks
  // (not a half-and-half one).
  static QWidget* firstRow(QWidget* host) {
    if (auto* picker = qobject_cast<zunaro::ProductSelectWidget*>(host)) {
      for (zunaro::ProductCardListSelect* row : picker->rows()) {
        if (!row->product().halfAndHalfProduct) return row;
      }
      return nullptr;
    }
    auto* body = host->findChild<zunaro::RecordListBody*>();
    return body && !body->rows().isEmpty() ? body->rows().first() : nullptr;
  }

  // Presses on the first row (on its first text, which passes the press
  // on to the row), drags 120 pixels down and lets go, through the window
  // as the mouse does.
  static void dragDown(QWidget* row) {
    QWidget* part = row;
    for (QLabel* label : row->findChildren<QLabel*>()) {
      if (label->isVisible()) {
        part = label;
        break;
      }
    }
    QWidget* top = row->window();
    QWindow* handle = top->windowHandle();
    const QPoint start = part->mapTo(top, part->rect().center());
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    for (int step = 30; step <= 120; step += 30) {
      QTest::mouseMove(handle, start + QPoint(0, step));
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, 120));
  }

  std::optional<QCoro::Task<QVariant>> pushed;
};

TEST_P(ListPullToRefreshTest, DraggingTheFirstRowDownReloadsPageOneUnderTheLoadingPage) {
  const PullCase& row = GetParam();
  QWidget* host = open(row);
  ASSERT_NE(host, nullptr);
  QAbstractScrollArea* list = listOf(host);
  ASSERT_NE(list, nullptr);
  QStackedWidget* stack = nullptr;
  QWidget* page = listPage(list, &stack);
  ASSERT_NE(stack, nullptr);
  ASSERT_TRUE(waitUntil([&] { return stack->currentWidget() == page; }, 8000));
  if (row.searchField) {
    QLineEdit* field = row.searchField(host);
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, row.typed);
    // A list that searches as it is typed into has shown that search.
    if (row.searchesAsTyped) {
      ASSERT_TRUE(waitUntil(
          [&] {
            const QList<standin::StandinRequest> asked = server.requests(row.path);
            return !asked.isEmpty() &&
                   asked.last().json().toObject().value(row.searchKey).toString() == row.typed;
          },
          8000));
      ASSERT_TRUE(waitUntil([&] { return stack->currentWidget() == page; }, 8000));
    }
  }
  const QList<QDialog*> dialogsBefore = window.findChildren<QDialog*>();
  zunaro::RoutePage* routePage = navigation().currentPage();

  // The server holds the reply a while; the loading page shows from the
  // request on and gives way to the list only when the reply is in.
  server.clearRequests();
  server.setFault(QStringLiteral("POST ") + row.path, StandinFault::delay(400).once());
  std::optional<bool> loadingWhenAsked;
  QList<QWidget*> shown;
  QObject watching;  // the watches end with the test
  QObject::connect(&server, &standin::StandinServer::requestReceived, &watching,
                   [&](const standin::StandinRequest& request) {
                     if (request.path == row.path && !loadingWhenAsked)
                       loadingWhenAsked = stack->currentWidget() == loadingPage(stack);
                   });
  QObject::connect(stack, &QStackedWidget::currentChanged, &watching,
                   [&](int index) { shown.append(stack->widget(index)); });

  QWidget* dragged = firstRow(host);
  ASSERT_NE(dragged, nullptr);
  dragDown(dragged);
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(row.path) >= 1; }));
  ASSERT_TRUE(waitUntil([&] { return stack->currentWidget() == page; }, 8000));

  EXPECT_EQ(pageOneRequests(row.path), 1);
  EXPECT_EQ(server.requestCount(row.path), 1);
  EXPECT_EQ(loadingWhenAsked, std::optional<bool>(true));
  EXPECT_EQ(shown, (QList<QWidget*>{loadingPage(stack), page}));
  if (row.searchField) {
    const QJsonObject body = server.requests(row.path).first().json().toObject();
    EXPECT_EQ(body.value(row.searchKey).toString(), row.typed);
  }
  // Only the list moved: the row dragged was not tapped.
  EXPECT_EQ(navigation().currentPage(), routePage);
  EXPECT_TRUE(host->isVisible());
  if (row.untapped) EXPECT_TRUE(row.untapped(routePage->screen()));
  EXPECT_EQ(window.findChildren<QDialog*>(), dialogsBefore);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListPullToRefreshTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PullCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace shell_test
