// The print sheet's holder: the model kept between sheets, the three
// printer lists, the print-all choice of printers, its schedule and toasts
// on an injected timer, and the busy state of a local printer.
#include <gtest/gtest.h>

#include <QTimer>

#include <qcorosignal.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/print_transports.h"
#include "models/order.h"
#include "models/printer.h"
#include "provider/auth_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/print_order_widget_provider.h"
#include "routes/navigation_service.h"
#include "singleton/preferences_store.h"
#include "support/fake_feedback.h"
#include "support/scope_setup.h"
#include "support/recording_transports.h"
#include "support/test_support.h"
#include "translations/translations.h"
#include "utils/json.h"

namespace print_order_sheet_test {
namespace {

using namespace std::chrono_literals;
using testing_support::drive;
using zunaro::Order;
using zunaro::OrderItem;
using zunaro::Printer;
using zunaro::PrintLocaleEnum;
using zunaro::PrintModelEnum;
using zunaro::PrintOrderWidgetProvider;
using zunaro::PrintResult;

// Expected toasts are looked up in the same translations as the real ones, so the tests do not
// depend on the wording of the active language.
QString tr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Each printer gets the same address, so tests that need to tell two apart by address must change
// it afterwards. An omitted sector means that none is set, which differs from the sector `all`.
Printer printer(const char* type, const char* name, std::optional<PrintLocaleEnum> sector = {},
                const char* custom = "") {
  Printer made;
  made.printerType = QString::fromLatin1(type);
  made.printerName = QString::fromUtf8(name);
  made.printerCustomName = QString::fromUtf8(custom);
  made.printerAddress = QStringLiteral("10.0.0.1");
  made.printLocale = sector;
  return made;
}

// A line whose product has this sector; none: a product without one;
// `noProduct`: no product at all.
OrderItem line(qint64 id, std::optional<PrintLocaleEnum> sector, bool marked = false,
               bool noProduct = false) {
  OrderItem item;
  item.id = id;
  item.name = QStringLiteral("Linha %1").arg(id);
  item.isSelected = marked;
  // A line without a product and a product without a sector are different inputs, so the product
  // is left unset here and not merely left empty.
  if (!noProduct) {
    zunaro::Product product;
    product.printLocale = sector;
    item.product = product;
  }
  return item;
}

Order orderOf(std::vector<OrderItem> lines) {
  Order order;
  order.id = QStringLiteral("pedido-1");
  order.items = std::move(lines);
  return order;
}

QStringList names(const QList<Printer>& printers) {
  QStringList found;
  for (const Printer& p : printers) found << p.printerName + u'@' + p.printerAddress;
  return found;
}

// ---- which printers print on all printers ---------------------------------------------

TEST(PrintOnAllChoice, PrintersOfTheOrdersSectorsOncePerNameAndSector) {
  Printer kitchenA = printer("network", "Cozinha", PrintLocaleEnum::kitchen);
  Printer kitchenDuplicate = kitchenA;
  // Only the address differs from the first kitchen printer. The address is not part of the
  // comparison, so this one is dropped and the earlier entry is kept.
  kitchenDuplicate.printerAddress = QStringLiteral("10.0.0.2");
  Printer bar = printer("network", "Bar", PrintLocaleEnum::bar);
  // Same name as the bar printer but for the kitchen, so it is not a duplicate. It also shows that
  // the type does not matter to the filter.
  Printer barBluetooth = printer("bluetooth", "Bar", PrintLocaleEnum::kitchen);
  Printer everywhere = printer("network", "Caixa", PrintLocaleEnum::all);
  Printer noSector = printer("network", "Caixa 2");
  Printer unnamed = printer("network", "", PrintLocaleEnum::bar);
  // The result keeps this order. For kitchen and bar lines: "Cozinha" is taken, its duplicate
  // dropped, both "Bar" entries taken, the two "Caixa" printers skipped for having `all` or no
  // sector, and the unnamed bar printer taken, which gives four.
  const QList<Printer> all = {kitchenA,   kitchenDuplicate, bar,    barBluetooth,
                              everywhere, noSector,         unnamed};
  struct Case {
    const char* name;
    Order order;
    bool onlySelected;
    QStringList chosen;
  } cases[] = {
      {"kitchen and bar; the duplicate once; same name in another sector kept",
       orderOf({line(1, PrintLocaleEnum::kitchen), line(2, PrintLocaleEnum::bar)}),
       false,
       {"Cozinha@10.0.0.1", "Bar@10.0.0.1", "Bar@10.0.0.1", "@10.0.0.1"}},
      {"bar only",
       orderOf({line(1, PrintLocaleEnum::bar), line(2, std::nullopt)}),
       false,
       {"Bar@10.0.0.1", "@10.0.0.1"}},
      {"no product has a sector",
       orderOf({line(1, std::nullopt), line(2, {}, false, true)}),
       false,
       {}},
      {"a product of sector all counts as none",
       orderOf({line(1, PrintLocaleEnum::all)}),
       false,
       {}},
      {"only marked lines: the marked one's sector",
       orderOf({line(1, PrintLocaleEnum::kitchen), line(2, PrintLocaleEnum::bar, true)}),
       true,
       {"Bar@10.0.0.1", "@10.0.0.1"}},
      {"only marked lines and nothing marked",
       orderOf({line(1, PrintLocaleEnum::kitchen), line(2, PrintLocaleEnum::bar)}),
       true,
       {}},
      {"no lines", orderOf({}), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(names(PrintOrderWidgetProvider::filterPrintersByProductLocale(all, c.order,
                                                                            c.onlySelected)),
              c.chosen);
  }
}

// Uses the same marked-lines switch as the filter above: with `onlySelected` an unplaced line that
// is not marked raises no warning, since it would not be printed.
TEST(PrintOnAllChoice, UnplacedProductsAreLinesWithoutAProductSector) {
  struct Case {
    const char* name;
    Order order;
    bool onlySelected;
    bool unplaced;
  } cases[] = {
      {"all placed", orderOf({line(1, PrintLocaleEnum::kitchen)}), false, false},
      {"a product without a sector", orderOf({line(1, PrintLocaleEnum::bar), line(2, {})}), false,
       true},
      {"a line without a product", orderOf({line(1, {}, false, true)}), false, true},
      {"the unplaced line is not marked",
       orderOf({line(1, PrintLocaleEnum::bar, true), line(2, {})}), true, false},
      {"no lines", orderOf({}), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrintOrderWidgetProvider::hasUnplacedProducts(c.order, c.onlySelected), c.unplaced);
  }
}

// ---- the holder --------------------------------------------------------------

class PrintSheetHolderFixture : public ::testing::Test {
 protected:
  // Builds the scope with a fake feedback and a recording Bluetooth provider, then opens the
  // store. The fake feedback goes in first because buildScope() is given it.
  void SetUp() override {
    feedback = &scope.set<zunaro::Feedback>(std::make_unique<testing_support::FakeFeedback>());
    scope.get<zunaro::NavigationService>();
    testing_support::buildScope(scope, *feedback);
    scope.set<zunaro::BluetoothProviderBase>(
        std::make_unique<testing_support::RecordingBluetoothProvider>());
    // The tests need setUser() and setPrintersIos() of the concrete class. If the scope held
    // another session type the cast would give null, and a fatal failure in SetUp() keeps the test
    // body from running.
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    ASSERT_NE(auth, nullptr);
    reopenStore();
  }

  void reopenStore() {
    zunaro::PreferencesStore::Options options;
    options.filePath = dir.filePath(QStringLiteral("prefs.json"));
    // The local printer provider was given a raw pointer to the store, so it is dropped before the
    // store it points to is replaced.
    localPrinters.reset();
    store = std::make_unique<zunaro::PreferencesStore>(options);
    localPrinters = std::make_unique<zunaro::LocalPrinterProvider>(store.get());
  }

  // The two lists take different routes into the provider: network printers sit in the
  // configuration of the user's company, Bluetooth printers are set on their own. Both are
  // replaced on each call.
  void setPrinters(QList<Printer> network, QList<Printer> bluetooth) {
    zunaro::User user;
    user.id = 1;
    user.companyId = 1;
    user.type = QStringLiteral("owner");
    user.company.id = 1;
    user.company.configuration.printers = std::move(network);
    auth->setUser(user);
    auth->setPrintersIos(std::move(bluetooth));
  }

  // The holder with a print action that records its calls and answers
  // from `answers` by printer name (ok when not named).
  std::unique_ptr<PrintOrderWidgetProvider> holder(Order order, bool isSelectedItems = false) {
    zunaro::PrintOrderWidgetDeps deps;
    deps.feedback = feedback;
    deps.store = store.get();
    deps.auth = auth;
    deps.localPrinters = localPrinters.get();
    deps.bluetooth = &scope.get<zunaro::BluetoothProviderBase>();
    // Records the length and returns at once. A print-all run with seconds of pauses finishes
    // immediately, and its schedule can be read from `events`.
    deps.pause = [this](std::chrono::milliseconds duration) -> QCoro::Task<void> {
      events.push_back(QStringLiteral("pause %1").arg(duration.count()));
      co_return;
    };
    // This lambda is not a coroutine itself. It hands over to act(), which takes the printer by
    // value, so the coroutine keeps its own copy while it is suspended.
    zunaro::PrintOrderCallback print = [this](bool onlySelected, bool kitchen, Printer chosen,
                                              bool tickets) {
      return act(onlySelected, kitchen, chosen, tickets);
    };
    return std::make_unique<PrintOrderWidgetProvider>(isSelectedItems, std::move(order),
                                                      std::move(print), deps);
  }

  // Stands in for the real print action. It notes the call first and picks the outcome afterwards,
  // so a job that fails or throws still appears in `events`.
  QCoro::Task<PrintResult> act(bool onlySelected, bool kitchen, Printer chosen, bool tickets) {
    const auto flag = [](bool value) {
      return value ? QStringLiteral("true") : QStringLiteral("false");
    };
    events.push_back(
        QStringLiteral("print %1 kitchen=%2 tickets=%3 only=%4")
            .arg(chosen.printerName, flag(kitchen), flag(tickets), flag(onlySelected)));
    // A name that is not in `answers` gives an empty string, which means success.
    const QString answer = answers.value(chosen.printerName);
    // Thrown inside a coroutine, so the exception is kept in the task and reaches the holder when
    // it awaits the result, not when it makes the call.
    if (answer == QStringLiteral("throw")) throw std::runtime_error("impressora travou");
    if (!answer.isEmpty()) co_return PrintResult::failed(answer);
    co_return PrintResult{};
  }

  QStringList toastTexts() const {
    QStringList texts;
    for (const auto& toast : feedback->toasts) texts << toast.message;
    return texts;
  }

  // The order of these members matters when they are destroyed, which happens from the bottom up:
  // local printers before the store, and the store before the directory holding its file.
  testing_support::TempDir dir;
  zunaro::AppScope scope;
  // Not owned: this and `auth` point to objects that the scope holds.
  testing_support::FakeFeedback* feedback{};
  zunaro::AuthProvider* auth{};
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::LocalPrinterProvider> localPrinters;
  // Prints and pauses share one list, so the order between them can be checked as well.
  QStringList events;
  // Outcome by printer name: "throw" raises an exception, any other text is the reason of a failed
  // result.
  QHash<QString, QString> answers;
};

TEST_F(PrintSheetHolderFixture, TheModelComesFromTheStoredKeysAndEachChoiceWritesBoth) {
  // Read together the cases give one rule: the name "kitchen" decides alone, otherwise the name
  // "ticket" or the switch gives tickets, and anything else gives a receipt. Names are compared
  // exactly, so "Kitchen" is unknown.
  struct Case {
    const char* name;
    std::function<void(zunaro::PreferencesStore&)> stored;
    PrintModelEnum model;
  } cases[] = {
      {"nothing stored", [](zunaro::PreferencesStore&) {}, PrintModelEnum::receipt},
      {"tickets by the old switch",
       [](zunaro::PreferencesStore& s) { s.setBool(QStringLiteral("printAsTicket"), true); },
       PrintModelEnum::ticket},
      {"kitchen wins over the old switch",
       [](zunaro::PreferencesStore& s) {
         s.setString(QStringLiteral("lastPrintModelUsed"), QStringLiteral("kitchen"));
         s.setBool(QStringLiteral("printAsTicket"), true);
       },
       PrintModelEnum::kitchen},
      {"ticket stored",
       [](zunaro::PreferencesStore& s) {
         s.setString(QStringLiteral("lastPrintModelUsed"), QStringLiteral("ticket"));
         s.setBool(QStringLiteral("printAsTicket"), false);
       },
       PrintModelEnum::ticket},
      {"receipt stored, switch on",
       [](zunaro::PreferencesStore& s) {
         s.setString(QStringLiteral("lastPrintModelUsed"), QStringLiteral("receipt"));
         s.setBool(QStringLiteral("printAsTicket"), true);
       },
       PrintModelEnum::ticket},
      {"unknown name",
       [](zunaro::PreferencesStore& s) {
         s.setString(QStringLiteral("lastPrintModelUsed"), QStringLiteral("Kitchen"));
       },
       PrintModelEnum::receipt},
      {"values of the wrong kind",
       [](zunaro::PreferencesStore& s) {
         s.setInt(QStringLiteral("lastPrintModelUsed"), 1);
         s.setString(QStringLiteral("printAsTicket"), QStringLiteral("true"));
       },
       PrintModelEnum::receipt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both keys must be gone before each case, or a switch left on by the case before would turn a
    // receipt into tickets.
    store->clear();
    c.stored(*store);
    auto sheet = holder(orderOf({}));
    EXPECT_EQ(sheet->printModel(), c.model);
  }
  // Unknown names and values of the wrong kind fall back silently, with no message to the user.
  EXPECT_TRUE(feedback->toasts.empty());

  auto sheet = holder(orderOf({}));
  for (const auto& [model, name, asTicket] :
       {std::tuple{PrintModelEnum::kitchen, "kitchen", false},
        std::tuple{PrintModelEnum::ticket, "ticket", true},
        std::tuple{PrintModelEnum::receipt, "receipt", false}}) {
    sheet->setPrintModel(model);
    EXPECT_EQ(store->getString(QStringLiteral("lastPrintModelUsed")), QString::fromLatin1(name));
    // Receipt comes right after ticket in the loop, so this shows the switch being turned off
    // again. Left on, it would make the next sheet open on tickets despite the stored name.
    EXPECT_EQ(store->getBool(QStringLiteral("printAsTicket")), asTicket);
    // The next sheet opens on it.
    EXPECT_EQ(holder(orderOf({}))->printModel(), model);
  }
}

TEST_F(PrintSheetHolderFixture, ListsComeNetworkThenBluetoothThenLocal) {
  setPrinters({printer("network", "Rede A"), printer("network", "Rede B")},
              {printer("bluetooth", "BT")});
  Printer local = printer("local", "EPSON", PrintLocaleEnum::kitchen);
  // Local printers are kept as a JSON list in one text value, so the test writes that text
  // directly.
  zunaro::JsonArray saved;
  saved.push_back(local.toMap());
  saved.push_back(zunaro::Json(42));  // not a printer: skipped
  store->setString(QStringLiteral("local_printers"), zunaro::writeJsonString(saved));
  // Created after the store has been filled. Nothing below asks for a load, so the sheet has to
  // pick up the saved printers by itself.
  auto sheet = holder(orderOf({}));
  EXPECT_EQ(names(sheet->networkPrinters()), (QStringList{"Rede A@10.0.0.1", "Rede B@10.0.0.1"}));
  EXPECT_EQ(names(sheet->bluetoothPrinters()), QStringList{"BT@10.0.0.1"});
  ASSERT_EQ(sheet->localPrinters().size(), 1);
  EXPECT_EQ(sheet->localPrinters()[0].printerName, QStringLiteral("EPSON"));
  EXPECT_EQ(sheet->localPrinters()[0].printLocale, PrintLocaleEnum::kitchen);
  // Two network, one Bluetooth and one local printer. The number 42 in the saved list adds
  // nothing.
  EXPECT_EQ(sheet->printerCount(), 4);

  // Without a window the local list stays empty.
  zunaro::PrintOrderWidgetDeps deps;
  // Only the session is given, with no store and no local printer provider. The count falls to 3,
  // the network and Bluetooth printers, although the saved text still holds a local one.
  deps.auth = auth;
  PrintOrderWidgetProvider noWindow(false, orderOf({}), {}, deps);
  EXPECT_TRUE(noWindow.localPrinters().isEmpty());
  EXPECT_EQ(noWindow.printerCount(), 3);
}

TEST_F(PrintSheetHolderFixture, UnreadableLocalPrintersLeaveTheListEmptyAndSaySo) {
  struct Case {
    const char* name;
    std::function<void(zunaro::PreferencesStore&)> stored;
    // A missing key and an empty text are the normal state before any printer has been saved, so
    // neither is an error. Text that cannot be read as a list is one, and so is a value of another
    // kind.
    bool error;
  } cases[] = {
      {"missing", [](zunaro::PreferencesStore&) {}, false},
      {"empty text",
       [](zunaro::PreferencesStore& s) { s.setString(QStringLiteral("local_printers"), {}); },
       false},
      {"not JSON",
       [](zunaro::PreferencesStore& s) {
         s.setString(QStringLiteral("local_printers"), QStringLiteral("[{\"printer_name\""));
       },
       true},
      {"a map, not a list",
       [](zunaro::PreferencesStore& s) {
         s.setString(QStringLiteral("local_printers"), QStringLiteral("{\"printer_name\":\"x\"}"));
       },
       true},
      {"a number",
       [](zunaro::PreferencesStore& s) { s.setInt(QStringLiteral("local_printers"), 3); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->clear();
    c.stored(*store);
    // Built directly and not through a sheet, because the error text is read from the provider
    // itself.
    zunaro::LocalPrinterProvider provider(store.get());
    drive(provider.loadSavedPrinters());
    EXPECT_TRUE(provider.savedPrinters().isEmpty());
    EXPECT_FALSE(provider.isLoading());
    // Only the fixed beginning is compared, so the detail that follows may change with the kind of
    // failure.
    EXPECT_EQ(provider.errorMessage().startsWith(QStringLiteral("Erro ao carregar impressoras: ")),
              c.error);
  }
}

TEST_F(PrintSheetHolderFixture, PrintOnAllShowsOnlyForTheKitchenWithTwoSectoredPrinters) {
  // Network and Bluetooth printers are counted together: the first case has one of each and still
  // qualifies. A printer for `all` does not count as the second one.
  struct Case {
    const char* name;
    QList<Printer> network;
    QList<Printer> bluetooth;
    PrintModelEnum model;
    bool shown;
  } cases[] = {
      {"two sectors, kitchen",
       {printer("network", "A", PrintLocaleEnum::kitchen)},
       {printer("bluetooth", "B", PrintLocaleEnum::bar)},
       PrintModelEnum::kitchen,
       true},
      {"two sectors, receipt",
       {printer("network", "A", PrintLocaleEnum::kitchen),
        printer("network", "B", PrintLocaleEnum::bar)},
       {},
       PrintModelEnum::receipt,
       false},
      {"two sectors, tickets",
       {printer("network", "A", PrintLocaleEnum::kitchen),
        printer("network", "B", PrintLocaleEnum::bar)},
       {},
       PrintModelEnum::ticket,
       false},
      {"one sector and one for all",
       {printer("network", "A", PrintLocaleEnum::kitchen),
        printer("network", "B", PrintLocaleEnum::all)},
       {},
       PrintModelEnum::kitchen,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setPrinters(c.network, c.bluetooth);
    auto sheet = holder(orderOf({}));
    // Set for each case because the model is stored: without this a sheet would open on the model
    // the case before had chosen.
    sheet->setPrintModel(c.model);
    EXPECT_EQ(sheet->showPrintOnAll(), c.shown);
  }
}

TEST_F(PrintSheetHolderFixture, PrintingOnAllPrintersGoesOneByOneAndReportsEachFailure) {
  // Of these five, three are printed on. The second "Cozinha" repeats a name and sector, and
  // "Caixa" has no sector. That leaves Cozinha, Bar and Churrasqueira, hence the "/3" in the
  // toasts.
  setPrinters(
      {printer("network", "Cozinha", PrintLocaleEnum::kitchen, "Cozinha quente"),
       printer("network", "Bar", PrintLocaleEnum::bar),
       printer("network", "Cozinha", PrintLocaleEnum::kitchen), printer("network", "Caixa")},
      {printer("bluetooth", "Churrasqueira", PrintLocaleEnum::grill)});
  // Has a sector that the order needs, yet does not appear in the events below: print-all leaves
  // local printers out.
  Printer local = printer("local", "EPSON", PrintLocaleEnum::kitchen);
  zunaro::JsonArray saved;
  saved.push_back(local.toMap());
  store->setString(QStringLiteral("local_printers"), zunaro::writeJsonString(saved));
  // Two ways to fail, a returned reason and an exception. Neither may stop the run before the
  // remaining printers have had their turn.
  answers.insert(QStringLiteral("Bar"), QStringLiteral("sem papel"));
  answers.insert(QStringLiteral("Churrasqueira"), QStringLiteral("throw"));
  // The fourth line has no product, which is what brings up the first toast about products without
  // a place.
  auto sheet = holder(orderOf({line(1, PrintLocaleEnum::kitchen), line(2, PrintLocaleEnum::bar),
                               line(3, PrintLocaleEnum::grill), line(4, {}, false, true)}));
  sheet->setPrintModel(PrintModelEnum::kitchen);
  // Keeps only the toasts of the run itself, as their number and positions are compared below.
  feedback->toasts.clear();
  drive(sheet->printOnAllPrinters());

  // The 3000 ms pause stands between two printers, so it occurs twice and not after the last. The
  // 1000 ms pause follows a failure, and after Bar it comes in addition to the 3000.
  EXPECT_EQ(events, (QStringList{
                        "print Cozinha kitchen=true tickets=false only=false",
                        "pause 3000",
                        "print Bar kitchen=true tickets=false only=false",
                        "pause 1000",
                        "pause 3000",
                        "print Churrasqueira kitchen=true tickets=false only=false",
                        "pause 1000",
                    }));
  // A toast shows the custom name where there is one, so "Cozinha quente" appears here while the
  // print call above is recorded as "Cozinha". Bar has none and falls back to its printer name.
  const QStringList expected = {
      tr("produtos_sem_local_definido"),
      tr("imprimindo_em") + QStringLiteral(" Cozinha quente (1/3)..."),
      tr("impressao_concluida_em") + QStringLiteral(" Cozinha quente"),
      tr("imprimindo_em") + QStringLiteral(" Bar (2/3)..."),
      tr("erro_ao_imprimir_em") + QStringLiteral(" Bar: sem papel"),
      tr("imprimindo_em") + QStringLiteral(" Churrasqueira (3/3)..."),
      tr("erro_ao_imprimir_em") + QStringLiteral(" Churrasqueira: impressora travou"),
  };
  EXPECT_EQ(toastTexts(), expected);
  // One warning, three announcements, one success and two errors. Fatal, because the positions up
  // to 6 are read next.
  ASSERT_EQ(feedback->toasts.size(), 7u);
  EXPECT_EQ(feedback->toasts[0].options.type, zunaro::ToastOverlayTypeEnum::warn);
  // 365 days in milliseconds, so in practice the warning stays until something closes it. The
  // value exceeds 32 bits, hence the LL suffix.
  EXPECT_EQ(feedback->toasts[0].options.duration, std::chrono::milliseconds(31'536'000'000LL));
  EXPECT_EQ(feedback->toasts[4].options.type, zunaro::ToastOverlayTypeEnum::error);
  EXPECT_EQ(feedback->toasts[6].options.type, zunaro::ToastOverlayTypeEnum::error);
  // The last job threw, and the loading state must still be released.
  EXPECT_FALSE(sheet->isLoading());
}

TEST_F(PrintSheetHolderFixture, PrintOnAllWithNothingToChooseWarnsAndPrintsNothing) {
  // Each case leaves the choice empty for another reason: no sector in the order, a sector served
  // only by the local printer, or no marked line although a kitchen printer is there.
  struct Case {
    const char* name;
    QList<Printer> network;
    Order order;
    bool isSelectedItems;
    bool unplacedWarning;
  } cases[] = {
      {"no product has a sector",
       {printer("network", "A", PrintLocaleEnum::kitchen),
        printer("network", "B", PrintLocaleEnum::bar)},
       orderOf({line(1, {}), line(2, {}, false, true)}),
       false,
       true},
      {"only the local printer has the sector",
       {printer("network", "A", PrintLocaleEnum::bar)},
       orderOf({line(1, PrintLocaleEnum::kitchen)}),
       false,
       false},
      {"only marked lines, none marked",
       {printer("network", "A", PrintLocaleEnum::kitchen)},
       orderOf({line(1, PrintLocaleEnum::kitchen)}),
       true,
       false},
  };
  Printer local = printer("local", "EPSON", PrintLocaleEnum::kitchen);
  zunaro::JsonArray saved;
  saved.push_back(local.toMap());
  // Saved once and present in all three cases, so none of them may fall back to the local printer.
  store->setString(QStringLiteral("local_printers"), zunaro::writeJsonString(saved));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setPrinters(c.network, {});
    events.clear();
    auto sheet = holder(c.order, c.isSelectedItems);
    sheet->setPrintModel(PrintModelEnum::kitchen);
    feedback->toasts.clear();
    drive(sheet->printOnAllPrinters());
    // Covers pauses as well as prints: an empty choice must end without running the schedule at
    // all.
    EXPECT_TRUE(events.isEmpty()) << events.join(u'|').toStdString();
    // The warning about unplaced products comes first and does not replace the one about missing
    // printers, so the first case shows both.
    QStringList expected;
    if (c.unplacedWarning) expected << tr("produtos_sem_local_definido");
    expected << tr("nenhuma_impressora_com_local_definido");
    EXPECT_EQ(toastTexts(), expected);
    EXPECT_FALSE(sheet->isLoading());
  }
}

TEST_F(PrintSheetHolderFixture, APrintOnOnePrinterSaysWhyItFailed) {
  setPrinters({printer("network", "Caixa")}, {});
  answers.insert(QStringLiteral("Caixa"), QStringLiteral("recusada"));
  // Opened for marked lines only. That choice is handed through to the print action as only=true,
  // although no line is marked.
  auto sheet = holder(orderOf({line(1, {})}), true);
  EXPECT_TRUE(sheet->onlySelected());
  sheet->setPrintModel(PrintModelEnum::ticket);
  drive(sheet->printOrder(printer("network", "Caixa")));
  EXPECT_EQ(events, QStringList{"print Caixa kitchen=false tickets=true only=true"});
  // A returned reason is put on a second line under the general heading. The exception further
  // down is shown as its bare text, without the heading.
  EXPECT_EQ(toastTexts(), QStringList{tr("erro_impressao") + QStringLiteral("\nrecusada")});

  feedback->toasts.clear();
  // Inserting under a key that is already there replaces its value, so the same printer now
  // throws.
  answers.insert(QStringLiteral("Caixa"), QStringLiteral("throw"));
  drive(sheet->printOrder(printer("network", "Caixa")));
  EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("impressora travou")});

  // A failure the opener has shown already is not shown twice.
  feedback->toasts.clear();
  answers.clear();
  zunaro::PrintOrderWidgetDeps deps;
  deps.feedback = feedback;
  PrintOrderWidgetProvider shownAlready(
      false, orderOf({}),
      [](bool, bool, Printer, bool) -> QCoro::Task<PrintResult> {
        PrintResult result = PrintResult::failed(QStringLiteral("pedido bloqueado"));
        // This flag is what silences the holder: the result is still a failure and still carries
        // its text.
        result.shown = true;
        co_return result;
      },
      deps);
  drive(shownAlready.printOrder(printer("network", "Caixa")));
  EXPECT_TRUE(feedback->toasts.empty());
}

// A local job that takes a while and then throws.
QCoro::Task<PrintResult> slowThrow(QTimer* timer) {
  // Suspends here until the timer fires, so the caller gets a task that is still running. The
  // timer has to outlive it, since only a pointer is kept.
  co_await qCoro(timer, &QTimer::timeout);
  throw std::runtime_error("spooler recusou");
}

// The job is held open by a timer that the test starts itself, so the busy state can be checked in
// the middle of the job without a race.
TEST_F(PrintSheetHolderFixture, ALocalPrintersBusyStateLastsUntilItsJobEndsHoweverItEnds) {
  QTimer timer;
  timer.setSingleShot(true);
  zunaro::PrintOrderWidgetDeps deps;
  deps.feedback = feedback;
  PrintOrderWidgetProvider sheet(
      false, orderOf({}), [&timer](bool, bool, Printer, bool) { return slowThrow(&timer); }, deps);
  const Printer epson = printer("local", "EPSON");
  // Runs up to the wait for the timer and then returns, so the busy state is already set when the
  // next line reads it. The task is kept and driven later.
  QCoro::Task<void> printing = sheet.printOrder(epson);
  EXPECT_TRUE(sheet.isLocalPrinting(QStringLiteral("EPSON")));
  EXPECT_TRUE(sheet.isBusy(epson));
  // Busy is tracked by printer name, so one running job does not block the card of another local
  // printer.
  EXPECT_FALSE(sheet.isLocalPrinting(QStringLiteral("OUTRA")));
  // Started only now, when the job is already waiting for the signal. It therefore cannot fire too
  // early and be missed.
  timer.start(50);
  drive(std::move(printing));
  // The job ended with an exception, which must clear the busy state just as a normal end would.
  EXPECT_FALSE(sheet.isLocalPrinting(QStringLiteral("EPSON")));
  EXPECT_FALSE(sheet.isBusy(epson));
  EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("spooler recusou")});
}

TEST_F(PrintSheetHolderFixture, NetworkAndBluetoothCardsFollowTheBluetoothPrintingFlag) {
  // The scope gives out the base type, and the cast gets back the recording class, the one that
  // can set how long a job takes.
  auto& bluetooth = dynamic_cast<testing_support::RecordingBluetoothProvider&>(
      scope.get<zunaro::BluetoothProviderBase>());
  // Long enough for the job to be still running when the busy checks below are made.
  bluetooth.setJobDuration(50ms);
  auto sheet = holder(orderOf({}));
  const Printer network = printer("network", "Caixa");
  EXPECT_FALSE(sheet->isBusy(network));
  std::vector<bool> flags;
  QObject::connect(&bluetooth, &zunaro::NotifierDefault::changed,
                   [&] { flags.push_back(bluetooth.isPrinting()); });
  // Started on the provider and not through the sheet. The sheet has no job of its own, so its
  // busy answer can only come from the provider's printing flag.
  QCoro::Task<PrintResult> job = bluetooth.printData(QByteArray("x"), printer("bluetooth", "BT"));
  EXPECT_TRUE(sheet->isBusy(network));
  // Local printers do not follow that flag. They have their own state by name, as in the test
  // before.
  EXPECT_FALSE(sheet->isBusy(printer("local", "EPSON")));
  EXPECT_TRUE(drive(std::move(job)).ok);
  EXPECT_FALSE(sheet->isBusy(network));
  // The flag is sampled inside each notification, so this requires exactly two: one with printing
  // already on, and one after it has been turned off.
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace print_order_sheet_test
