// An exception escaping a slot or an event handler: caught at dispatch by the
// host's application object, written to the error log as an uncaught error,
// and the program goes on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>
#include <stdexcept>

#include "guarded_application.h"
#include "interface/event_dispatch_guard.h"
#include "main/app_scope.h"
#include "utils/error_hooks.h"
#include "utils/logging/error_logger.h"

namespace {

// Q_OBJECT gives the class its own meta-object and so the name ThrowingWidget, which the log line
// is expected to show. It is also why the moc file is included at the end.
class ThrowingWidget : public QWidget {
  Q_OBJECT

 protected:
  void mousePressEvent(QMouseEvent*) override { throw std::runtime_error("falha no clique"); }
};

// Connects the process-wide application object to a logger that writes into a temporary folder,
// afresh for each test. The tests then read the log file to see what the dispatch caught.
class EventDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cast succeeds only when main created the host's application object; with a plain
    // QApplication the tests stop at the next line.
    guard = dynamic_cast<zunaro::EventDispatchGuard*>(QCoreApplication::instance());
    ASSERT_NE(guard, nullptr) << "the application object is the host's";
    // The scope takes ownership of the logger; the member is only a borrowed pointer to it.
    logger = &scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(folder.path()));
    ASSERT_TRUE(logger->initialize());
    zunaro::ErrorHooks::install(*logger);
    zunaro::ErrorHooks::attachTo(guard);
  }
  void TearDown() override {
    // The guard outlives the fixture, so a handler left in place could reach a logger that is
    // already destroyed. The check is needed because TearDown also runs after a failed assertion
    // in SetUp.
    if (guard) guard->setUncaughtHandler({});
    zunaro::ErrorHooks::uninstall();
  }

  // Reads the file anew on each call. A file that cannot be opened gives an empty text, so a check
  // for an expected entry fails.
  QString logText() const {
    QFile file(logger->filePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
  }

  // Declared before the scope and so destroyed after it: the logger is gone before its folder is
  // removed.
  QTemporaryDir folder;
  zunaro::AppScope scope;
  zunaro::ErrorLogger* logger{};
  zunaro::EventDispatchGuard* guard{};
};

TEST_F(EventDispatchTest, AThrowingEventHandlerIsLoggedAndInputGoesOn) {
  ThrowingWidget faulty;
  faulty.resize(100, 40);
  faulty.show();
  // The press throws inside the handler. Reaching the next line already shows that the exception
  // did not pass beyond the dispatch.
  QTest::mouseClick(&faulty, Qt::LeftButton);

  // Read without any wait, so the entry has to be in the file by the time the click returns.
  const QString log = logText();
  EXPECT_TRUE(
      log.contains(QStringLiteral("ERRO:\n"
                                  "Contexto: Erro assíncrono não tratado\n"
                                  "\n"
                                  "Exception: std::runtime_error\n"
                                  "Mensagem: falha no clique\n")))
      << log.toStdString();
  EXPECT_TRUE(
      log.contains(QStringLiteral("STACK TRACE:\nEvento MouseButtonPress para ThrowingWidget\n")))
      << log.toStdString();

  // The next click elsewhere is handled as usual.
  QPushButton button(QStringLiteral("ok"));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventDispatchTest, AThrowingSlotDoesNotEndTheEventLoop) {
  QObject context;
  QEventLoop loop;
  bool after = false;
  QTimer::singleShot(0, &context, [] { throw std::logic_error("falha no temporizador"); });
  // Only this second timer quits the loop, so it must still run after the first one has thrown.
  QTimer::singleShot(0, &context, [&] {
    after = true;
    loop.quit();
  });
  loop.exec();
  EXPECT_TRUE(after);
  EXPECT_TRUE(
      logText().contains(QStringLiteral("Exception: std::logic_error\n"
                                        "Mensagem: falha no temporizador\n")));
}

TEST_F(EventDispatchTest, AFailingOrMissingHandlerStillKeepsTheProgramRunning) {
  struct Case {
    const char* name;
    zunaro::EventDispatchGuard::Handler handler;
  };
  // Each case replaces the handler that SetUp attached: once with none at all, and once with one
  // that throws in turn, which the dispatch has to contain as well.
  const Case cases[] = {
      {"no handler", {}},
      {"handler that throws",
       [](const std::exception_ptr&, const QString&) { throw std::runtime_error("no log"); }},
  };
  for (const Case& c : cases) {
    guard->setUncaughtHandler(c.handler);
    ThrowingWidget faulty;
    faulty.show();
    QTest::mouseClick(&faulty, Qt::LeftButton);
    QPushButton button(QStringLiteral("ok"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << c.name;
  }
  // Neither handler passes the error to the logger, and the folder is new for each test, so the
  // message of the click must not be in the log.
  EXPECT_FALSE(logText().contains(QStringLiteral("Mensagem: falha no clique"))) << "nothing logged";
}

}  // namespace

#include "event_dispatch_test.moc"
