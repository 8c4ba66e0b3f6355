// The user forms' checks in order: which errors show, which are cleared,
// which are left, and which field takes the focus.
#include <gtest/gtest.h>

#include <QObject>

#include <array>
#include <optional>
#include <vector>

#include "provider/user_form_fields.h"

namespace {

using zunaro::FieldCheck;
using zunaro::FocusNode;
using zunaro::passesInOrder;

struct Case {
  const char* name;
  std::array<bool, 3> valid;
  bool passed;
  // The errors after the run; each field starts with "old".
  std::array<const char*, 3> errors;
  int focused;  // -1: none
};

TEST(UserFormFields, EveryCheckRunsAndTheFirstFailureTakesTheFocus) {
  const std::vector<Case> cases = {
      {"all pass: every old error goes", {true, true, true}, true, {"", "", ""}, -1},
      {"first fails: the others lose theirs", {false, true, true}, false, {"m0", "", ""}, 0},
      {"second and third fail: both said, the second focused",
       {true, false, false},
       false,
       {"", "m1", "m2"},
       1},
      {"first and last fail", {false, true, false}, false, {"m0", "", "m2"}, 0},
      {"last fails", {true, true, false}, false, {"", "", "m2"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QObject field;
    std::array<FocusNode, 3> focus;
    int focused = -1;
    for (int i = 0; i < 3; ++i) {
      FocusNode::Actions actions;
      actions.requestFocus = [&focused, i] { focused = i; };
      focus[i].bind(&field, actions);
    }
    std::array<QString, 3> errors = {QStringLiteral("old"), QStringLiteral("old"),
                                     QStringLiteral("old")};
    const bool passed = passesInOrder<QString>({
        {c.valid[0], errors[0], QStringLiteral("m0"), focus[0]},
        {c.valid[1], errors[1], QStringLiteral("m1"), focus[1]},
        {c.valid[2], errors[2], QStringLiteral("m2"), focus[2]},
    });
    EXPECT_EQ(passed, c.passed);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(errors[i], QString::fromLatin1(c.errors[i])) << i;
    EXPECT_EQ(focused, c.focused);
  }
}

// With optional errors a passing field has none at all, not an empty one.
TEST(UserFormFields, APassingOptionalErrorIsNone) {
  FocusNode focus;
  std::optional<QString> first = QStringLiteral("old");
  std::optional<QString> second;
  EXPECT_FALSE(passesInOrder<std::optional<QString>>({
      {true, first, QStringLiteral("m0"), focus},
      {false, second, QStringLiteral("m1"), focus},
  }));
  EXPECT_FALSE(first.has_value());
  EXPECT_EQ(second, QStringLiteral("m1"));
}

}  // namespace
