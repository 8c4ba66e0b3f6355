#include "widgets/orders/order_board_deps.h"

#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "support/fake_feedback.h"

namespace orders_test {
namespace {

using zunaro::ToastOverlayTypeEnum;

// What the board's tabs do when an opener fails: the failure's text as a
// toast of the kind the tab asks for, and nothing when nothing failed.
struct FailureToastCase {
  const char* name;
  bool throws;
  std::optional<ToastOverlayTypeEnum> type;
  int toasts;
};

TEST(BoardFailureToast, ShowsWhatFailedAsAToastOfTheTabsKind) {
  const FailureToastCase cases[] = {
      {"a failure, as an error", true, ToastOverlayTypeEnum::error, 1},
      {"a failure, without a coloured bar", true, std::nullopt, 1},
      {"nothing failed", false, ToastOverlayTypeEnum::error, 0},
  };
  for (const FailureToastCase& c : cases) {
    testing_support::FakeFeedback feedback;
    bool ran = false;
    zunaro::toastWhatFails(
        &feedback,
        [&] {
          ran = true;
          if (c.throws) throw std::runtime_error("Pedido sem mesa");
        },
        c.type);
    EXPECT_TRUE(ran) << c.name;
    ASSERT_EQ(int(feedback.toasts.size()), c.toasts) << c.name;
    if (c.toasts == 0) continue;
    EXPECT_EQ(feedback.toasts[0].message, QStringLiteral("Pedido sem mesa")) << c.name;
    EXPECT_EQ(feedback.toasts[0].options.type, c.type) << c.name;
  }
}

TEST(BoardFailureToast, AFailureWithNoWhereToShowItIsSwallowed) {
  EXPECT_NO_THROW(zunaro::toastWhatFails(
      nullptr, [] { throw std::runtime_error("sem janela"); }, ToastOverlayTypeEnum::error));
}

}  // namespace
}  // namespace orders_test
