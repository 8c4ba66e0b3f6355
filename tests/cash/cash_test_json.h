#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "translations/localization_scope.h"
#include "utils/json.h"

namespace cash_test {

// A JSON text written in a test, parsed (a failure is the test's).
inline zunaro::Json parsed(const char* json) {
  std::optional<zunaro::Json> value = zunaro::parseJson(std::string_view(json));
  EXPECT_TRUE(value.has_value()) << json;
  return value.value_or(zunaro::Json());
}

// The texts in Brazilian Portuguese, as on a shown window, while it lives.
struct Portuguese {
  Portuguese() {
    scope.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    scope.setContextProbe([] { return true; });
  }
  zunaro::LocalizationScope scope;
};

}  // namespace cash_test
