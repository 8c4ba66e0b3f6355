/*
 * Checks how a scope makes, finds and destroys the objects it holds, and how scopes nest. First
 * and Second write each construction and destruction to one shared event list, which the first
 * test clears and later compares as a whole. The second test replaces a service in an inner scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/app_scope.h"

namespace {

std::vector<std::string> g_events;

struct First {
  First() { g_events.push_back("make first"); }
  ~First() { g_events.push_back("drop first"); }
};

struct Second {
  // Asking for First in the initializer finishes it before Second is made, so newest-first
  // teardown keeps this reference valid until Second is gone.
  explicit Second(zunaro::AppScope& scope) : first(scope.get<First>()) {
    g_events.push_back("make second");
  }
  ~Second() { g_events.push_back("drop second"); }
  First& first;
};

struct Service {
  virtual ~Service() = default;
  virtual int answer() const { return 1; }
};
struct FakeService : Service {
  int answer() const override { return 42; }
};

TEST(AppScope, CreatesOnFirstUseAndDestroysNewestFirst) {
  g_events.clear();
  {
    zunaro::AppScope scope;
    EXPECT_EQ(zunaro::AppScope::current(), &scope);
    // find gives null for an object not made yet; get makes it.
    EXPECT_EQ(scope.find<First>(), nullptr);
    Second& second = scope.get<Second>();
    EXPECT_EQ(&second, &scope.get<Second>());
    EXPECT_EQ(&second.first, scope.find<First>());
  }
  EXPECT_EQ(zunaro::AppScope::current(), nullptr);
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"make first", "make second", "drop second", "drop first"}));
}

TEST(AppScope, NestedScopesAndFakes) {
  zunaro::AppScope outer;
  outer.get<Service>();
  {
    zunaro::AppScope inner;
    inner.set<Service>(std::make_unique<FakeService>());
    EXPECT_EQ(zunaro::AppScope::current(), &inner);
    EXPECT_EQ(inner.get<Service>().answer(), 42);
  }
  EXPECT_EQ(zunaro::AppScope::current(), &outer);
  // The fake lived in the inner scope only, so the outer Service still answers 1.
  EXPECT_EQ(outer.get<Service>().answer(), 1);
}

}  // namespace
