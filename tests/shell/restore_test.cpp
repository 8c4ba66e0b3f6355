// Restoring the session from a damaged store, the two recovery actions and
// the permission checks.
#include <QDir>
#include <QFile>

#include "utils/json.h"
#include "support/fake_feedback.h"
#include "models/user.h"
#include "shell_fixture.h"
#include "zunaro/version.h"

namespace shell_test {
namespace {

using testing_support::drive;

// Fills one JSON template: the first arg call replaces %1 with the id, the second replaces %2 with
// the type. The type is pasted in as it is, so it must hold no quotes or backslashes, or the
// record stops being valid JSON.
QString userJson(qint64 id, const QString& type = QStringLiteral("owner")) {
  return QStringLiteral(R"({"id":%1,"name":"Ana","company_id":1,"type":"%2","company":{"id":1}})")
      .arg(id)
      .arg(type);
}

class RestoreTest : public ShellFixture {
 protected:
  // Writes the three keys straight into the store, so it must run before auth->init(), which then
  // finds them as if an earlier run had left them.
  void putSession(const QString& user) {
    store().setString(QStringLiteral("user"), user);
    store().setString(QStringLiteral("jwt"), QStringLiteral("a-jwt"));
    store().setString(QStringLiteral("refresh"), QStringLiteral("a-refresh"));
  }
};

// One stored text and what must be left after init().
struct DamagedUserCase {
  const char* name;
  QString stored;
  bool userKept;
  // Covers both jwt and refresh, which are expected to stay or go together.
  bool tokensKept;
  // The text expected after "Categoria: " in the log.
  const char* category;
};

TEST_F(RestoreTest, DamagedStoredUserIsRemovedAsTheTableSays) {
  // Longer than the 120 characters searched for below, so a log holding the whole record would be
  // caught, while a short excerpt with a few S's is still allowed.
  const QString secretTail(150, u'S');
  const std::vector<DamagedUserCase> cases{
      {"text that is not JSON removes user and tokens",
       QStringLiteral("corrupted-user-record-0123456789-0123456789-0123456789-XYZ"), false, false,
       "auth_init_corrupted_data"},
      {"invalid JSON removes user and tokens", QStringLiteral("{\"id\": 1, ") + secretTail, false,
       false, "auth_init_format_error"},
      {"a JSON list removes the user only", QStringLiteral("[1, 2]"), false, true,
       "auth_init_user_parse"},
  };
  for (const DamagedUserCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row writes all three keys again, because the row before may have removed them.
    putSession(c.stored);
    drive(auth->init());
    EXPECT_FALSE(auth->isSignedIn());
    EXPECT_EQ(store().containsKey(QStringLiteral("user")), c.userKept);
    EXPECT_EQ(store().containsKey(QStringLiteral("jwt")), c.tokensKept);
    EXPECT_EQ(store().containsKey(QStringLiteral("refresh")), c.tokensKept);
    // The log keeps growing over the rows, so this check tells them apart only because each row
    // has a category of its own.
    EXPECT_TRUE(logText().contains(QStringLiteral("Categoria: ") + QLatin1String(c.category)));
  }
  // Read once after the loop, so it holds the entries of all three rows. The expected excerpt
  // counts 22 + 11 + 11 + 6 = 50 characters, and the newline after it makes a longer excerpt fail.
  const QString log = logText();
  // The first 50 characters of the text, not more.
  EXPECT_TRUE(log.contains(QStringLiteral(
      "Primeiros caracteres: corrupted-user-record-0123456789-0123456789-012345\n")));
  // The stored record is not logged whole.
  EXPECT_FALSE(log.contains(secretTail.left(120)));
  // A format error says where the text stops being JSON: right after "{"id": 1, ".
  EXPECT_TRUE(log.contains(QStringLiteral("\nSource: {\"id\": 1, SSSS")));
  // Counted from zero: the text {"id": 1, with its trailing space takes positions 0 to 9, so the
  // first S stands at 10.
  EXPECT_TRUE(log.contains(QStringLiteral("\nOffset: 10\n")));
}

TEST_F(RestoreTest, StoredUserRestoresTheSessionWithoutWritingItBack) {
  putSession(userJson(7, QStringLiteral("waiter")));
  drive(auth->init());
  EXPECT_TRUE(auth->isSignedIn());
  EXPECT_EQ(auth->user().id, 7);
  EXPECT_EQ(auth->appVersion(), QString::fromLatin1(zunaro::version::kVersion));
  EXPECT_EQ(store().getString(QStringLiteral("jwt")), QStringLiteral("a-jwt"));
}

// The record is well-formed JSON, so this is not the damaged-data path: a user with id 0 counts as
// nobody signed in.
TEST_F(RestoreTest, StoredUserWithIdZeroIsSignedOut) {
  putSession(userJson(0));
  drive(auth->init());
  EXPECT_FALSE(auth->isSignedIn());
}

// The list mixes one printer object with the bare number 3. Only the object may survive, both in
// memory and in the store.
TEST_F(RestoreTest, PrinterListsRestoreTheirMaps) {
  store().setString(QStringLiteral("printersIos"),
                    QStringLiteral(R"([{"printer_name":"BT-58","printer_type":"bluetooth"}, 3])"));
  drive(auth->init());
  // Asserted, not just expected, because first() on an empty list is invalid.
  ASSERT_EQ(auth->printersIos().size(), 1);
  EXPECT_EQ(auth->printersIos().first().printerName, QStringLiteral("BT-58"));
  // The restored list is written back: the element that was no printer is gone.
  const auto stored = zunaro::parseJson(
      store().getString(QStringLiteral("printersIos")).value_or(QString()).toUtf8());
  ASSERT_TRUE(stored && stored->is_array());
  EXPECT_EQ(stored->as_array().size(), 1u);
}

// Valid JSON of the wrong shape, an object where a list belongs, gives no printers but stays in
// the store unchanged. Text that is not JSON at all is removed, as the next test shows.
TEST_F(RestoreTest, PrinterObjectIsIgnoredAndKept) {
  store().setString(QStringLiteral("printersIos"), QStringLiteral(R"({"printer_name":"x"})"));
  drive(auth->init());
  EXPECT_TRUE(auth->printersIos().isEmpty());
  EXPECT_EQ(store().getString(QStringLiteral("printersIos")),
            QStringLiteral(R"({"printer_name":"x"})"));
}

TEST_F(RestoreTest, PrinterTextThatIsNotJsonIsRemoved) {
  store().setString(QStringLiteral("printersIos"), QStringLiteral("garbage"));
  drive(auth->init());
  EXPECT_FALSE(store().containsKey(QStringLiteral("printersIos")));
  EXPECT_TRUE(logText().contains(QStringLiteral("Dados de impressoras com formato inválido")));
}

TEST_F(RestoreTest, UnreadableStoreFileStartsAnEmptySessionAndIsKeptAside) {
  // A fresh scope whose store opens on a damaged file.
  testing_support::FakeFeedback freshFeedback;
  // Declared after the feedback, so it is destroyed before it: locals go in reverse order.
  zunaro::AppScope fresh;
  testing_support::TempDir freshLogDir;
  auto& freshLogger =
      fresh.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(freshLogDir.path()));
  testing_support::TempDir folder;
  // The file breaks off inside the string value of "user": neither that string nor the outer
  // object is closed, so the store file itself is unreadable, not just one record in it.
  const QString path =
      folder.write(QStringLiteral("preferences.json"), "{\"user\": \"{\\\"id\\\": 1");
  fresh.set<zunaro::ConfigurationsSingleton>(testing_support::preferencesAt(path));
  // The logger and the preferences are put into the scope first, so the session is built over the
  // damaged store and logs to the fresh folder.
  zunaro::buildSession(fresh, freshFeedback);
  auto& provider = dynamic_cast<zunaro::AuthProvider&>(fresh.get<zunaro::AuthSession>());
  drive(provider.init());
  EXPECT_FALSE(provider.isSignedIn());
  // Read from the fresh logger's own file, since logText() belongs to the fixture's session.
  EXPECT_TRUE(QString::fromUtf8(testing_support::readFile(freshLogger.filePath()))
                  .contains(QStringLiteral("Categoria: auth_init_storage_recovery")));
  EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("preferences.json.corrupt-*")}).size(),
            1);
  // The store works again after recovery.
  EXPECT_TRUE(fresh.get<zunaro::ConfigurationsSingleton>().store().setString(
      QStringLiteral("emailLogin"), QStringLiteral("a@b.c")));
}

// Init runs first so that there is a live session to clear. Comparing the whole key list makes any
// leftover fail, be it jwt, refresh or emailLogin.
TEST_F(RestoreTest, ClearAllDataLeavesOnlyTheEmptyUser) {
  putSession(userJson(1));
  store().setString(QStringLiteral("emailLogin"), QStringLiteral("a@b.c"));
  drive(auth->init());
  drive(auth->clearAllDataAndRestart());
  EXPECT_EQ(store().getKeys(), QStringList{QStringLiteral("user")});
  EXPECT_FALSE(auth->isSignedIn());
}

TEST_F(RestoreTest, WipeEmptiesOnlyTheApplicationsOwnFolder) {
  testing_support::TempDir root;
  const QString own = root.filePath(QStringLiteral("Zunaro/zunaro_desktop"));
  root.write(QStringLiteral("Zunaro/zunaro_desktop/preferences.json"), "{}");
  root.write(QStringLiteral("Zunaro/zunaro_desktop/cache/logo.png"), "png");
  const QString outside = root.write(QStringLiteral("keep/precious.txt"), "keep");
  // A link inside the wiped folder that leads out of it: the wipe has to remove the link without
  // following it, or precious.txt would be lost.
  QFile::link(root.filePath(QStringLiteral("keep")), own + QStringLiteral("/link-to-keep"));

  auth->setAppDataFolder(own);
  EXPECT_TRUE(auth->wipeAppDataDirectory());
  // The folder itself stays; only its contents go, hidden entries included.
  EXPECT_TRUE(QDir(own).exists());
  EXPECT_TRUE(
      QDir(own).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  EXPECT_TRUE(QFile::exists(outside));

  // An existing folder that does not end in Zunaro/zunaro_desktop: the wipe must return false, log
  // the failure and delete nothing.
  auth->setAppDataFolder(root.filePath(QStringLiteral("keep")));
  EXPECT_FALSE(auth->wipeAppDataDirectory());
  EXPECT_TRUE(QFile::exists(outside));
  EXPECT_TRUE(logText().contains(QStringLiteral("Categoria: wipe_appdata_failed")));
}

// Neither a parent of the accepted path nor another folder under Zunaro is enough.
TEST(OwnAppDataFolder, RefusesFoldersThatAreNotOurs) {
  EXPECT_TRUE(zunaro::AuthProvider::isOwnAppDataFolder(
      QStringLiteral("/home/u/.local/share/Zunaro/zunaro_desktop")));
  EXPECT_FALSE(zunaro::AuthProvider::isOwnAppDataFolder(QString()));
  EXPECT_FALSE(zunaro::AuthProvider::isOwnAppDataFolder(QStringLiteral("/")));
  EXPECT_FALSE(zunaro::AuthProvider::isOwnAppDataFolder(QDir::homePath()));
  EXPECT_FALSE(zunaro::AuthProvider::isOwnAppDataFolder(QStringLiteral("/home/u/.local/share")));
  EXPECT_FALSE(zunaro::AuthProvider::isOwnAppDataFolder(QStringLiteral("/home/u/Zunaro/other")));
}

struct PermissionCase {
  const char* name;
  const char* type;
  // The aliases granted to the user, while the next field is the one asked for.
  QStringList aliases;
  QString alias;
  bool onlyOwner;
  bool expected;
};

// A held alias passes even an owner-only check; without one, admin passes only when onlyOwner is
// false. A waiter holding an empty alias and asked for an empty one still fails, so two empty
// texts do not count as a match.
TEST_F(RestoreTest, PermissionTable) {
  const QString reports = QStringLiteral("access_reports");
  const std::vector<PermissionCase> cases{
      {"owner passes without alias", "owner", {}, {}, false, true},
      {"admin passes without alias", "admin", {}, {}, false, true},
      {"staff passes without alias", "admin_app", {}, {}, false, true},
      {"waiter fails without alias", "waiter", {}, {}, false, false},
      {"waiter with the alias passes", "waiter", {reports}, reports, false, true},
      {"waiter without the alias fails",
       "waiter",
       {QStringLiteral("other")},
       reports,
       false,
       false},
      {"owner passes an owner-only check", "owner", {}, {}, true, true},
      {"staff passes an owner-only check", "admin_app", {}, {}, true, true},
      {"admin fails an owner-only check", "admin", {}, {}, true, false},
      {"admin with the alias passes an owner-only check", "admin", {reports}, reports, true, true},
      {"empty alias never passes a waiter", "waiter", {QString()}, QString(), false, false},
      {"nobody signed in fails", "", {}, reports, false, false},
  };
  for (const PermissionCase& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::User user;
    // The same non-zero id in every row, so the results depend on type and permissions, even in
    // the last row, whose type is empty.
    user.id = 9;
    user.type = QString::fromLatin1(c.type);
    for (const QString& alias : c.aliases) {
      zunaro::UserPermissionForUser permission;
      permission.permissionAlias = alias;
      user.permissions.append(permission);
    }
    // Replaces the user of the row before, so no permissions carry over.
    auth->setUser(user);
    EXPECT_EQ(auth->hasAdminPermission(c.alias, c.onlyOwner), c.expected);
    // Depends on the type alone: true for admin_app whatever alias or owner-only flag the row has.
    EXPECT_EQ(auth->hasTarvixPermission(), user.type == QLatin1String("admin_app"));
  }
}

}  // namespace
}  // namespace shell_test
