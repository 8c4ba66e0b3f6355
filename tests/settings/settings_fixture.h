#pragma once

// The settings screen as the navigator opens it for a signed-in owner, over
// the printer screens' world (stand-in, scope, spooler, Bluetooth central).

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "pages/settings/settings_screen.h"
#include "print/printer_screens_fixture.h"
#include "provider/settings_screen_provider.h"
#include "routes/navigation_service.h"
#include "routes/route_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/switch_app.h"

namespace settings_test {

using testing_support::drive;
using testing_support::waitUntil;

class SettingsFixture : public printer_screens_support::PrinterScreensFixture {
 protected:
  void SetUp() override {
    PrinterScreensFixture::SetUp();
    // A fatal failure in the base SetUp() only returns from that function, so it is checked again
    // before its window and scope are used.
    if (HasFatalFailure()) return;
    stack = testing_support::showNavigatorWindow(scope, window, window.size());
  }
  void TearDown() override {
    PrinterScreensFixture::TearDown();
    navigation().setNavigator(nullptr);
    navigation().setMainWindow(nullptr);
  }

  // The company's configuration on the stand-in, changed before sign-in.
  QJsonObject serverConfiguration() {
    return server.store()
        .value(QStringLiteral("company"))
        .toObject()
        .value(QStringLiteral("configuration"))
        .toObject();
  }
  void setServerConfiguration(const QJsonObject& configuration) {
    // toObject() gives a copy, so the changed company has to be set back into the store to take
    // effect.
    QJsonObject company = server.store().value(QStringLiteral("company")).toObject();
    company.insert(QStringLiteral("configuration"), configuration);
    server.store().set(QStringLiteral("company"), company);
  }
  static QJsonObject networkPrinter(qint64 id, const char* name, const char* address) {
    return QJsonObject{{"id", id},
                       {"printer_name", QString::fromUtf8(name)},
                       {"printer_address", QString::fromLatin1(address)},
                       {"printer_port", "9100"},
                       {"printer_type", "network"},
                       {"printer_size", "80mm"}};
  }
  // Only these server printers (the seed's are replaced).
  void setServerPrinters(const QJsonArray& printers) {
    QJsonObject configuration = serverConfiguration();
    configuration.insert(QStringLiteral("printers"), printers);
    setServerConfiguration(configuration);
  }

  // "/settings" through the navigator, once its first reload has ended.
  zunaro::SettingsScreen* open(const QVariant& arguments = {}, int width = 1400) {
    // Counted before navigating: if two reads are already logged, the wait below ends only after a
    // third. isLoading() alone could still be false before the reload begins.
    const int reads = server.requestCount(QStringLiteral("auth/me"));
    window.resize(width, 900);
    navigation().navigateTo(QStringLiteral("/settings"), arguments);
    screen = qobject_cast<zunaro::SettingsScreen*>(navigation().currentPage()->screen());
    EXPECT_NE(screen, nullptr);
    if (screen == nullptr) return nullptr;
    EXPECT_TRUE(waitUntil([this, reads] {
      return server.requestCount(QStringLiteral("auth/me")) > reads && !holder().isLoading();
    }));
    QCoreApplication::processEvents();
    return screen;
  }
  zunaro::SettingsScreenProvider& holder() { return screen->provider(); }

  // Types the way the keyboard does, after selecting what is there.
  static void retype(zunaro::InputApp* field, const QString& text) {
    QLineEdit* line = field->lineEdit();
    line->setFocus();
    line->selectAll();
    // keyClicks() with an empty text sends no key and would leave the selected text in place;
    // Backspace deletes it.
    if (text.isEmpty()) {
      QTest::keyClick(line, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(line, text);
    }
  }
  static void tap(zunaro::SwitchApp* row) {
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
  }
  void save() {
    // Ends on a new request and the end of saving, not on success, so refused and dropped saves
    // can go through here too.
    const int puts = server.requestCount(QStringLiteral("configurations/"));
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this, puts] {
      return server.requestCount(QStringLiteral("configurations/")) > puts && !holder().isSaving();
    }));
  }
  QJsonObject lastPut() {
    const QList<standin::StandinRequest> sent = server.requests(QStringLiteral("configurations/"));
    return sent.isEmpty() ? QJsonObject{} : sent.last().json().toObject();
  }
  void shot(const QString& file) {
    // Without the environment variable no picture is written, and the tests run the same way.
    if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      window.grab().save(out + u'/' + file);
    }
  }

  QStackedWidget* stack{};
  // Set anew by each open(); a pointer kept from an earlier open() refers to the earlier page.
  zunaro::SettingsScreen* screen{};
};

}  // namespace settings_test
