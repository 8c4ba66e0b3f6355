// Runs the real zunaro_desktop from a private folder, with and without an
// application library beside it, and reads what it logged and handed over.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "host_main.h"
#include "interface/engine_api.h"
#include "support/test_support.h"

using testing_support::TempDir;

namespace {

// One run of the host as seen from outside. QProcess gives a meaningful exit code only once the
// process has ended, so each test asserts finished before it looks at exitCode.
struct RunResult {
  int exitCode{-1};
  bool finished{false};
  QByteArray out;
  QString log;
};

// Each test gets a new fixture and so its own folder: the program in bin, its library in bin/data
// and its log under localdata. Runs within one test share that folder, so what one run leaves
// there is still present for the next.
class HostProcessTest : public ::testing::Test {
 protected:
  // mkpath also creates bin, the parent of bin/data, which has to exist before the program can be
  // copied into it.
  void SetUp() override {
    QDir().mkpath(dir_.filePath("bin/data"));
    QDir().mkpath(dir_.filePath("localdata"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUNARO_HOST_EXE), exe()));
  }
  QString exe() const { return dir_.filePath("bin/zunaro_desktop"); }
  QString handover() const { return dir_.filePath("handover.txt"); }

  // QFile::copy does not overwrite, so a test that may already have an app.so in place must remove
  // it before calling this.
  void installFakeApp() {
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUNARO_FAKE_APP), dir_.filePath("bin/data/app.so")));
  }

  // Starts the copied program with the test's own environment laid over the system one, waits for
  // its end, then collects standard output and the log file.
  RunResult run(const QStringList& args, const QMap<QString, QString>& extraEnv = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dir_.filePath("localdata"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZUNARO_FAKE_APP_OUT", handover());
    // Added after the defaults so that a test can replace one of them, such as XDG_DATA_HOME, by
    // using the same key.
    for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it) env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(exe(), args);
    RunResult result;
    // A host that does not close within 30 seconds leaves finished false instead of blocking the
    // test run, and the QProcess destructor then kills it.
    result.finished = process.waitForFinished(30000);
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    // The path is fixed to localdata even when extraEnv moves XDG_DATA_HOME. A test that does so
    // has to check result.out instead.
    result.log = QString::fromUtf8(
        testing_support::readFile(dir_.filePath("localdata/Zunaro/renderer_log.txt")));
    return result;
  }

  // Cuts each CR LF line after the first marker, so "[x] [renderer] SO: y" becomes "SO: y". A line
  // without the marker becomes an empty entry, so the number of entries still equals the number of
  // lines.
  static QStringList messages(const QString& log) {
    QStringList out;
    for (const QString& line : log.split("\r\n", Qt::SkipEmptyParts)) {
      out << line.section("] [renderer] ", 1);
    }
    return out;
  }

  TempDir dir_;
};

// The renderer line is expected even though the start fails, but the line about entering the
// message loop must not appear.
TEST_F(HostProcessTest, WithoutApplicationLibraryLogsFailureAndExitsOne) {
  const RunResult r = run({});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 1);
  const QStringList lines = messages(r.log);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.last(), "FALHA ao criar a janela principal");
  EXPECT_TRUE(lines.contains("SDK sem API de renderer - Skia fixo pelo proprio SDK"));
  EXPECT_FALSE(lines.contains("janela criada, entrando no loop de mensagens"));
}

TEST_F(HostProcessTest, UnloadableLibraryOrFailedStartExitsOne) {
  struct Case {
    const char* name;
    bool garbage;
  };
  for (const Case& c : {Case{"not a library", true}, Case{"entry point refuses", false}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one folder. Without this the second case could not copy the fake library
    // over the garbage left by the first.
    QFile::remove(dir_.filePath("bin/data/app.so"));
    QMap<QString, QString> env;
    if (c.garbage) {
      // The literal is split because E is a hex digit and would otherwise be read as part of the
      // \x7f escape. The length 27 is 1 + 25 characters plus the terminating NUL.
      dir_.write("bin/data/app.so", QByteArray("\x7f"
                                               "ELF this is not a library",
                                               27));
    } else {
      installFakeApp();
      // The fake library only tests whether this variable is set, so setting it to 0 would also
      // make the start fail.
      env.insert("ZUNARO_FAKE_APP_FAIL", "1");
    }
    const RunResult r = run({}, env);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(messages(r.log).last(), "FALHA ao criar a janela principal");
  }
}

// Covers an argument with a space and an empty one. The empty one still yields the line "arg=",
// which is not blank and so survives SkipEmptyParts below.
TEST_F(HostProcessTest, HandsOverArgumentsAndPluginsThenExitsZeroWhenClosed) {
  installFakeApp();
  const RunResult r = run({"--um", "dois tres", "", "quatro"});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0);

  const QString handed = QString::fromUtf8(testing_support::readFile(handover()));
  // The whole list is compared in order, so adding, removing or reordering a registered plugin
  // needs a matching change here.
  const QStringList expected = {"args:4",
                                "arg=--um",
                                "arg=dois tres",
                                "arg=",
                                "arg=quatro",
                                "plugin=audio_player",
                                "plugin=bluetooth_le",
                                "plugin=emoji_picker",
                                "plugin=file_selector",
                                "plugin=location",
                                "plugin=printing",
                                "plugin=screen",
                                "plugin=share",
                                "plugin=url_launcher",
                                "plugin=window_manager",
                                "library=data/app.so"};
  EXPECT_EQ(handed.split('\n', Qt::SkipEmptyParts), expected);
  // The window was shown before the application closed it.
  EXPECT_EQ(testing_support::readFile(handover() + ".visible"), "1");

  const QStringList lines = messages(r.log);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.last(), "janela criada, entrando no loop de mensagens");
  EXPECT_EQ(lines[lines.size() - 2], "SDK sem API de renderer - Skia fixo pelo proprio SDK");
  // Standard output is a pipe here, so every line was echoed there too.
  EXPECT_TRUE(r.out.contains("] [renderer] janela criada, entrando no loop de mensagens\n"));
}

TEST_F(HostProcessTest, ProbeAndRendererChoiceAreLoggedBeforeTheWindow) {
  installFakeApp();
  // canonicalFilePath returns an empty string for a path that does not exist. It can be used for
  // bin and localdata, which SetUp created, but not for roaming and machine, which are never
  // created here.
  const QString bin = QFileInfo(dir_.filePath("bin")).canonicalFilePath();
  const QString local = QFileInfo(dir_.filePath("localdata")).canonicalFilePath();
  const QMap<QString, QString> env = {{"XDG_CONFIG_HOME", dir_.filePath("roaming")},
                                      {"XDG_CONFIG_DIRS", dir_.filePath("machine")}};
  struct Case {
    const char* name;
    QByteArray fileBesideProgram;  // empty: no file
    QStringList choiceLines;
  };
  const Case cases[] = {
      {"no renderer.txt anywhere",
       {},
       {"renderer.txt ausente em: " + bin + "/renderer.txt",
        "renderer.txt ausente em: " + bin + "/renderer.txt.txt",
        "renderer.txt ausente em: " + local + "/Zunaro/renderer.txt",
        "renderer.txt ausente em: " + dir_.filePath("roaming") + "/Zunaro/renderer.txt",
        "renderer.txt ausente em: " + dir_.filePath("machine") + "/Zunaro/renderer.txt",
        "decisao: SKIA (padrao - nenhum renderer.txt valido encontrado)"}},
      {"impeller asked for beside the program: only the log changes",
       "Impeller\r\n",
       {"renderer.txt lido em: " + bin +
            "/renderer.txt | encoding: UTF-8/ANSI | conteudo normalizado: \"impeller\"",
        "decisao: IMPELLER (pedido pelo arquivo)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The checks on lines[0] and lines[1] need a log that starts with this run.
    QFile::remove(dir_.filePath("localdata/Zunaro/renderer_log.txt"));
    // The file stays in bin for later cases, so the case without a file has to come first.
    if (!c.fileBesideProgram.isEmpty()) dir_.write("bin/renderer.txt", c.fileBesideProgram);
    const RunResult r = run({}, env);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    const QStringList lines = messages(r.log);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "--- startup do zunaro_desktop v1.14.8+103 ---");
    EXPECT_TRUE(lines[1].startsWith("SO: ")) << lines[1].toStdString();
    // The measured time differs from run to run, so the line is found by its start and end. If it
    // is absent, elapsed stays -1 and the assertion below stops the test.
    qsizetype elapsed = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (lines[i].startsWith("sondagem de ambiente levou ") && lines[i].endsWith(" ms")) {
        elapsed = i;
      }
    }
    ASSERT_GT(elapsed, 1);
    QStringList expected = c.choiceLines;
    expected << "SDK sem API de renderer - Skia fixo pelo proprio SDK"
             << "janela criada, entrando no loop de mensagens";
    // Compares everything after the timing line, so an extra line at the end fails too. The
    // closing lines are the same for both cases, even when the file asks for Impeller.
    EXPECT_EQ(lines.mid(elapsed + 1), expected);
  }
}

// A regular file stands where the data folder should be, so no folder can be created below it,
// whatever the user's rights. The log file is then out of reach and standard output is checked
// instead.
TEST_F(HostProcessTest, LogFolderThatCannotBeMadeDoesNotStopTheProgram) {
  installFakeApp();
  dir_.write("blocked", "x");
  const RunResult r = run({}, {{"XDG_DATA_HOME", dir_.filePath("blocked")}});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.contains("janela criada, entrando no loop de mensagens"));
}

// The library path is relative and matches the place where installFakeApp puts the file below bin.
TEST(EngineProjectTest, PathsStartWithTheDataFolder) {
  const zunaro::EngineProject p = zunaro::host::BuildEngineProject("data");
  EXPECT_EQ(p.applicationLibrary, "data/app.so");
  EXPECT_EQ(p.icuDataFile, "data/icudtl.dat");
  EXPECT_EQ(p.assetsFolder, "data/assets");
  EXPECT_TRUE(p.entryPoint.empty());
  EXPECT_TRUE(p.entryPointArguments.empty());
}

}  // namespace
