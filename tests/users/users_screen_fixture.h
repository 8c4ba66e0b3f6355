#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QtTest/QTest>

#include <memory>

#include "support/fake_plugins.h"
#include "support/standin_scope_fixture.h"
#include "widgets/kit/dialog_service.h"

namespace users_test {

using namespace std::chrono_literals;

// The application's scope (session, navigator, feedback) over a shown main
// window with a page stack, the stand-in on a free port and a recording URL
// launcher, in Brazilian Portuguese.
class UsersScreenFixture : public testing_support::StandinWindowFixture {
 protected:
  UsersScreenFixture() : StandinWindowFixture({1100, 760}) { options.imageCache = true; }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinWindowFixture::SetUp());
    auto owned = std::make_unique<testing_support::FakeUrlLauncher>();
    launcher = owned.get();
    registrar.registerPlugin(zunaro::UrlLauncherPlugin::kRegistrationName, std::move(owned));
  }

  // The one shown dialog of that name, or null.
  QDialog* shownDialog(const QString& name) {
    for (QDialog* dialog : window.findChildren<QDialog*>(name)) {
      if (dialog->isVisible()) return dialog;
    }
    return nullptr;
  }

  void savePicture(QWidget* widget, const QString& name) {
    const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
    if (shots.isEmpty()) return;
    QTest::qWait(100);
    widget->grab().save(shots + u'/' + name + QStringLiteral(".png"));
  }

  testing_support::FakeUrlLauncher* launcher{};
};

}  // namespace users_test
