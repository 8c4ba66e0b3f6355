/*
 * Checks a holder that behaves like std::optional when read, assigned or emptied, but keeps its
 * value at a stable address when moved. The tests use a small struct with a text and a number,
 * changing one box and then looking at the other to tell copies from shared values.
 */
#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <utility>

#include "utils/boxed.h"

namespace {

using zunaro::Boxed;

struct Part {
  QString name;
  int amount{};
};

TEST(Boxed, ReadsLikeAnOptional) {
  Boxed<Part> box;
  EXPECT_FALSE(box.has_value());
  EXPECT_FALSE(box);
  EXPECT_TRUE(box == std::nullopt);
  // Reading an empty box throws the standard library's own exception, so code written for
  // std::optional can keep its handlers.
  EXPECT_THROW(box.value(), std::bad_optional_access);
  EXPECT_EQ(box.value_or(Part{QStringLiteral("fallback"), 0}).name, QStringLiteral("fallback"));

  box = Part{QStringLiteral("bacon"), 2};
  ASSERT_TRUE(box);
  EXPECT_EQ(box->name, QStringLiteral("bacon"));
  EXPECT_EQ((*box).amount, 2);
  EXPECT_EQ(box.toOptional()->amount, 2);

  box = std::nullopt;
  EXPECT_FALSE(box);
  box = std::optional<Part>(Part{QStringLiteral("cheese"), 1});
  EXPECT_EQ(box->name, QStringLiteral("cheese"));
  // An empty std::optional must empty a full box, just as nullopt does.
  box = std::optional<Part>();
  EXPECT_FALSE(box);
}

TEST(Boxed, CopiesAreIndependent) {
  Boxed<Part> original = Part{QStringLiteral("bacon"), 1};
  Boxed<Part> copy = original;
  copy->amount = 5;
  EXPECT_EQ(original->amount, 1);

  Boxed<Part> assigned;
  assigned = original;
  original->name = QStringLiteral("changed");
  EXPECT_EQ(assigned->name, QStringLiteral("bacon"));

  // Copying an empty box over a full one empties it.
  assigned = Boxed<Part>();
  EXPECT_FALSE(assigned);

  // Self-assignment keeps the value.
  Boxed<Part>& alias = original;
  // Going through a reference makes this a true self-assignment; a box that dropped its old value
  // before copying would lose the name here.
  original = alias;
  EXPECT_EQ(original->name, QStringLiteral("changed"));
}

TEST(Boxed, MoveTakesTheValue) {
  Boxed<Part> from = Part{QStringLiteral("egg"), 3};
  // The address is noted before the move, because an equal address afterwards proves that the
  // object itself was handed over. A newly built Part would sit elsewhere.
  const Part* held = &*from;
  Boxed<Part> to = std::move(from);
  ASSERT_TRUE(to);
  EXPECT_EQ(&*to, held);  // moved, not copied
  EXPECT_EQ(to->amount, 3);
}

}  // namespace
