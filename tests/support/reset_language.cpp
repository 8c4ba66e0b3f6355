// Part of every test binary that links the application (see
// zunaro_add_test_binary): no language outlives its test. A localization
// still in force or a formatting locale left behind would change the texts
// and numbers the next test sees.
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include "translations/translations.h"

namespace {

class ResetLanguage : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    zunaro::Translations::setLocalization(nullptr);
    zunaro::Translations::setFormattingLocale(QString());
    QLocale::setDefault(QLocale::c());
  }
};

// Registered before main runs, as gtest allows for listeners and environments.
[[maybe_unused]] const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetLanguage);
  return true;
}();

}  // namespace
