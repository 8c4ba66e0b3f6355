// The sort dialog of the open orders tab, driven as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <stdexcept>
#include <vector>

#include "support/fake_feedback.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/orders/order_filter_sort_modal.h"
#include "provider/order_filter_sort_modal_provider.h"

namespace orders_test {
namespace {

using zunaro::OrderFilterSortModal;
using zunaro::OrderFilterSortModalProvider;
using zunaro::OrderSortType;

// The dialog together with what it reports to. Each type handed to the select callback lands in
// applied in call order, so a test can check both the value and the number of calls. The callback
// holds this, so the struct has to stay where it was built.
struct SortDialogUnderTest {
  explicit SortDialogUnderTest(OrderSortType current) {
    auto* provider = new OrderFilterSortModalProvider(&feedback);
    provider->setSelected(current);
    provider->setOnSelect([this](OrderSortType type) { applied.push_back(type); });
    dialog = new OrderFilterSortModal(provider);
    dialog->show();
  }
  // Runs before the members are destroyed, so feedback, which the provider was given a pointer to,
  // still exists while the dialog goes.
  ~SortDialogUnderTest() { delete dialog; }

  QAbstractButton* option(const char* wire) const {
    return dialog->findChild<QAbstractButton*>(QStringLiteral("sort_") + QLatin1String(wire));
  }
  // The options drawn selected, by wire name.
  QStringList selected() const {
    QStringList names;
    // Names come out in the order of this list, not in the order of the taps. All three buttons
    // must exist, as the lookup is used without a check.
    for (const char* wire : {"alphabetical", "createdAt", "tablesFirst"}) {
      if (option(wire)->property("selected").toBool()) names << wire;
    }
    return names;
  }
  void click(QAbstractButton* button) const {
    // ASSERT leaves only this function: with a missing button the failure is recorded, the click
    // is skipped and the calling test goes on.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  testing_support::FakeFeedback feedback;
  OrderFilterSortModal* dialog{};
  std::vector<OrderSortType> applied;
};

TEST(OrderSortModal, OffersThreeOrdersWithTheOneInForceSelected) {
  SortDialogUnderTest ui(OrderSortType::tablesFirst);
  for (const char* wire : {"alphabetical", "createdAt", "tablesFirst"}) {
    EXPECT_NE(ui.option(wire), nullptr) << wire;
  }
  // Counting by the name prefix catches a fourth option, which the lookups by name above would
  // miss.
  EXPECT_EQ(ui.dialog->findChildren<QAbstractButton*>(QRegularExpression("^sort_")).size(), 3);
  EXPECT_EQ(ui.selected(), QStringList{"tablesFirst"});
  EXPECT_EQ(ui.dialog->findChild<QLabel*>(QStringLiteral("title"))->text(),
            zunaro::Translations::tr(QStringLiteral("definir_ordenacao")));
}

TEST(OrderSortModal, TapsOnlySelectAndTheCrossAppliesNothing) {
  SortDialogUnderTest ui(OrderSortType::alphabetical);
  ui.click(ui.option("createdAt"));
  // The second tap has to take the selection away from the first, otherwise selected() would give
  // two names.
  ui.click(ui.option("tablesFirst"));
  EXPECT_EQ(ui.selected(), QStringList{"tablesFirst"});
  EXPECT_TRUE(ui.applied.empty());
  ui.click(ui.dialog->findChild<QToolButton*>(QStringLiteral("close")));
  EXPECT_EQ(ui.dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(ui.dialog->isVisible());
  EXPECT_TRUE(ui.applied.empty());
}

TEST(OrderSortModal, SearchAppliesTheSelectedTypeEvenUnchanged) {
  struct Case {
    OrderSortType current;
    const char* tap;  // nullptr: no tap
    OrderSortType expected;
  } cases[] = {
      {OrderSortType::createdAt, nullptr, OrderSortType::createdAt},
      {OrderSortType::alphabetical, "tablesFirst", OrderSortType::tablesFirst},
      // A type this dialog does not offer: nothing drawn selected, and it
      // is what "buscar" hands back until an option is tapped.
      {OrderSortType::closeDateDesc, nullptr, OrderSortType::closeDateDesc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zunaro::toWire(c.current).toStdString());
    SortDialogUnderTest ui(c.current);
    if (c.current == OrderSortType::closeDateDesc) {
      EXPECT_TRUE(ui.selected().isEmpty());
    }
    if (c.tap) ui.click(ui.option(c.tap));
    ui.click(ui.dialog->findChild<zunaro::ButtonApp*>(QStringLiteral("buscar")));
    // Comparing the whole list also checks that there was exactly one call: alphabetical with a
    // tap on tablesFirst gives {tablesFirst}, not both types.
    EXPECT_EQ(ui.applied, std::vector<OrderSortType>{c.expected});
  }
}

TEST(OrderSortModal, AFailingCallbackIsAnErrorToast) {
  SortDialogUnderTest ui(OrderSortType::alphabetical);
  // Replaces the recording callback set at construction. The exception has to be caught on its way
  // out of the click, and its text becomes the toast.
  ui.dialog->provider()->setOnSelect(
      [](OrderSortType) { throw std::runtime_error("preferências indisponíveis"); });
  ui.click(ui.dialog->findChild<zunaro::ButtonApp*>(QStringLiteral("buscar")));
  ASSERT_EQ(ui.feedback.toasts.size(), 1);
  EXPECT_EQ(ui.feedback.toasts.front().message, "preferências indisponíveis");
}

}  // namespace
}  // namespace orders_test
