/*
 * Exercises a key-value store backed by one JSON file: the kinds of its values, damaged and
 * unwritable files, protected tokens, and values built on a writer thread. A fixture supplies a
 * fresh folder, a fixed clock, a logger and a reversible protector. Tests change a store, then
 * read the raw file or open a second store to see what the next start would find. Background
 * values wait behind a semaphore, so a test can act while one is unfinished. The last tests cover
 * the singleton that opens the shared store once.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <thread>

#include "foundation/qt_print.h"
#include "main/app_scope.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "singleton/secret_protector.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"
#include "main/app_access.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using zunaro::ConfigurationsSingleton;
using zunaro::ErrorLogger;
using zunaro::PreferencesStore;

// A fixed time makes the names of files set aside predictable: this one gives the suffix
// 20240501-090507.
const QDateTime kNow(QDate(2024, 5, 1), QTime(9, 5, 7));

// Marks what it protects, so the tests see what reaches the file.
class FakeProtector : public zunaro::SecretProtector {
 public:
  // Reversing keeps the plain text out of the file while the tests can still work out the stored
  // form: eyJ-secret becomes enc:terces-Jye. With refuse set it answers nothing, as a protector
  // that fails would.
  std::optional<QString> protect(const QString& plain) const override {
    if (refuse) return std::nullopt;
    QString reversed = plain;
    std::reverse(reversed.begin(), reversed.end());
    return QStringLiteral("enc:") + reversed;
  }
  // Text without the four-character mark was not written by protect, so it answers nothing instead
  // of returning the text as it is.
  std::optional<QString> unprotect(const QString& stored) const override {
    if (!stored.startsWith(QStringLiteral("enc:"))) return std::nullopt;
    QString plain = stored.mid(4);
    std::reverse(plain.begin(), plain.end());
    return plain;
  }
  // Read at each protect call, so a test can make protection fail on a store that is already open.
  bool refuse{false};
};

// Members are built from the top down and destroyed in reverse, so the folder exists before the
// logger takes a path in it and outlives it. Stores hold a bare pointer to the logger, so a store
// must end before its fixture; the tests declare it afterwards for that reason.
struct Fixture {
  TempDir dir;
  ErrorLogger logger{dir.filePath("logs"), [] { return kNow; }};
  // Shared with the stores opened here, so that a test can still reach it through the fixture and
  // flip refuse.
  std::shared_ptr<FakeProtector> protector = std::make_shared<FakeProtector>();

  QString path() const { return dir.filePath("data/preferences.json"); }
  // Each call makes a new store on the same path. Calling it while another store is open shows
  // what has reached the disk, since the new one knows nothing of the first one's memory.
  std::unique_ptr<PreferencesStore> open() {
    PreferencesStore::Options options;
    options.filePath = path();
    options.logger = &logger;
    options.protector = protector;
    options.clock = [] { return kNow; };
    return std::make_unique<PreferencesStore>(options);
  }
  QString logText() const {
    return QString::fromUtf8(readFile(dir.filePath("logs/zunaro_error_logs.txt")));
  }
};

// Keeps the permission bits only. A missing file gives 0, which differs from the expected 0600, so
// the check fails then too.
unsigned modeOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

// The inner block ends the first store before the second opens, so the values below can only come
// from the file.
TEST(PreferencesStore, ValuesSurviveReopeningWithTheirKinds) {
  Fixture f;
  {
    auto store = f.open();
    EXPECT_TRUE(store->setString(QStringLiteral("orderSortType"), QStringLiteral("newest")));
    EXPECT_TRUE(store->setInt(QStringLiteral("count"), 5));
    // A whole double is the hard case: written as plain 5 it would come back as an integer.
    EXPECT_TRUE(store->setDouble(QStringLiteral("ratio"), 5.0));
    EXPECT_TRUE(store->setBool(QStringLiteral("flag"), true));
    EXPECT_TRUE(
        store->setStringList(QStringLiteral("list"), {QStringLiteral("a"), QStringLiteral("ção")}));
    // Text that looks like JSON must come back as text, not as an object.
    EXPECT_TRUE(store->setString(QStringLiteral("user"), QStringLiteral("{\"id\":1}")));
  }
  auto store = f.open();
  EXPECT_EQ(store->getString(QStringLiteral("orderSortType")), QStringLiteral("newest"));
  EXPECT_EQ(store->getInt(QStringLiteral("count")), 5);
  EXPECT_EQ(store->getDouble(QStringLiteral("ratio")), 5.0);
  EXPECT_EQ(store->getInt(QStringLiteral("ratio")), std::nullopt);  // 5.0 stays a double
  EXPECT_EQ(store->getBool(QStringLiteral("flag")), true);
  EXPECT_EQ(store->getStringList(QStringLiteral("list")),
            (QStringList{QStringLiteral("a"), QStringLiteral("ção")}));
  EXPECT_EQ(store->getString(QStringLiteral("user")), QStringLiteral("{\"id\":1}"));
  // Keys come back in the order they were first set, not sorted.
  EXPECT_EQ(store->getKeys(),
            (QStringList{"orderSortType", "count", "ratio", "flag", "list", "user"}));
  EXPECT_EQ(modeOf(f.path()), 0600u);
}

// The store writes each value back as the file held it until the value
// changes: whatever the file looked like, a change of another key must leave
// every other value as it was.
TEST(PreferencesStore, AChangeLeavesTheOtherValuesOfTheFileAsTheyWere) {
  // The rows hold forms a careless scan or rewrite would spoil: brackets and commas inside
  // strings, escaped quotes, blanks around marks, escaped keys, and numbers such as 1.0, 1E5 or
  // one too large for a signed 64-bit integer.
  const struct {
    const char* name;
    const char* file;
    const char* kept;  // text of the file found again as it was, when there is one
  } rows[] = {
      {"compact, nested, strings with the object's own marks",
       R"({"orders":[{"id":1,"obs":"a } b ] c , d \" e \\","items":[]},{"id":2}],)"
       R"("user":"{\"id\":7}","n":12,"f":false,"z":null,"e":{}})",
       R"([{"id":1,"obs":"a } b ] c , d \" e \\","items":[]},{"id":2}])"},
      {"spaced over lines", "{\n  \"a\" : [ 1 , 2 ] ,\n\t\"b\" :\"x\" , \"c\" : -1.5e3 \n}\n",
       "[ 1 , 2 ]"},
      {"escaped and accented keys", R"({"a\u0062c":1,"ação":"sim","q\"k":[true]})", nullptr},
      {"numbers as written", R"({"d":1.0,"i":-0,"e":1E5,"big":18446744073709551615})",
       R"("d":1.0)"},
      {"a key twice", R"({"k":1,"x":"y","k":2})", nullptr},
      {"a number at the end", R"({"s":"t","last":42})", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(f.path()).absolutePath()));
    {
      // The block closes the file, which flushes it, before the store opens the same path.
      QFile file(f.path());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(row.file);
    }
    // Both the original and the rewritten file go through the same parser, so a key given twice is
    // resolved alike on both sides.
    const std::optional<zunaro::Json> before = zunaro::parseJson(std::string_view(row.file));
    ASSERT_TRUE(before && before->is_object());
    {
      auto store = f.open();
      ASSERT_TRUE(store->setString(QStringLiteral("added"), QStringLiteral("yes")));
    }
    const std::optional<zunaro::Json> after = zunaro::parseJson(readFile(f.path()));
    ASSERT_TRUE(after && after->is_object());
    zunaro::JsonObject rest = after->get_object();
    // Erasing exactly one entry proves that the new key was written; what remains must then equal
    // the original object.
    EXPECT_EQ(rest.erase("added"), 1u);
    EXPECT_EQ(zunaro::Json(rest), *before) << readFile(f.path()).toStdString();
    if (row.kept != nullptr) {
      // Stricter than comparing parsed values: it looks for the very characters, so blanks inside
      // a list or the form 1.0 must survive as well.
      EXPECT_TRUE(readFile(f.path()).contains(row.kept)) << readFile(f.path()).toStdString();
    }
  }
}

// The second store answers from the disk, so a removal that only touched memory would show here.
TEST(PreferencesStore, RemoveAndClearReachTheDisk) {
  Fixture f;
  {
    auto store = f.open();
    store->setString(QStringLiteral("a"), QStringLiteral("1"));
    store->setString(QStringLiteral("b"), QStringLiteral("2"));
    store->setString(QStringLiteral("c"), QStringLiteral("3"));
    store->setString(QStringLiteral("d"), QStringLiteral("4"));
    EXPECT_TRUE(store->remove(QStringLiteral("a")));
    // Removing a key that is not there counts as success, alone or among others in removeKeys.
    EXPECT_TRUE(store->remove(QStringLiteral("never-set")));
    EXPECT_TRUE(
        store->removeKeys({QStringLiteral("c"), QStringLiteral("never-set"), QStringLiteral("d")}));
  }
  {
    auto store = f.open();
    EXPECT_FALSE(store->containsKey(QStringLiteral("a")));
    EXPECT_FALSE(store->containsKey(QStringLiteral("c")));
    EXPECT_FALSE(store->containsKey(QStringLiteral("d")));
    EXPECT_TRUE(store->containsKey(QStringLiteral("b")));
    EXPECT_TRUE(store->clear());
  }
  EXPECT_TRUE(f.open()->getKeys().isEmpty());
}

// An integer also reads as a double, but a double such as 2.5 does not read as an integer. A list
// holding anything but text is no string list, and null answers nothing for each kind, just like
// an absent key.
TEST(PreferencesStore, WrongKindsAnswerNothing) {
  Fixture f;
  QDir().mkpath(f.dir.filePath("data"));
  f.dir.write(
      "data/preferences.json",
      R"({"text":"x","int":3,"double":2.5,"bool":true,"list":["a",1],"map":{"a":1},"null":null})");
  auto store = f.open();
  struct Case {
    const char* key;
    // One expectation per getter, in the order the loop below asks them.
    bool text, integer, dbl, boolean, list;
  };
  const Case cases[] = {
      {"text", true, false, false, false, false},   {"int", false, true, true, false, false},
      {"double", false, false, true, false, false}, {"bool", false, false, false, true, false},
      {"list", false, false, false, false, false},  {"map", false, false, false, false, false},
      {"null", false, false, false, false, false},  {"absent", false, false, false, false, false},
  };
  for (const auto& c : cases) {
    const QString key = QString::fromLatin1(c.key);
    EXPECT_EQ(store->getString(key).has_value(), c.text) << c.key;
    EXPECT_EQ(store->getInt(key).has_value(), c.integer) << c.key;
    EXPECT_EQ(store->getDouble(key).has_value(), c.dbl) << c.key;
    EXPECT_EQ(store->getBool(key).has_value(), c.boolean) << c.key;
    EXPECT_EQ(store->getStringList(key).has_value(), c.list) << c.key;
  }
  // Unknown kinds are kept when something else is written.
  store->setBool(QStringLiteral("other"), false);
  // Writing another key rewrites the file, and the map, which none of the five getters above can
  // return, must still be in it.
  EXPECT_TRUE(readFile(f.path()).contains(R"("map":{"a":1})"));
}

TEST(PreferencesStore, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
  struct Case {
    const char* name;
    // A byte array rather than a C string, because the binary row starts with a zero byte and
    // needs its length given.
    QByteArray content;
  };
  // Valid JSON is not enough: a list or a text at the top is treated as damage too, since the
  // store needs an object.
  const Case cases[] = {
      {"not JSON", "hello"},
      {"truncated", R"({"jwt":"enc:TERCES","user":"{\"id)"},
      {"a list", "[1,2]"},
      {"a text", "\"x\""},
      {"binary", QByteArray("\x00\xff\xfe{", 4)},
  };
  for (const auto& c : cases) {
    Fixture f;
    QDir().mkpath(f.dir.filePath("data"));
    f.dir.write("data/preferences.json", c.content);
    auto store = f.open();
    EXPECT_TRUE(store->getKeys().isEmpty()) << c.name;
    // The fixture's clock, 1 May 2024 at 09:05:07, gives this suffix.
    const QString aside = f.path() + QStringLiteral(".corrupt-20240501-090507");
    EXPECT_EQ(readFile(aside), c.content) << c.name;
    const QString log = f.logText();
    EXPECT_TRUE(log.contains(QStringLiteral("Categoria: preferences_corrupt"))) << c.name;
    EXPECT_TRUE(log.contains(aside)) << c.name;
    EXPECT_FALSE(log.contains(QStringLiteral("TERCES"))) << c.name;  // no stored token logged

    // The store must work normally after the damage: the new value is saved under the usual name,
    // and the copy set aside keeps its bytes.
    EXPECT_TRUE(store->setString(QStringLiteral("a"), QStringLiteral("b"))) << c.name;
    EXPECT_EQ(f.open()->getString(QStringLiteral("a")), QStringLiteral("b")) << c.name;
    EXPECT_EQ(readFile(aside), c.content) << c.name;
  }
}

TEST(PreferencesStore, SecondDamageInTheSameSecondGetsItsOwnName) {
  Fixture f;
  QDir().mkpath(f.dir.filePath("data"));
  f.dir.write("data/preferences.json", "first");
  // Opening alone sets the damaged file aside; the returned store is dropped at the end of the
  // statement.
  f.open();
  f.dir.write("data/preferences.json", "second");
  f.open();
  EXPECT_EQ(readFile(f.path() + ".corrupt-20240501-090507"), "first");
  // The clock stands still, so both copies want the same name; the second gets -1 added instead of
  // replacing the first.
  EXPECT_EQ(readFile(f.path() + ".corrupt-20240501-090507-1"), "second");
}

// No bytes at all is not damage, unlike the texts above: the store starts empty and sets no copy
// aside.
TEST(PreferencesStore, EmptyFileIsAnEmptyStore) {
  Fixture f;
  QDir().mkpath(f.dir.filePath("data"));
  f.dir.write("data/preferences.json", "");
  EXPECT_TRUE(f.open()->getKeys().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(f.path() + ".corrupt-20240501-090507"));
}

// Protection goes by the exact key. The keys jwt and refresh are protected, while jwtTime, which
// merely begins the same way, is written plainly.
TEST(PreferencesStore, TokensAreStoredProtected) {
  Fixture f;
  {
    auto store = f.open();
    EXPECT_TRUE(store->setString(QStringLiteral("jwt"), QStringLiteral("eyJ-secret")));
    EXPECT_TRUE(store->setString(QStringLiteral("refresh"), QStringLiteral("r-secret")));
    EXPECT_TRUE(store->setString(QStringLiteral("jwtTime"), QStringLiteral("plain")));
  }
  const QByteArray file = readFile(f.path());
  EXPECT_FALSE(file.contains("eyJ-secret"));
  EXPECT_FALSE(file.contains("r-secret"));
  EXPECT_TRUE(file.contains("enc:terces-Jye"));
  EXPECT_TRUE(file.contains("\"jwtTime\":\"plain\""));
  // A new store has to undo the protection itself, as it has no plain copy in memory.
  auto store = f.open();
  EXPECT_EQ(store->getString(QStringLiteral("jwt")), QStringLiteral("eyJ-secret"));
  EXPECT_EQ(store->getString(QStringLiteral("refresh")), QStringLiteral("r-secret"));

  // A token that cannot be protected is not stored at all, and the old one goes on.
  f.protector->refuse = true;
  // Failing is preferred to writing the token in the clear. The call reports false, and neither
  // the file nor the log may show any token text.
  EXPECT_FALSE(store->setString(QStringLiteral("jwt"), QStringLiteral("new-secret")));
  EXPECT_FALSE(readFile(f.path()).contains("new-secret"));
  EXPECT_EQ(store->getString(QStringLiteral("jwt")), QStringLiteral("eyJ-secret"));
  EXPECT_FALSE(f.logText().contains(QStringLiteral("secret")));
}

// Uses the real protector of the system the test runs on. The accented letter checks that text
// beyond ASCII survives the round trip.
TEST(PreferencesStore, PlatformProtectorOnThisSystem) {
  const auto protector = zunaro::makePlatformSecretProtector();
  const auto stored = protector->protect(QStringLiteral("token-ç"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(protector->unprotect(*stored), QStringLiteral("token-ç"));
  // A value encrypted on Windows cannot be read here: it reads as absent.
#ifndef _WIN32
  EXPECT_EQ(protector->unprotect(QStringLiteral("dpapi:AAAA")), std::nullopt);
#endif
}

TEST(PreferencesStore, UnwritableFolderKeepsValueForTheRun) {
  TempDir dir;
  // A plain file stands where the folder should be, so no folder can be made there and the write
  // fails whatever the user's rights.
  const QString blocker = dir.write("blocker", "file");
  PreferencesStore::Options options;
  options.filePath = blocker + "/preferences.json";
  PreferencesStore store(options);
  // False tells only that the value was not saved; the store still answers with it until it ends.
  EXPECT_FALSE(store.setString(QStringLiteral("a"), QStringLiteral("b")));
  EXPECT_EQ(store.getString(QStringLiteral("a")), QStringLiteral("b"));
  EXPECT_EQ(readFile(blocker), "file");
}

TEST(PreferencesStore, ReadOnlyFolderKeepsValueForTheRun) {
  PreferencesStore::Options options;
  options.filePath = QStringLiteral("/proc/preferences.json");  // not writable, even by root
  PreferencesStore store(options);
  // A missing file that cannot be created is no error on opening: the store simply starts empty.
  EXPECT_TRUE(store.getKeys().isEmpty());
  EXPECT_FALSE(store.setInt(QStringLiteral("n"), 3));
  EXPECT_EQ(store.getInt(QStringLiteral("n")), 3);
}

// JSON has no way to write infinity. The refused call must leave the earlier 1.5 on the disk
// rather than remove it or write something else.
TEST(PreferencesStore, NonFiniteDoubleIsRefused) {
  Fixture f;
  auto store = f.open();
  store->setDouble(QStringLiteral("d"), 1.5);
  EXPECT_FALSE(store->setDouble(QStringLiteral("d"), std::numeric_limits<double>::infinity()));
  EXPECT_EQ(f.open()->getDouble(QStringLiteral("d")), 1.5);
}

TEST(PreferencesStore, DefaultFileIsInApplicationDataAndPrivate) {
  zunaro::AppScope scope;
  PreferencesStore store;
  EXPECT_TRUE(store.filePath().endsWith(QStringLiteral("/Zunaro/zunaro_desktop/preferences.json")))
      << store.filePath().toStdString();
  ASSERT_TRUE(store.setBool(QStringLiteral("x"), true));
  EXPECT_EQ(modeOf(store.filePath()), 0600u);
  // The default path lies outside the temporary folders, so the file would otherwise stay behind
  // for later tests.
  QFile::remove(store.filePath());
}

// ---- values built and written on the writer thread ---------------------------------

// A background value that waits until the test lets it be built, and tells
// on which thread it was.
struct HeldValue {
  // Starts at zero, so the builder blocks until release. It is shared because the builder runs on
  // another thread and keeps its own hold on it, whatever becomes of this struct.
  std::shared_ptr<std::binary_semaphore> gate = std::make_shared<std::binary_semaphore>(0);
  std::shared_ptr<std::atomic<bool>> onCallersThread = std::make_shared<std::atomic<bool>>(false);
  // The caller's thread is noted when make is called, not when the builder runs, so make has to be
  // called on the thread that uses the store. The builder returns a copy of the value it holds.
  std::function<zunaro::Json()> make(zunaro::Json value) const {
    return [gate = gate, onCallersThread = onCallersThread, caller = QThread::currentThread(),
            value = std::move(value)] {
      // Without a release this waits for ever, and so would anything that waits for the background
      // work, so a test must release each value it hands over.
      gate->acquire();
      if (QThread::currentThread() == caller) onCallersThread->store(true);
      return value;
    };
  }
  // The semaphore counts to one at most, so releasing twice with no builder taking the first is
  // not allowed.
  void release() const { gate->release(); }
};

// The version tells one build from another, so a test can say which of several values reached the
// disk.
zunaro::Json copyOf(int version) {
  return zunaro::Json(
      zunaro::JsonObject{{"version", version}, {"orders", zunaro::JsonArray{1, 2}}});
}

// The copy as the file on the disk holds it now.
std::optional<zunaro::Json> onDisk(const Fixture& f, const char* key) {
  const auto file = zunaro::parseJson(readFile(f.path()));
  // A missing file, damaged content and an absent key give the same answer, so an expected nullopt
  // says only that the value cannot be read from the disk.
  if (!file || !file->is_object() || !file->as_object().contains(key)) return std::nullopt;
  return file->as_object().at(key);
}

TEST(PreferencesStore, BackgroundValuesAreBuiltOffTheCallersThreadAndTheLatestIsWritten) {
  Fixture f;
  auto store = f.open();
  store->setJson(QStringLiteral("copy"), copyOf(1));
  HeldValue first, second;
  // Both builders are still held when the setting below is saved, so the file must keep showing
  // version 1 until they are let go.
  store->setJsonInBackground(QStringLiteral("copy"), first.make(copyOf(2)));
  store->setJsonInBackground(QStringLiteral("copy"), second.make(copyOf(3)));
  // A setting saved meanwhile goes to the disk at once, beside the copy the
  // file already has: a write in progress never leaves the file without it.
  EXPECT_TRUE(store->setString(QStringLiteral("orderSortType"), QStringLiteral("alphabetical")));
  EXPECT_EQ(onDisk(f, "copy"), copyOf(1));
  EXPECT_EQ(onDisk(f, "orderSortType"), zunaro::Json("alphabetical"));

  // Both gates are opened, though only the second value may win. The first may already be on the
  // writer thread, where it would hold up the other.
  first.release();
  second.release();
  // Taken in from the event loop, with nothing reading the key.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !store->hasBackgroundWork(); }));
  EXPECT_FALSE(first.onCallersThread->load());
  EXPECT_FALSE(second.onCallersThread->load());
  EXPECT_EQ(onDisk(f, "copy"), copyOf(3));
  EXPECT_EQ(onDisk(f, "orderSortType"), zunaro::Json("alphabetical"));
  // The pointer is null when the key is absent, so the test stops here before following it.
  ASSERT_NE(store->getJson(QStringLiteral("copy")), nullptr);
  EXPECT_EQ(*store->getJson(QStringLiteral("copy")), copyOf(3));
  EXPECT_EQ(f.open()->getKeys(), (QStringList{"copy", "orderSortType"}));
  EXPECT_EQ(modeOf(f.path()), 0600u);
}

// Asking about the key blocks the test's own thread until the value is built, so the release has
// to come from a second thread; releasing after the question would never be reached.
TEST(PreferencesStore, ReadingAKeyWaitsForItsBackgroundValue) {
  Fixture f;
  auto store = f.open();
  store->setString(QStringLiteral("user"), QStringLiteral("{}"));
  HeldValue held;
  store->setJsonInBackground(QStringLiteral("copy"), held.make(copyOf(7)));
  // Other keys answer at once.
  EXPECT_EQ(store->getString(QStringLiteral("user")), QStringLiteral("{}"));
  std::thread releaser([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    held.release();
  });
  EXPECT_TRUE(store->containsKey(QStringLiteral("copy")));
  // The thread refers to a local of this test, so it must end first. The check above does not
  // leave the test on failure, which would destroy a thread still running and end the whole
  // program.
  releaser.join();
  ASSERT_NE(store->getJson(QStringLiteral("copy")), nullptr);
  EXPECT_EQ(*store->getJson(QStringLiteral("copy")), copyOf(7));
  // The store's end writes what is still on its way.
  store.reset();
  EXPECT_EQ(onDisk(f, "copy"), copyOf(7));
}

// Each change is made while the older background value is still held, so the change may not wait
// for it: the release comes only afterwards, on the same thread.
TEST(PreferencesStore, ALaterChangeOfTheKeyWinsOverABackgroundValue) {
  struct Case {
    const char* name;
    std::function<void(PreferencesStore&)> change;
    // Nothing here means that the key must be gone, from memory and from the file.
    std::optional<zunaro::Json> expected;
  };
  const Case cases[] = {
      {"removed (sign-out)", [](PreferencesStore& s) { s.remove(QStringLiteral("copy")); },
       std::nullopt},
      {"several removed", [](PreferencesStore& s) { s.removeKeys({QStringLiteral("copy")}); },
       std::nullopt},
      {"cleared", [](PreferencesStore& s) { s.clear(); }, std::nullopt},
      {"set", [](PreferencesStore& s) { s.setJson(QStringLiteral("copy"), copyOf(9)); }, copyOf(9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    auto store = f.open();
    store->setJson(QStringLiteral("copy"), copyOf(1));
    HeldValue held;
    store->setJsonInBackground(QStringLiteral("copy"), held.make(copyOf(2)));
    c.change(*store);
    held.release();
    // Gives the outdated value its chance to arrive, which is the moment it could wrongly
    // overwrite the change.
    store->waitForBackgroundWork();
    const zunaro::Json* now = store->getJson(QStringLiteral("copy"));
    // Memory, the file and a newly opened store are asked in turn, since a late value could slip
    // back into just one of them.
    EXPECT_EQ(now ? std::optional<zunaro::Json>(*now) : std::nullopt, c.expected);
    EXPECT_EQ(onDisk(f, "copy"), c.expected);
    EXPECT_EQ(f.open()->getJson(QStringLiteral("copy")) != nullptr, c.expected.has_value());
  }
}

// The exception is thrown on the writer thread and must not escape there. The older version 1 goes
// as well, so that no outdated value passes for the new one, and the exception's text reaches the
// log.
TEST(PreferencesStore, ABackgroundValueThatFailsRemovesTheKey) {
  Fixture f;
  auto store = f.open();
  store->setJson(QStringLiteral("copy"), copyOf(1));
  store->setJsonInBackground(QStringLiteral("copy"),
                             []() -> zunaro::Json { throw std::runtime_error("no form"); });
  store->waitForBackgroundWork();
  EXPECT_FALSE(store->containsKey(QStringLiteral("copy")));
  EXPECT_EQ(onDisk(f, "copy"), std::nullopt);
  EXPECT_TRUE(f.logText().contains(QStringLiteral("no form")));
  // Protected keys hold text only.
  store->setJsonInBackground(QStringLiteral("jwt"), [] { return copyOf(1); });
  // The value is refused on the spot, so nothing is queued and there is nothing to wait for.
  EXPECT_FALSE(store->hasBackgroundWork());
  EXPECT_FALSE(store->containsKey(QStringLiteral("jwt")));
}

// Whatever order a key is removed and set in, and whatever the writer
// thread still holds of it, the file on the disk has the last operation's
// value after every step. Values on their way are held by the test until it
// releases them, so each interleaving is the same on every run.
TEST(PreferencesStore, TheLastOperationOnAKeyIsTheOneOnTheDisk) {
  using zunaro::Json;
  // What the steps of one case share: the store, the two values a step may put on their way, and
  // whether their gates were already opened.
  struct Run {
    PreferencesStore& store;
    HeldValue user;   // a value of "user" still being built
    HeldValue other;  // a value of another key, whose write then queues behind it
    // The settling step may come as a case's last step and again at the end of the loop; this
    // keeps the gates from being released a second time.
    bool released{false};
  };
  struct Step {
    const char* what;
    std::function<void(Run&)> act;
    // Nothing here means the key is absent from the file, which differs from a key holding an
    // empty text.
    std::optional<Json> user;  // "user" on the disk afterwards
  };
  // Returns the step rather than doing it, so that a table row reads as a plain list of
  // operations. Only the pointer is captured, which holds because the rows pass string literals.
  const auto set = [](const char* value) {
    return
        [value](Run& r) { r.store.setString(QStringLiteral("user"), QString::fromLatin1(value)); };
  };
  const auto remove = [](Run& r) { r.store.remove(QStringLiteral("user")); };
  // Two of these keys were never set, so the removal also has to cope with absent ones.
  const auto signOutKeys = [](Run& r) {
    r.store.removeKeys({QStringLiteral("jwt"), QStringLiteral("refresh"), QStringLiteral("user")});
  };
  // Only queues the value; the disk must go on showing the earlier state until the gate opens.
  const auto buildHeld = [](const char* value) {
    return [value](Run& r) {
      r.store.setJsonInBackground(QStringLiteral("user"), r.user.make(Json(value)));
    };
  };
  // May be called more than once: the gates open the first time only, while the wait is done at
  // each call.
  const auto releaseAndSettle = [](Run& r) {
    if (!r.released) {
      r.released = true;
      r.user.release();
      r.other.release();
    }
    r.store.waitForBackgroundWork();
  };
  const struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"remove then set",
       {{"set", set("a"), Json("a")},
        {"remove", remove, std::nullopt},
        {"set", set("b"), Json("b")}}},
      {"set then remove",
       {{"set", set("a"), Json("a")},
        {"set", set("b"), Json("b")},
        {"remove", remove, std::nullopt}}},
      {"the sign-out: several keys removed, the user written back",
       {{"set", set("a"), Json("a")},
        {"remove keys", signOutKeys, std::nullopt},
        {"set", set("{}"), Json("{}")}}},
      {"removed and set again in one batch",
       {{"set", set("a"), Json("a")},
        {"batch",
         [](Run& r) {
           // Both operations are saved together, so the file is looked at only after the batch;
           // what counts is that the removal does not outlast the later set.
           r.store.batch([&] {
             r.store.remove(QStringLiteral("user"));
             r.store.setString(QStringLiteral("user"), QStringLiteral("b"));
           });
         },
         Json("b")}}},
      {"remove then set while an earlier value is being built",
       {{"set", set("a"), Json("a")},
        {"build", buildHeld("built"), Json("a")},
        {"remove", remove, std::nullopt},
        {"set", set("b"), Json("b")},
        {"the built value comes back", releaseAndSettle, Json("b")}}},
      {"set then remove while an earlier value is being built",
       {{"set", set("a"), Json("a")},
        {"build", buildHeld("built"), Json("a")},
        {"set", set("b"), Json("b")},
        {"remove", remove, std::nullopt},
        {"the built value comes back", releaseAndSettle, std::nullopt}}},
      {"removed while being built, never set before",
       {{"build", buildHeld("built"), std::nullopt},
        {"remove", remove, std::nullopt},
        {"the built value comes back", releaseAndSettle, std::nullopt}}},
      {"remove then a value built after it",
       {{"set", set("a"), Json("a")},
        {"remove", remove, std::nullopt},
        {"build", buildHeld("built"), std::nullopt},
        {"the built value comes back", releaseAndSettle, Json("built")}}},
      {"a write of the old state queued behind the build, then remove and set",
       {{"set", set("a"), Json("a")},
        {"another key built, its write queued behind the user's build",
         [](Run& r) {
           // The order matters: the other key is queued first, so it can finish while the user's
           // value behind it keeps the writer thread occupied.
           r.store.setJsonInBackground(QStringLiteral("copy"), r.other.make(copyOf(1)));
           r.store.setJsonInBackground(QStringLiteral("user"), r.user.make(Json("built")));
           // Read before the release, so a higher count afterwards can only come from the other
           // key's value being taken in.
           const int before = r.store.writeCount();
           r.other.release();
           // The old gate has done its work. The fresh one lets the settling step release as usual
           // without touching the old one, and no builder waits on it.
           r.other.gate = std::make_shared<std::binary_semaphore>(0);  // released once only
           // Taken in from the event loop: its write waits for the thread.
           ASSERT_TRUE(testing_support::waitUntil([&] { return r.store.writeCount() > before; }));
         },
         Json("a")},
        {"remove", remove, std::nullopt},
        {"set", set("b"), Json("b")},
        {"the build and the queued write end", releaseAndSettle, Json("b")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    auto store = f.open();
    // Fresh gates for each case, so a release in one cannot let a value through in the next.
    Run run{*store, {}, {}, false};
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.what);
      step.act(run);
      // Looked at right after the step, with no waiting, so set and remove must have reached the
      // disk by the time they return.
      EXPECT_EQ(onDisk(f, "user"), step.user) << readFile(f.path()).toStdString();
    }
    // Also runs for cases without a settling step, where a value let go late could still change
    // the file.
    releaseAndSettle(run);
    EXPECT_EQ(onDisk(f, "user"), c.steps.back().user);
    // The store is ended first, so what its end still writes is part of what the next one reads.
    store.reset();
    // What the next start reads.
    const std::optional<Json> expected = c.steps.back().user;
    const auto reopened = f.open();
    const std::optional<QString> text = reopened->getString(QStringLiteral("user"));
    EXPECT_EQ(text.has_value(), expected.has_value());
    if (text && expected) {
      // The getter gives a QString, so it is turned back into a JSON text before comparing with
      // the expected value.
      EXPECT_EQ(Json(zunaro::jsonString(*text)), *expected);
    }
  }
}

// The count rises each time the factory runs. Two initialisations are requested before either is
// driven to its end, and a third follows once the store is open; one opening has to serve all
// three.
TEST(ConfigurationsSingleton, OverlappingInitialisationsOpenOnce) {
  TempDir dir;
  zunaro::AppScope scope;
  int opens = 0;
  auto& configs = scope.set<ConfigurationsSingleton>(std::make_unique<ConfigurationsSingleton>(
      [&opens, &dir]() -> std::unique_ptr<PreferencesStore> {
        ++opens;
        PreferencesStore::Options options;
        options.filePath = dir.filePath("p.json");
        return std::make_unique<PreferencesStore>(options);
      }));
  EXPECT_FALSE(configs.isInitialized());
  auto first = configs.initializeShared();
  auto second = configs.initializeShared();
  testing_support::drive(std::move(first));
  testing_support::drive(std::move(second));
  EXPECT_EQ(opens, 1);
  // Kept to show that a later initialisation leaves the same store in place, so a reference taken
  // earlier stays good.
  PreferencesStore* handle = &zunaro::sharedPreferences();
  testing_support::drive(configs.initializeShared());
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(&zunaro::sharedPreferences(), handle);
  EXPECT_EQ(handle->filePath(), dir.filePath("p.json"));
}

// Asking for the shared store first opens it through the same factory. The initialisation that
// follows must adopt that store: a second opening would raise the count.
TEST(ConfigurationsSingleton, SharedBeforeInitialisationOpensInsteadOfFailing) {
  TempDir dir;
  zunaro::AppScope scope;
  int opens = 0;
  scope.set<ConfigurationsSingleton>(std::make_unique<ConfigurationsSingleton>(
      [&opens, &dir]() -> std::unique_ptr<PreferencesStore> {
        ++opens;
        PreferencesStore::Options options;
        options.filePath = dir.filePath("p.json");
        return std::make_unique<PreferencesStore>(options);
      }));
  zunaro::sharedPreferences().setInt(QStringLiteral("n"), 1);
  testing_support::drive(zunaro::appScope()->get<ConfigurationsSingleton>().initializeShared());
  EXPECT_EQ(opens, 1);
  // Still read from the store that took the value before the initialisation.
  EXPECT_EQ(zunaro::sharedPreferences().getInt(QStringLiteral("n")), 1);
}

}  // namespace
