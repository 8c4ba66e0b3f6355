// The local spooler transport over the recording back-end, its test page,
// and the saved local printers.
#include <gtest/gtest.h>

#include <QDir>
#include <QThread>

#include <atomic>
#include <memory>

#include "platform/spooler.h"
#include "provider/local_printer_provider.h"
#include "singleton/preferences_store.h"
#include "support/esc_pos_decoder.h"
#include "support/test_support.h"
#include "utils/json.h"
#include "utils/local_printer_service.h"
#include "utils/logging/printer_logger.h"

namespace local_printer_test {
namespace {

using testing_support::drive;
using zunaro::LocalPrinterProvider;
using zunaro::LocalPrinterService;

// A spooler and an installed list the tests control; both run on the
// service's worker thread.
struct FakeSystem {
  // Shared, so the service writes to the same recorder whose calls and bytes the test reads.
  std::shared_ptr<platform::RecordingSpooler> spooler =
      std::make_shared<platform::RecordingSpooler>();
  // Holds the success flag, the printers and the error text. Tests change it only between driven
  // calls, when no listing is running.
  platform::InstalledPrinters installed{true, {{"EPSON TM-T20", "Balcão", "Recibos"}}, {}};
  // Atomic because the worker thread writes it and the test thread reads it.
  std::atomic<bool> listedOffTheUiThread{false};
  std::atomic<int> listings{0};

  // Both lambdas keep a pointer to this object, so it must outlive the service and stay where it
  // is. Tests declare the system before the service, which destroys them in the right order.
  std::unique_ptr<LocalPrinterService> service() {
    return std::make_unique<LocalPrinterService>(
        [this] { return std::static_pointer_cast<platform::SpoolerBackend>(spooler); },
        [this] {
          ++listings;
          // Recorded inside the listing itself, so it tells which thread really ran it, not which
          // one asked.
          listedOffTheUiThread = QThread::currentThread() != qApp->thread();
          return installed;
        });
  }
};

QByteArray bytesOf(const std::vector<std::uint8_t>& taken) {
  // The explicit length keeps zero bytes, which ESC/POS commands may contain; a length found by
  // searching for the terminator would stop at the first one.
  return QByteArray(reinterpret_cast<const char*>(taken.data()), qsizetype(taken.size()));
}

TEST(LocalPrinterService, AJobGoesToTheSpoolerAsOneRawJob) {
  FakeSystem system;
  auto service = system.service();
  const QByteArray document("\x1B\x40Pedido 12\n\x1D\x56\x41\x00", 15);
  const zunaro::PrintResult result =
      drive(service->printToLocalPrinter(document, QStringLiteral("EPSON TM-T20")));
  EXPECT_TRUE(result.ok);
  // The whole sequence is compared, so a split write, an extra page or a missing Close fails the
  // test. "Write 15 took 15" gives the bytes offered and the bytes accepted.
  EXPECT_EQ(system.spooler->Calls(),
            (std::vector<std::string>{"Open EPSON TM-T20", "StartDocument Zunaro RAW", "StartPage",
                                      "Write 15 took 15", "EndPage", "EndDocument", "Close"}));
  EXPECT_EQ(bytesOf(system.spooler->Taken()), document);
}

TEST(LocalPrinterService, FailuresAnswerTheSpoolersTextAndNeverThrow) {
  // Each case scripts one fault on a fresh spooler and names the exact reason expected. The
  // printer name goes into the message as it is, inner quotes included. A write that takes 0 of
  // the 3 bytes of "abc" reports no error code, yet it has to end as a failure. A spooler that
  // throws is turned into a failed result as well.
  struct Case {
    const char* name;
    std::function<void(platform::RecordingSpooler&)> script;
    QString printer;
    QString reason;
  } cases[] = {
      {"a printer removed from the system fails at open",
       [](platform::RecordingSpooler& s) { s.FailAt("Open", 1, "1801"); },
       QStringLiteral("Cozinha \"2\""),
       QStringLiteral("Erro ao abrir impressora \"Cozinha \"2\"\": 1801")},
      {"a failed write", [](platform::RecordingSpooler& s) { s.FailAt("Write", 1, "1722"); },
       QStringLiteral("EPSON"), QStringLiteral("Erro ao escrever dados na impressora: 1722")},
      {"a spooler taking nothing", [](platform::RecordingSpooler& s) { s.TakeAtMost(0); },
       QStringLiteral("EPSON"),
       QStringLiteral("Erro ao escrever dados na impressora: 0 de 3 bytes aceitos")},
      {"a spooler that throws", [](platform::RecordingSpooler& s) { s.ThrowAt("StartPage"); },
       QStringLiteral("EPSON"), QStringLiteral("Erro na impressão local: StartPage lançou")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSystem system;
    // The fault has to be in place before the job runs on the worker.
    c.script(*system.spooler);
    auto service = system.service();
    const zunaro::PrintResult result =
        drive(service->printToLocalPrinter(QByteArray("abc"), c.printer));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, c.reason);
  }
}

TEST(LocalPrinterService, InstalledPrintersAreListedOffTheUiThreadAndMatchedExactly) {
  FakeSystem system;
  auto service = system.service();
  const QList<zunaro::InstalledPrinter> listed = drive(service->getAvailablePrinters());
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed[0],
            (zunaro::InstalledPrinter{QStringLiteral("EPSON TM-T20"), QStringLiteral("Balcão"),
                                      QStringLiteral("Recibos")}));
  EXPECT_TRUE(system.listedOffTheUiThread);

  // The match is on the full name: another letter case, a leading part and an empty name are all
  // refused.
  EXPECT_TRUE(drive(service->printerExists(QStringLiteral("EPSON TM-T20"))));
  EXPECT_FALSE(drive(service->printerExists(QStringLiteral("epson tm-t20"))));
  EXPECT_FALSE(drive(service->printerExists(QStringLiteral("EPSON"))));
  EXPECT_FALSE(drive(service->printerExists(QString())));

  // A failed listing reads as an empty one, so a printer found a moment ago now counts as absent.
  // This also shows that the earlier listing is not reused.
  system.installed = {false, {}, "Connection refused"};
  EXPECT_TRUE(drive(service->getAvailablePrinters()).isEmpty());
  EXPECT_FALSE(drive(service->printerExists(QStringLiteral("EPSON TM-T20"))));
}

TEST(LocalPrinterService, TheTestPageSelectsCp1252AndEndsWithTheNameAndACut) {
  FakeSystem system;
  auto service = system.service();
  // The tab, the control character and the accents each test a different step: the tab prints as a
  // space, the \x01 is dropped, and the accented letters are encoded.
  const QString name = QStringLiteral("Cozinha\t\"Ação\"\x01");
  EXPECT_TRUE(drive(service->testPrint(name)).ok);
  const QByteArray page = bytesOf(system.spooler->Taken());
  EXPECT_EQ(page, LocalPrinterService::testPage(name));
  // ESC @ resets the printer, then ESC t selects table 0x10, which is 16.
  EXPECT_TRUE(page.startsWith(QByteArray("\x1B\x40\x1B\x74\x10", 5)));
  // In CP1252 ç is the single byte E7 and ã is E3. The length 21 is 14 for the quoted name, 3 line
  // feeds and 4 for the cut, whose last byte is zero and would be lost without a given length.
  EXPECT_TRUE(page.endsWith(QByteArray("Cozinha \"A\xE7\xE3o\"\n\n\n\x1D\x56\x41\x00", 21)));

  const testing_support::DecodedEscPos decoded = testing_support::decodeEscPos(page);
  // Stops here on a decoding error, because the checks below index into the events.
  ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
  // Of the three line feeds after the name, the first ends its line and the other two give the two
  // empty lines.
  EXPECT_EQ(decoded.lines(),
            (QStringList{QStringLiteral("TESTE DE IMPRESSÃO"), QStringLiteral("Zunaro Desktop"),
                         QStringLiteral("Cozinha \"Ação\""), QString(), QString()}));
  const auto tables = decoded.of(testing_support::EscPosEvent::Kind::codeTable);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].value, 16);
  // The reset must come first, because it would undo a code table chosen before it, and the table
  // must be set before any accented text.
  EXPECT_EQ(decoded.events[0].kind, testing_support::EscPosEvent::Kind::init);
  EXPECT_EQ(decoded.events[1].kind, testing_support::EscPosEvent::Kind::codeTable);
  EXPECT_TRUE(decoded.events[4].bolded);  // the title
  // In ESC/POS, alignment 1 is centred.
  EXPECT_EQ(decoded.events[4].alignment, 1);
  EXPECT_EQ(decoded.events.back().kind, testing_support::EscPosEvent::Kind::cut);
  // 65 is 0x41, the cut mode byte after GS V; the zero that follows is its feed amount.
  EXPECT_EQ(decoded.events.back().value, 65);
}

// Gives each test its own preference file in a temporary directory and its own fake system.
// Members are destroyed in reverse order, so the service goes before the system its lambdas point
// to, and the store before its directory.
class LocalPrinterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    zunaro::PreferencesStore::Options options;
    options.filePath = dir.filePath(QStringLiteral("prefs.json"));
    store = std::make_unique<zunaro::PreferencesStore>(options);
    service = system.service();
  }

  // Returns a provider whose every change notice appends its loading flag to the loading member.
  // Connected after construction, so notices sent by the constructor are not recorded.
  std::unique_ptr<LocalPrinterProvider> provider() {
    auto made = std::make_unique<LocalPrinterProvider>(store.get(), service.get());
    // The provider is both sender and context, so the connection, and the raw pointer in its
    // lambda, end with it.
    QObject::connect(made.get(), &zunaro::NotifierDefault::changed, made.get(),
                     [this, p = made.get()] { loading.push_back(p->isLoading()); });
    return made;
  }

  // Several values differ on purpose from a default Settings object, such as the medium font, the
  // kitchen sector and no auto cut, so a field that was not carried over would show.
  static LocalPrinterProvider::Settings settings(const char* size = "80mm") {
    LocalPrinterProvider::Settings s;
    s.printerSize = QString::fromLatin1(size);
    s.printerFontSize = QStringLiteral("medium");
    s.printerFontSizeKitchen = QStringLiteral("big");
    s.printerFontSizeCompanyName = QStringLiteral("small");
    s.printLocale = zunaro::PrintLocaleEnum::kitchen;
    s.hasAutoCut = false;
    return s;
  }

  // The stored preference, parsed.
  zunaro::Json stored() const {
    // A missing preference and one that does not parse both come back as JSON null, so tests check
    // is_array() before they look inside.
    const std::optional<QString> text =
        store->getString(QString::fromLatin1(LocalPrinterProvider::kPreferenceKey));
    if (!text) return zunaro::Json(nullptr);
    return zunaro::parseJson(text->toUtf8()).value_or(zunaro::Json(nullptr));
  }

  testing_support::TempDir dir;
  FakeSystem system;
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<LocalPrinterService> service;
  std::vector<bool> loading;
};

TEST_F(LocalPrinterFixture, AddingSavesTheWholeRecordUnderItsKey) {
  auto printers = provider();
  // The id is expected to be no smaller than the clock in milliseconds just before the add.
  const qint64 before = QDateTime::currentMSecsSinceEpoch();
  EXPECT_TRUE(drive(
      printers->addPrinter(QStringLiteral("EPSON TM-T20"), QStringLiteral("Balcão"), settings())));
  EXPECT_EQ(printers->errorMessage(), QString());
  // Exactly two notices: one when the work starts and one when it ends.
  EXPECT_EQ(loading, (std::vector<bool>{true, false}));
  ASSERT_EQ(printers->savedPrinters().size(), 1);
  const zunaro::Printer& saved = printers->savedPrinters()[0];
  EXPECT_GE(saved.id, before);

  const zunaro::Json list = stored();
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.get_array().size(), 1u);
  const zunaro::JsonObject& map = list.get_array()[0].get_object();
  // Collects the keys in stored order, so the comparison covers a missing key, an extra one and a
  // changed order.
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.emplace_back(entry.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{
                "id", "printer_name", "printer_custom_name", "printer_address", "printer_port",
                "printer_type", "printer_size", "company_id", "created_at", "updated_at",
                "deleted_at", "platform", "printer_font_size", "printer_font_size_kitchen",
                "printer_font_size_company_name", "print_locale", "chunk_size", "has_auto_cut"}));
  EXPECT_EQ(map.at("id").as_int64(), saved.id);
  EXPECT_EQ(map.at("printer_name").as_string(), "EPSON TM-T20");
  EXPECT_EQ(map.at("printer_custom_name").as_string(), "Balcão");
  EXPECT_EQ(map.at("printer_address").as_string(), "local");
  // A local printer has no port; it is stored as an empty string, while deleted_at below is stored
  // as null.
  EXPECT_EQ(map.at("printer_port").as_string(), "");
  EXPECT_EQ(map.at("printer_type").as_string(), "local");
  EXPECT_EQ(map.at("printer_size").as_string(), "80mm");
  EXPECT_EQ(map.at("company_id").as_int64(), 0);
  EXPECT_TRUE(map.at("deleted_at").is_null());
  EXPECT_EQ(QString::fromStdString(std::string(map.at("platform").as_string())),
            zunaro::PrinterLogger::platformName());
  EXPECT_EQ(map.at("printer_font_size").as_string(), "medium");
  EXPECT_EQ(map.at("printer_font_size_kitchen").as_string(), "big");
  EXPECT_EQ(map.at("printer_font_size_company_name").as_string(), "small");
  EXPECT_EQ(map.at("print_locale").as_string(), "kitchen");
  EXPECT_EQ(map.at("chunk_size").as_int64(), 128);
  EXPECT_EQ(map.at("has_auto_cut").as_bool(), false);

  // A new holder reads the same printer back.
  LocalPrinterProvider again(store.get(), service.get());
  // No load is called here: the constructor itself reads the preference.
  ASSERT_EQ(again.savedPrinters().size(), 1);
  const zunaro::Printer& read = again.savedPrinters()[0];
  EXPECT_EQ(read.id, saved.id);
  EXPECT_EQ(read.printerName, saved.printerName);
  EXPECT_EQ(read.createdAt, saved.createdAt);
  EXPECT_EQ(read.printLocale, saved.printLocale);
  EXPECT_EQ(read.hasAutoCut, saved.hasAutoCut);
}

TEST_F(LocalPrinterFixture, AddingRefusesPrintersTheSystemDoesNotListOrThatAreSaved) {
  // Every case is refused with the list left at one printer. In the "listing fails" case the
  // printer is also already saved, yet the message says it was not found, so the system is asked
  // before the duplicate check.
  struct Case {
    const char* name;
    QString printer;
    bool listingFails;
    QString error;
  } cases[] = {
      {"not installed", QStringLiteral("HP"), false,
       QStringLiteral("Impressora \"HP\" não encontrada no sistema")},
      {"another letter case", QStringLiteral("Epson TM-T20"), false,
       QStringLiteral("Impressora \"Epson TM-T20\" não encontrada no sistema")},
      {"listing fails", QStringLiteral("EPSON TM-T20"), true,
       QStringLiteral("Impressora \"EPSON TM-T20\" não encontrada no sistema")},
      {"already added", QStringLiteral("EPSON TM-T20"), false,
       QStringLiteral("Impressora \"EPSON TM-T20\" já foi adicionada")},
  };
  auto printers = provider();
  // Saved up front so that the last case meets a duplicate.
  ASSERT_TRUE(
      drive(printers->addPrinter(QStringLiteral("EPSON TM-T20"), std::nullopt, settings())));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the flag falls and the printer stays in the fake list, so the refusal comes from the
    // failure and not from an empty list.
    system.installed.ok = !c.listingFails;
    // Drops the notices of earlier adds, so that each case checks its own pair.
    loading.clear();
    EXPECT_FALSE(drive(printers->addPrinter(c.printer, std::nullopt, settings())));
    EXPECT_EQ(printers->errorMessage(), c.error);
    EXPECT_EQ(printers->savedPrinters().size(), 1);
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    system.installed.ok = true;
  }
}

TEST_F(LocalPrinterFixture, UpdatingChangesTheOptionsButNeverTheIdentity) {
  auto printers = provider();
  ASSERT_TRUE(drive(
      printers->addPrinter(QStringLiteral("EPSON TM-T20"), QStringLiteral("Balcão"), settings())));
  // A copy, because the update replaces the values in the list.
  const zunaro::Printer before = printers->savedPrinters()[0];

  LocalPrinterProvider::Settings changed;
  // Only the size is set. An update writes all the options rather than merging them, so the rest
  // fall back to defaults: the font goes from medium to small, the sector from kitchen to none,
  // and auto cut from off to on.
  changed.printerSize = QStringLiteral("58mm");
  EXPECT_TRUE(drive(printers->updatePrinter(before.id, std::nullopt, changed)));
  zunaro::Printer after = printers->savedPrinters()[0];
  EXPECT_EQ(after.printerCustomName, QStringLiteral("Balcão"));  // none given: kept
  EXPECT_EQ(after.printerSize, QStringLiteral("58mm"));
  EXPECT_EQ(after.printerFontSize, QStringLiteral("small"));
  EXPECT_FALSE(after.printLocale.has_value());
  EXPECT_TRUE(after.hasAutoCut);
  EXPECT_EQ(after.id, before.id);
  EXPECT_EQ(after.printerName, before.printerName);
  EXPECT_EQ(after.printerType, QStringLiteral("local"));
  EXPECT_EQ(after.printerAddress, QStringLiteral("local"));
  EXPECT_EQ(after.createdAt, before.createdAt);
  EXPECT_GE(after.updatedAt, before.updatedAt);

  EXPECT_TRUE(drive(printers->updatePrinter(before.id, QStringLiteral("Cozinha"), changed)));
  EXPECT_EQ(printers->savedPrinters()[0].printerCustomName, QStringLiteral("Cozinha"));
  // A second provider reads the preference, which shows that the new name was written and not only
  // kept in memory.
  LocalPrinterProvider reread(store.get(), service.get());
  EXPECT_EQ(reread.savedPrinters()[0].printerCustomName, QStringLiteral("Cozinha"));

  // With one printer saved, the next id belongs to nobody. Unlike a removal, an update of an
  // unknown id fails with a message.
  EXPECT_FALSE(drive(printers->updatePrinter(before.id + 1, std::nullopt, changed)));
  EXPECT_EQ(printers->errorMessage(), QStringLiteral("Impressora não encontrada"));
}

TEST_F(LocalPrinterFixture, RemovingAnUnknownIdRewritesTheSameList) {
  auto printers = provider();
  // The second printer has to be installed first, or adding it would be refused.
  system.installed.printers.push_back({"Cozinha", "", ""});
  ASSERT_TRUE(
      drive(printers->addPrinter(QStringLiteral("EPSON TM-T20"), std::nullopt, settings())));
  ASSERT_TRUE(drive(printers->addPrinter(QStringLiteral("Cozinha"), std::nullopt, settings())));
  const qint64 first = printers->savedPrinters()[0].id;
  const qint64 second = printers->savedPrinters()[1].id;
  // Ids must differ even when two printers are added in quick succession, since updates and
  // removals find a printer by id alone.
  EXPECT_NE(first, second);
  const zunaro::Json before = stored();

  // Removing an id that is not there counts as success and leaves the stored list equal to what it
  // was.
  EXPECT_TRUE(drive(printers->removePrinter(second + 1000)));
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(printers->errorMessage(), QString());

  EXPECT_TRUE(drive(printers->removePrinter(first)));
  ASSERT_EQ(printers->savedPrinters().size(), 1);
  EXPECT_EQ(printers->savedPrinters()[0].printerName, QStringLiteral("Cozinha"));
  // Checks the preference too, so a removal made only in memory would fail.
  EXPECT_EQ(stored().get_array().size(), 1u);
}

TEST_F(LocalPrinterFixture, AMalformedStoreKeepsTheListInMemory) {
  auto printers = provider();
  ASSERT_TRUE(
      drive(printers->addPrinter(QStringLiteral("EPSON TM-T20"), std::nullopt, settings())));
  // The first text is cut off and does not parse; the other two are valid JSON but not a list. All
  // three must give an error and leave the printers in memory alone.
  for (const QString& text : {QStringLiteral("[{\"printer_name\""), QStringLiteral("{}"),
                              QStringLiteral("\"impressoras\"")}) {
    SCOPED_TRACE(text.toStdString());
    store->setString(QString::fromLatin1(LocalPrinterProvider::kPreferenceKey), text);
    drive(printers->loadSavedPrinters());
    EXPECT_EQ(printers->savedPrinters().size(), 1);
    EXPECT_TRUE(
        printers->errorMessage().startsWith(QStringLiteral("Erro ao carregar impressoras: ")))
        << printers->errorMessage().toStdString();
    // A failed load must still lower the flag, or whoever waits on it would never go on.
    EXPECT_FALSE(printers->isLoading());
  }
  // An empty preference is not an error: unlike the malformed texts, it empties the list and
  // clears the message.
  store->setString(QString::fromLatin1(LocalPrinterProvider::kPreferenceKey), QString());
  drive(printers->loadSavedPrinters());
  EXPECT_TRUE(printers->savedPrinters().isEmpty());
  EXPECT_EQ(printers->errorMessage(), QString());
}

TEST_F(LocalPrinterFixture, DiscoveringAndTestingGoThroughTheSystem) {
  auto printers = provider();
  // Creating a provider lists nothing from the system; that waits for discoverPrinters().
  EXPECT_TRUE(printers->availablePrinters().isEmpty());
  drive(printers->discoverPrinters());
  ASSERT_EQ(printers->availablePrinters().size(), 1);
  EXPECT_EQ(printers->availablePrinters()[0].name, QStringLiteral("EPSON TM-T20"));
  EXPECT_EQ(loading, (std::vector<bool>{true, false}));

  system.installed = {false, {}, "Connection refused"};
  drive(printers->discoverPrinters());
  // A failed discovery clears the earlier result instead of leaving a stale list.
  EXPECT_TRUE(printers->availablePrinters().isEmpty());

  // The listing still fails at this point, so the test page is sent without asking whether the
  // printer is installed.
  EXPECT_TRUE(drive(printers->testPrinter(QStringLiteral("EPSON TM-T20"))));
  EXPECT_EQ(bytesOf(system.spooler->Taken()),
            LocalPrinterService::testPage(QStringLiteral("EPSON TM-T20")));
  // Number 2 is the next Open, since the test page above used the first.
  system.spooler->FailAt("Open", 2, "1801");
  EXPECT_FALSE(drive(printers->testPrinter(QStringLiteral("EPSON TM-T20"))));
  // The provider gives a general message here; the spooler's own text, 1801, does not reach it.
  EXPECT_EQ(printers->errorMessage(), QStringLiteral("Falha ao testar impressora"));
  EXPECT_FALSE(printers->isLoading());
}

}  // namespace
}  // namespace local_printer_test
