// The phone-number library is loaded on the first use of PhoneNumbers, not at
// start-up; when it cannot be loaded no number reads and one warning says
// why. Each case runs in a process of its own (this binary, filtered to the
// child test below), since the library is loaded once per process.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include "utils/phone/phone_numbers.h"

namespace {

using zunaro::PhoneNumbers;

// The parent test sets this variable to "loaded" or "missing" and the child picks its expectations
// by it. Where it is unset or empty the child skips itself, so an ordinary run of the whole binary
// passes over it.
constexpr char kPhoneChildExpect[] = "ZUNARO_PHONE_TEST_EXPECT";
constexpr char kPhoneOffWarning[] = "phone numbers off";

bool PhoneLibraryMapped() {
  // RTLD_NOLOAD gives a handle only when the library is already mapped, so asking does not load
  // it. The handle still adds a reference, which dlclose must give back, or the check itself would
  // hold the library in place.
  void* handle = dlopen("libphonenumber.so.8", RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

TEST(PhoneLibraryInAFreshProcess, Child) {
  const QByteArray expect = qgetenv(kPhoneChildExpect);
  if (expect.isEmpty()) GTEST_SKIP() << "run by PhoneLibrary.* in a process of its own";
  // Has to stand before the first PhoneNumbers call, since that call may map the library and the
  // check would then say nothing about start-up.
  EXPECT_FALSE(PhoneLibraryMapped()) << "mapped before the first use";
  // Twice over: the second round must not warn again.
  for (int round = 0; round < 2; ++round) {
    PhoneNumbers::warmUp();
    const std::optional<PhoneNumbers::Parsed> international =
        PhoneNumbers::parse(QStringLiteral("+55 41 99999-8888"));
    const std::optional<PhoneNumbers::Parsed> national =
        PhoneNumbers::parse(QStringLiteral("(41) 99999-8888"), QStringLiteral("BR"));
    const QString e164 = PhoneNumbers::e164(QStringLiteral("AR"), QStringLiteral("011 1234-5678"));
    const QString typed =
        PhoneNumbers::formatAsTyped(QStringLiteral("BR"), QStringLiteral("41999998888"));
    const int dialCode = PhoneNumbers::dialCodeOf(QStringLiteral("ar"));
    if (expect == "loaded") {
      // Stops the test here when nothing was read, because the next lines look inside the
      // optional.
      ASSERT_TRUE(international.has_value());
      EXPECT_EQ(international->iso, QStringLiteral("BR"));
      EXPECT_EQ(international->national, QStringLiteral("41999998888"));
      ASSERT_TRUE(national.has_value());
      EXPECT_EQ(national->dialCode, 55);
      // The trunk zero goes and the dial code comes in front: 011 1234-5678 becomes +54 11
      // 12345678.
      EXPECT_EQ(e164, QStringLiteral("+541112345678"));
      EXPECT_EQ(typed, QStringLiteral("41 99999-8888"));
      EXPECT_EQ(dialCode, 54);
      EXPECT_TRUE(PhoneLibraryMapped());
    } else {
      EXPECT_FALSE(international.has_value());
      EXPECT_FALSE(national.has_value());
      EXPECT_EQ(e164, QString()) << "no country has a code";
      // Without the library the digits come back as they were given, with no layout.
      EXPECT_EQ(typed, QStringLiteral("41999998888"));
      EXPECT_EQ(dialCode, 0);
      // Picking out digits does not depend on the library, so it must work in this branch too.
      EXPECT_EQ(PhoneNumbers::digitsOf(QStringLiteral("(41) 9999")), QStringLiteral("419999"));
      EXPECT_FALSE(PhoneLibraryMapped());
    }
  }
}

TEST(PhoneLibrary, LoadsOnFirstUseOrReadsNothingAndWarnsOnce) {
  QTemporaryFile notALibrary;
  ASSERT_TRUE(notALibrary.open());
  notALibrary.write("not a library\n");
  // Closing flushes the text to disk for the child to open. The file itself stays until the object
  // goes at the end of the test, after the last child.
  notALibrary.close();
  struct Case {
    const char* name;
    QString modulePath;  // empty: the library built beside the application
    bool reads;
  };
  const Case cases[] = {
      {"the library beside the application", QString(), true},
      {"no file at the path", QStringLiteral("/nonexistent/phone.so"), false},
      {"a file that is no library", notALibrary.fileName(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kPhoneChildExpect),
                       c.reads ? QStringLiteral("loaded") : QStringLiteral("missing"));
    // Removed first, so that a value inherited from the caller's environment cannot redirect the
    // case that names no path.
    environment.remove(QStringLiteral("ZUNARO_PHONE_MODULE"));
    if (!c.modulePath.isEmpty()) {
      environment.insert(QStringLiteral("ZUNARO_PHONE_MODULE"), c.modulePath);
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PhoneLibraryInAFreshProcess.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output =
        QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A skipped test also exits with 0, so a child that missed the variable would otherwise pass
    // without checking anything.
    EXPECT_FALSE(output.contains(QLatin1String("SKIPPED"))) << output.toStdString();
    // The child goes through its calls twice, so a count of exactly 1 shows that the second round
    // stayed silent.
    EXPECT_EQ(output.count(QLatin1String(kPhoneOffWarning)), c.reads ? 0 : 1)
        << output.toStdString();
  }
}

}  // namespace
