// Automatic printing: which live events print what on which printer, the
// stored rules across a restart and when they cannot be read, printers that
// are gone, failing jobs, and a burst of events.
#include "widgets/kit/kit_choice_dropdown.h"
#include "auto_print_fixture.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSet>

#include <map>

#include "models/record_problems.h"
#include "translations/translations.h"
#include "widgets/auto_print/auto_print_modal_widget.h"
#include "widgets/kit/button_app.h"

namespace auto_print_test {
namespace {

using zunaro::AutoPrintItemsScopeEnum;
using zunaro::AutoPrintLayoutEnum;
using zunaro::AutoPrintOrderFilterEnum;
using zunaro::AutoPrintOriginFilterEnum;
using zunaro::ToastOverlayTypeEnum;

// Expected toasts go through the same translation keys as the application, so a reworded text does
// not break a test, while a toast raised from a different key does.
QString tr(const char* key) {
  return zunaro::Translations::tr(QString::fromUtf8(key));
}

// An order of two lines, PASTEL and SUCO, unless told otherwise.
QJsonObject order(const QString& id, const char* type, const char* origin,
                  QJsonArray items = {line(1, QStringLiteral("Pastel")),
                                      line(2, QStringLiteral("Suco"))}) {
  // Type and origin are passed on as raw text, so a case can send an odd spelling or an empty
  // origin. The id also goes into the name, which gives the order "B001" the name "Pedido B001".
  return QJsonObject{{"id", id},
                     {"name", QStringLiteral("Pedido ") + id},
                     {"order_type", QString::fromLatin1(type)},
                     {"origin", QString::fromLatin1(origin)},
                     {"status", "opened"},
                     {"items", items}};
}

// The state of new_items in the event. Absent and empty are not the same: under a rule for new
// items only, an absent key falls back to the whole order, while an empty list prints nothing. The
// last value sends [7], an array whose one element is a number instead of an item.
enum class NewItems { absent, empty, one, notAList };

// Runs one table of events against one rule at a time. Each case replaces the rule, sends a single
// event and then compares the kitchen printer's job count and the products on the newest job with
// what the case expects.
TEST_F(AutoPrintFixture, AutoPrintEventsEachEventPrintsWhatItsRuleAsks) {
  struct Case {
    const char* name;
    const char* event;  // created, updated or quick
    const char* type;
    const char* origin;
    const char* reason;  // nullptr: absent
    NewItems newItems;
    // When false the order still has its "items" key, with an empty array in it.
    bool withItems;
    AutoPrintOrderFilterEnum orders;
    AutoPrintOriginFilterEnum origins;
    AutoPrintItemsScopeEnum scope;
    QStringList printed;  // the products on paper; empty: nothing printed
  };
  const QStringList whole{"PASTEL", "SUCO"};
  // Coxinha is sent only in new_items and is never among the order's own lines. Finding it on
  // paper shows that the job was built from new_items, and finding PASTEL and SUCO shows that it
  // was built from the order.
  const QStringList onlyNew{"COXINHA"};
  using O = AutoPrintOrderFilterEnum;
  using G = AutoPrintOriginFilterEnum;
  using S = AutoPrintItemsScopeEnum;
  // As an example, take "items added, only new": the order holds Pastel and Suco, and new_items
  // holds Coxinha. With S::onlyNew the ticket must list COXINHA and neither of the others; the
  // same event with S::all must list PASTEL and SUCO and no COXINHA. The reason decides whether an
  // update prints at all: payment_added and status_changed print nothing under any scope tried
  // here, while an unknown reason is treated like an absent one.
  const Case cases[] = {
      {"a new order, rule for everything", "created", "delivery", "online_menu", nullptr,
       NewItems::absent, true, O::all, G::all, S::all, whole},
      {"a new order without items prints nothing",
       "created",
       "delivery",
       "system",
       nullptr,
       NewItems::absent,
       false,
       O::all,
       G::all,
       S::all,
       {}},
      {"table rule takes a table order", "created", "table", "system", nullptr, NewItems::absent,
       true, O::table, G::all, S::all, whole},
      {"table rule takes a counter (local) order", "created", "local", "system", nullptr,
       NewItems::absent, true, O::table, G::all, S::all, whole},
      {"table rule leaves a delivery",
       "created",
       "delivery",
       "system",
       nullptr,
       NewItems::absent,
       true,
       O::table,
       G::all,
       S::all,
       {}},
      {"delivery rule takes a withdrawal", "created", "withdrawal", "system", nullptr,
       NewItems::absent, true, O::deliveryWithdrawal, G::all, S::all, whole},
      {"delivery rule leaves a table order",
       "created",
       "table",
       "system",
       nullptr,
       NewItems::absent,
       true,
       O::deliveryWithdrawal,
       G::all,
       S::all,
       {}},
      {"quick-sale rule takes the quick-sale event", "quick", "local", "system", nullptr,
       NewItems::absent, true, O::quickSale, G::all, S::all, whole},
      {"quick-sale rule leaves a new counter order",
       "created",
       "local",
       "system",
       nullptr,
       NewItems::absent,
       true,
       O::quickSale,
       G::all,
       S::all,
       {}},
      {"table rule leaves a quick sale, whatever its type",
       "quick",
       "local",
       "system",
       nullptr,
       NewItems::absent,
       true,
       O::table,
       G::all,
       S::all,
       {}},
      {"online-menu rule, upper-case origin", "created", "delivery", "ONLINE_MENU", nullptr,
       NewItems::absent, true, O::all, G::onlineMenu, S::all, whole},
      {"online-menu rule leaves a system order",
       "created",
       "delivery",
       "system",
       nullptr,
       NewItems::absent,
       true,
       O::all,
       G::onlineMenu,
       S::all,
       {}},
      {"system rule takes a system order", "created", "delivery", "System", nullptr,
       NewItems::absent, true, O::all, G::system, S::all, whole},
      {"system rule leaves an order without origin",
       "created",
       "delivery",
       "",
       nullptr,
       NewItems::absent,
       true,
       O::all,
       G::system,
       S::all,
       {}},
      {"any-origin rule takes an order without origin", "created", "delivery", "", nullptr,
       NewItems::absent, true, O::all, G::all, S::all, whole},
      {"items added, only new: the new lines", "updated", "table", "system", "items_added",
       NewItems::one, true, O::all, G::all, S::onlyNew, onlyNew},
      {"items added, only new, no new_items: the whole order", "updated", "table", "system",
       "items_added", NewItems::absent, true, O::all, G::all, S::onlyNew, whole},
      {"items added, only new, empty new_items: nothing",
       "updated",
       "table",
       "system",
       "items_added",
       NewItems::empty,
       true,
       O::all,
       G::all,
       S::onlyNew,
       {}},
      {"items added, all items: the whole order", "updated", "table", "system", "items_added",
       NewItems::one, true, O::all, G::all, S::all, whole},
      {"items added, all items, empty new_items: the whole order", "updated", "table", "system",
       "items_added", NewItems::empty, true, O::all, G::all, S::all, whole},
      {"payment added never prints",
       "updated",
       "table",
       "system",
       "payment_added",
       NewItems::one,
       true,
       O::all,
       G::all,
       S::all,
       {}},
      {"status changed never prints",
       "updated",
       "table",
       "system",
       "status_changed",
       NewItems::absent,
       true,
       O::all,
       G::all,
       S::onlyNew,
       {}},
      {"no reason, all items: the whole order again", "updated", "table", "system", nullptr,
       NewItems::one, true, O::all, G::all, S::all, whole},
      {"an unknown reason counts as none", "updated", "table", "system", "something_else",
       NewItems::one, true, O::all, G::all, S::onlyNew, onlyNew},
      {"an update of an order without items prints nothing",
       "updated",
       "table",
       "system",
       "items_added",
       NewItems::one,
       false,
       O::all,
       G::all,
       S::onlyNew,
       {}},
      {"new_items that is not a list drops the event",
       "updated",
       "table",
       "system",
       "items_added",
       NewItems::notAList,
       true,
       O::all,
       G::all,
       S::all,
       {}},
  };
  // Incremented before use, so the cases get the ids 101, 102 and so on, and no two cases share an
  // order.
  int next = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One provider serves the whole table, so the previous case's rule has to go first. If it
    // stayed, it could print as well and upset both the "nothing printed" cases and the exact
    // count of one job.
    for (const zunaro::AutoPrintRule& rule : provider().rules()) {
      testing_support::drive(provider().removeRule(rule.id));
    }
    addRule(companyPrinter(0), AutoPrintLayoutEnum::kitchen, c.orders, c.origins, c.scope);
    // The fake printer keeps its jobs from one case to the next, so a case can only judge the
    // growth from this number.
    const size_t before = kitchen.jobs().size();
    const QString id = QString::number(++next);
    QJsonObject data{{"order", order(id, c.type, c.origin,
                                     c.withItems ? QJsonArray{line(1, QStringLiteral("Pastel")),
                                                              line(2, QStringLiteral("Suco"))}
                                                 : QJsonArray{})}};
    // A null reason leaves the key out of the event altogether, which is a different input from an
    // empty reason.
    if (c.reason) data.insert("reason", QString::fromLatin1(c.reason));
    switch (c.newItems) {
      case NewItems::absent:
        break;
      case NewItems::empty:
        data.insert("new_items", QJsonArray{});
        break;
      case NewItems::one:
        data.insert("new_items", QJsonArray{line(3, QStringLiteral("Coxinha"), 2)});
        break;
      case NewItems::notAList:
        data.insert("new_items", QJsonArray{7});
        break;
    }
    // Every value other than "created" and "updated" ends up as a quick sale.
    const QString event = QString::fromLatin1(c.event) == QLatin1String("created")
                              ? QStringLiteral(".order.created")
                          : QString::fromLatin1(c.event) == QLatin1String("updated")
                              ? QStringLiteral(".order.updated")
                              : QStringLiteral(".order.quick-sale");
    if (c.newItems == NewItems::notAList) {
      // The dispatcher drops it before any listener: wait for a later event.
      server.pusher().publish(1, event, data);
      // The marker follows on the same channel, so once it has been handled the event before it
      // has been through the dispatcher too. It must not print either: its reason is "closed", and
      // this case expects the job count to stay as it was although the rule accepts every order.
      push(QStringLiteral(".order.updated"),
           QJsonObject{{"order", order(QStringLiteral("marker"), "table", "system")},
                       {"reason", "closed"}},
           QStringLiteral("marker"));
    } else {
      push(event, data, id);
    }
    if (c.printed.isEmpty()) {
      // There is no signal for a job that never comes. The event has been handled by now, and the
      // short wait gives a wrongly started job time to reach the printer before the count is
      // compared.
      QTest::qWait(30);
      EXPECT_EQ(kitchen.jobs().size(), before);
      continue;
    }
    ASSERT_TRUE(jobsAt(kitchen, before + 1));
    // Waiting for the job and counting the jobs are separate checks: this one catches a second
    // copy that arrived along with the expected one.
    EXPECT_EQ(kitchen.jobs().size(), before + 1);
    const Printed printed = readJob(kitchen.jobs().back().bytes);
    EXPECT_TRUE(printed.kitchen);
    // Each product is checked in both directions, so a product that should not be on the ticket
    // fails the case just as a lacking one does.
    for (const char* product : {"PASTEL", "SUCO", "COXINHA"}) {
      EXPECT_EQ(lists(printed, QString::fromLatin1(product)),
                c.printed.contains(QString::fromLatin1(product)))
          << product << "\n"
          << printed.lines.join('\n').toStdString();
    }
  }
  // Each rule in the table points at the first printer, so the second must never have been
  // contacted. Events that a filter leaves out, or that are dropped, must not show the user an
  // error either.
  EXPECT_EQ(bar.connections(), 0);
  EXPECT_TRUE(toasts(ToastOverlayTypeEnum::error).isEmpty());
}

// Checks that neither rules nor events are merged. Two kitchen rules and two events make 2 x 2 = 4
// jobs on the first printer, and the one receipt rule makes 1 x 2 = 2 on the second.
TEST_F(AutoPrintFixture, AutoPrintEventsEveryMatchingRulePrintsItsOwnCopyEveryTime) {
  // Two rules on one printer print twice; a second event prints again.
  addRule(companyPrinter(0), AutoPrintLayoutEnum::kitchen);
  // Identical to the rule before it on purpose: equal rules stay separate, and each one prints.
  addRule(companyPrinter(0), AutoPrintLayoutEnum::kitchen);
  // The scope of new items only makes no difference for a created order. The event has no
  // new_items, so the receipt shows the whole order, which the check for PASTEL below relies on.
  addRule(companyPrinter(1), AutoPrintLayoutEnum::receipt, AutoPrintOrderFilterEnum::all,
          AutoPrintOriginFilterEnum::all, AutoPrintItemsScopeEnum::onlyNew);
  push(QStringLiteral(".order.created"), QJsonObject{{"order", order("7", "table", "system")}},
       QStringLiteral("7"));
  // The same order id again. Printing keeps no memory of ids already printed, so the repeated
  // event yields a full set of jobs.
  push(QStringLiteral(".order.created"), QJsonObject{{"order", order("7", "table", "system")}},
       QStringLiteral("7"));
  ASSERT_TRUE(jobsAt(kitchen, 4));
  ASSERT_TRUE(jobsAt(bar, 2));
  for (const auto& job : kitchen.jobs()) EXPECT_TRUE(readJob(job.bytes).kitchen);
  for (const auto& job : bar.jobs()) {
    const Printed receipt = readJob(job.bytes);
    EXPECT_FALSE(receipt.kitchen);
    EXPECT_TRUE(lists(receipt, QStringLiteral("PASTEL")));
  }
  // The dashboard's listener still sees the event after automatic printing.
  int dashboard = 0;
  // Registered after the provider has already handled two events, so it also shows that a listener
  // added later gets its turn.
  handler().addCallback([&dashboard](const zunaro::OrderCreatedEvent&) { ++dashboard; });
  push(QStringLiteral(".order.created"), QJsonObject{{"order", order("8", "table", "system")}},
       QStringLiteral("8"));
  EXPECT_EQ(dashboard, 1);
  // The third event adds two more kitchen jobs to the four counted above.
  ASSERT_TRUE(jobsAt(kitchen, 6));
}

// Follows two rules from the provider into the stored text and back through a restart, then prints
// with them. The first differs from the defaults in its layout and in both filters and its scope,
// so a field lost on the way cannot pass unnoticed.
TEST_F(AutoPrintFixture, AutoPrintRulesAreStoredByNameAndPrintAgainAfterARestart) {
  addRule(companyPrinter(0), AutoPrintLayoutEnum::kitchen,
          AutoPrintOrderFilterEnum::deliveryWithdrawal, AutoPrintOriginFilterEnum::onlineMenu,
          AutoPrintItemsScopeEnum::onlyNew);
  zunaro::Printer renamed = companyPrinter(1);
  // The accented letter makes the round trip cover text outside ASCII as well.
  renamed.printerCustomName = QStringLiteral("Balcão");
  addRule(renamed, AutoPrintLayoutEnum::receipt);
  const QList<zunaro::AutoPrintRule> before = provider().rules();
  ASSERT_EQ(before.size(), 2);
  // An id is the creation time in milliseconds since the epoch. A bound in 2020 tells such a value
  // from a small counter without depending on the exact time of the run.
  EXPECT_GT(before[0].id, QDateTime(QDate(2020, 1, 1), QTime(0, 0)).toMSecsSinceEpoch());

  const std::optional<QString> text = store().getString(QStringLiteral("autoPrintRules"));
  ASSERT_TRUE(text.has_value());
  const std::optional<zunaro::Json> stored = zunaro::parseJson(text->toUtf8());
  ASSERT_TRUE(stored && stored->is_array());
  const zunaro::Json& first = stored->get_array().at(0);
  // The stored values are the enumerator names themselves. Renaming an enumerator therefore
  // changes the file format: rules saved under the old name would be read back with the default
  // for that field.
  EXPECT_EQ(first.at("layout").as_string(), "kitchen");
  EXPECT_EQ(first.at("order_filter").as_string(), "deliveryWithdrawal");
  EXPECT_EQ(first.at("origin_filter").as_string(), "onlineMenu");
  EXPECT_EQ(first.at("items_scope").as_string(), "onlyNew");
  EXPECT_EQ(first.at("id").as_int64(), before[0].id);
  EXPECT_EQ(first.at("printer").at("printer_name").as_string(), "Cozinha");

  // From here the rules can only come from the stored text, since the provider is built again. The
  // list in "before" is a copy and stays usable for the comparison.
  restart();
  const QList<zunaro::AutoPrintRule> after = provider().rules();
  ASSERT_EQ(after.size(), 2);
  // Comparing by index also requires the order of the rules to survive, not just their contents.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(after[i].id, before[i].id);
    EXPECT_EQ(after[i].layout, before[i].layout);
    EXPECT_EQ(after[i].orderFilter, before[i].orderFilter);
    EXPECT_EQ(after[i].originFilter, before[i].originFilter);
    EXPECT_EQ(after[i].itemsScope, before[i].itemsScope);
    EXPECT_EQ(after[i].printer.id, before[i].printer.id);
    EXPECT_EQ(after[i].printer.printerName, before[i].printer.printerName);
    EXPECT_EQ(after[i].printer.printerCustomName, before[i].printer.printerCustomName);
    EXPECT_EQ(after[i].printer.printerPort, before[i].printer.printerPort);
    EXPECT_EQ(after[i].printer.printerType, before[i].printer.printerType);
  }
  // A delivery from the online menu passes the first rule's two filters, and the second rule
  // accepts everything, so both printers get exactly the layout their rule names.
  push(QStringLiteral(".order.created"),
       QJsonObject{{"order", order("31", "delivery", "online_menu")}}, QStringLiteral("31"));
  ASSERT_TRUE(jobsAt(kitchen, 1));
  ASSERT_TRUE(jobsAt(bar, 1));
  EXPECT_TRUE(readJob(kitchen.jobs()[0].bytes).kitchen);
  EXPECT_FALSE(readJob(bar.jobs()[0].bytes).kitchen);
}

// Puts damaged texts into the store between a stop and a start, then checks how many rules
// survive, which warning is shown and what is logged. A text that cannot be read as a list loses
// all its rules; a bad element inside a good list costs only itself.
TEST_F(AutoPrintFixture, AutoPrintRulesUnreadableStoredRulesAreLoggedAndTheRestPrint) {
  const QString good = zunaro::AutoPrintProvider::storedText([&] {
    zunaro::AutoPrintRule rule;
    rule.id = 11;
    rule.printer = companyPrinter(0);
    rule.layout = AutoPrintLayoutEnum::kitchen;
    return QList<zunaro::AutoPrintRule>{rule};
  }());
  // Cuts the outer brackets off, turning "[{...}]" into "{...}", so the valid rule can be placed
  // between damaged elements of another list.
  const QString goodElement = good.mid(1, good.size() - 2);
  struct Case {
    const char* name;
    QString text;
    // In the case with mixed elements, the list holds the number 1, the good rule, the text "x"
    // and a rule whose printer is an array. One of the four loads, and the warning counts the
    // other three.
    int loaded;
    QString toast;  // the warning; empty: none
  } cases[] = {
      {"not JSON", QStringLiteral("[{\"id\":"), 0, tr("regras_impressao_automatica_ilegiveis")},
      {"not a list", QStringLiteral("{\"id\":1}"), 0, tr("regras_impressao_automatica_ilegiveis")},
      {"elements that are no map, and a printer that is no map",
       QStringLiteral("[1,%1,\"x\",{\"id\":5,\"printer\":[]}]").arg(goodElement), 1,
       zunaro::Translations::tr(QStringLiteral("regras_impressao_automatica_ignoradas"),
                                QStringLiteral("3"))},
      {"unknown enumerator names read as their defaults",
       QStringLiteral("[{\"id\":12,\"layout\":\"Kitchen\",\"order_filter\":\"mesa\","
                      "\"origin_filter\":7,\"items_scope\":\"only_new\"}]"),
       1, QString()},
      {"an empty text is no rules", QString(), 0, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text has to be in the file before the provider reads it at start-up. The inner block
    // also ends the direct store before the application opens its own on the same file.
    stop();
    {
      zunaro::PreferencesStore::Options options;
      options.filePath = dataDir.filePath(QStringLiteral("preferences.json"));
      zunaro::PreferencesStore direct(options);
      ASSERT_TRUE(direct.setString(QStringLiteral("autoPrintRules"), c.text));
    }
    // Toasts from the previous case would otherwise be compared with this case's warning.
    feedback.toasts.clear();
    start();
    QTest::qWait(20);  // the warning waits for the first turn of the loop
    EXPECT_EQ(provider().rules().size(), c.loaded);
    EXPECT_EQ(toasts(ToastOverlayTypeEnum::warn),
              c.toast.isEmpty() ? QStringList() : QStringList{c.toast});
    // Loading never writes the stored text back.
    EXPECT_EQ(store().getString(QStringLiteral("autoPrintRules")).value_or(QString()), c.text);
    if (!c.toast.isEmpty()) {
      EXPECT_TRUE(errorLog().contains(QStringLiteral("Regras de impressão automática ilegíveis")))
          << errorLog().toStdString();
    }
    // Only the case with mixed elements both loads a rule and warns. The log names elements by
    // their position counted from zero: the number is [0] and the rule with the array as its
    // printer is [3].
    if (c.loaded == 1 && !c.toast.isEmpty()) {
      EXPECT_TRUE(errorLog().contains(QStringLiteral("[0]: rule is not a map")));
      EXPECT_TRUE(errorLog().contains(QStringLiteral("[3]: printer is not a map")));
    }
    // The listeners are in: the readable rule prints.
    const size_t before = kitchen.jobs().size();
    // Sent in each case, so even after a text that could not be read the event must still be
    // handled normally.
    push(QStringLiteral(".order.created"),
         QJsonObject{
             {"order", order(QStringLiteral("u") + QString::number(before), "table", "system")}},
         QStringLiteral("u") + QString::number(before));
    // The rule with unknown names also loads, but it has no printer of its own in the text, so
    // only the case with the good rule can be expected to print.
    if (c.loaded == 1 && QString::fromUtf8(c.name).startsWith(QLatin1String("elements"))) {
      ASSERT_TRUE(jobsAt(kitchen, before + 1));
    }
  }
  // Made before any window: the warning waits for one.
  stop();
  {
    zunaro::PreferencesStore::Options options;
    options.filePath = dataDir.filePath(QStringLiteral("preferences.json"));
    zunaro::PreferencesStore direct(options);
    ASSERT_TRUE(direct.setString(QStringLiteral("autoPrintRules"), QStringLiteral("[")));
  }
  feedback.toasts.clear();
  // Plays the time before the first window exists. The warning must be kept back during that time
  // and shown once the context returns; it must be neither dropped nor sent early.
  feedback.context = false;
  start();
  // Much longer than the 20 ms that were enough for the toast in the loop above, so silence here
  // means that the warning is really waiting.
  QTest::qWait(300);
  EXPECT_TRUE(toasts(ToastOverlayTypeEnum::warn).isEmpty());
  feedback.context = true;
  EXPECT_TRUE(testing_support::waitUntil([&] {
    return toasts(ToastOverlayTypeEnum::warn) ==
           QStringList{tr("regras_impressao_automatica_ilegiveis")};
  }));

  // The defaults of unknown names: receipt, all, all, all, a printer with
  // default values. (The last case left no rule; read the one before.)
  zunaro::AutoPrintRule read = zunaro::AutoPrintRule::fromMap(*zunaro::parseJson(
      QByteArray(R"({"id":12,"layout":"Kitchen","order_filter":"mesa","items_scope":"x"})")));
  // Names are matched with their case: "Kitchen" is not "kitchen" and falls back to the receipt
  // layout, just as "mesa" and "x" fall back to all.
  EXPECT_EQ(read.layout, AutoPrintLayoutEnum::receipt);
  EXPECT_EQ(read.orderFilter, AutoPrintOrderFilterEnum::all);
  EXPECT_EQ(read.itemsScope, AutoPrintItemsScopeEnum::all);
}

// Six rules meet one order. Expected are one network job, two Bluetooth jobs and no local job, and
// one warning for each of the three rules whose printer is no longer known.
TEST_F(AutoPrintFixture, AutoPrintJobsAPrinterThatIsGoneIsSkippedWithItsLogEntry) {
  // The Bluetooth printer of this machine, one typed and one without a type.
  zunaro::Printer paired;
  paired.printerName = QStringLiteral("MPT-II");
  paired.printerType = QStringLiteral("bluetooth");
  paired.printerAddress = QStringLiteral("00000000-0000-0000-0000-aabbccddeeff");
  zunaro::Printer untyped = paired;
  // Copied from the paired printer before the type is cleared, so the two share name and address.
  // The rule without a type must still reach the Bluetooth transport, with a warning of its own in
  // the log.
  untyped.printerType.clear();
  // Only this one printer is saved for the machine. The rule for "Sumida" therefore finds no match
  // and is skipped.
  auth->setPrintersIos({paired});
  zunaro::Printer unpaired = paired;
  unpaired.printerName = QStringLiteral("Sumida");
  unpaired.printerAddress = QStringLiteral("00000000-0000-0000-0000-000000000001");
  zunaro::Printer spooler;
  spooler.printerType = QStringLiteral("local");
  spooler.printerName = QStringLiteral("EPSON_TM20");

  addRule(companyPrinter(0), AutoPrintLayoutEnum::kitchen);  // renamed below: prints
  addRule(companyPrinter(1), AutoPrintLayoutEnum::kitchen);  // deleted below: skipped
  addRule(paired, AutoPrintLayoutEnum::kitchen);
  addRule(untyped, AutoPrintLayoutEnum::kitchen);
  addRule(unpaired, AutoPrintLayoutEnum::kitchen);
  addRule(spooler, AutoPrintLayoutEnum::kitchen);  // no local printer saved: skipped

  zunaro::Printer renamed = companyPrinter(0);
  renamed.printerName = QStringLiteral("Cozinha nova");
  renamed.printerCustomName = QStringLiteral("Chapa");
  // Port 1 is not where the fake kitchen printer listens. A job arriving there proves that the
  // rule printed with the port it had stored, while the changed name did not make the printer
  // count as gone.
  renamed.printerPort = QStringLiteral("1");  // the rule keeps its own copy
  // Has to come after the rules are added: it replaces the company's list with the renamed printer
  // alone, and that is what makes "Bar" a deleted printer.
  setPrinters({renamed});

  push(QStringLiteral(".order.created"), QJsonObject{{"order", order("41", "table", "system")}},
       QStringLiteral("41"));
  ASSERT_TRUE(jobsAt(kitchen, 1));
  EXPECT_EQ(bar.connections(), 0);
  // One job for the paired rule and one for the rule without a type, both sent to the same
  // address.
  ASSERT_EQ(bluetooth->jobs().size(), 2u);
  EXPECT_EQ(bluetooth->jobs()[0].target, paired.printerAddress);
  EXPECT_EQ(bluetooth->jobs()[1].target, paired.printerAddress);
  EXPECT_TRUE(local->jobs().empty());

  const QString log = printLog();
  // The three skipped rules are those for Bar, Sumida and EPSON_TM20. A skipped rule is only
  // logged; the user gets no error toast for it.
  EXPECT_EQ(log.count(QStringLiteral("[WARNING] Regra de impressão automática ignorada")), 3)
      << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("\"Bar\" não existe mais na empresa")));
  EXPECT_TRUE(log.contains(QStringLiteral("\"Sumida\" não está mais salva")));
  EXPECT_TRUE(log.contains(QStringLiteral("\"EPSON_TM20\" não está mais salva")));
  EXPECT_TRUE(log.contains(QStringLiteral("[WARNING] Impressora sem tipo enviada por Bluetooth")));
  EXPECT_TRUE(toasts(ToastOverlayTypeEnum::error).isEmpty());
}

// Jobs built through a function that fails for one printer.
QCoro::Task<QByteArray> failingFor(QString printerName, zunaro::Order order,
                                   zunaro::Printer printer, zunaro::AutoPrintLayoutEnum) {
  // The co_return below makes this a coroutine, so the exception is kept in the task and comes out
  // where the task is awaited, not at the call. The parameters are taken by value because a
  // coroutine may outlive its caller's arguments.
  if (printer.printerName == printerName) throw std::runtime_error("sem papel na memória");
  co_return QByteArray("\x1b@PEDIDO ") + order.id.toUtf8() + QByteArray("\n");
}

// Sends two events through rules that fail in three ways: the document cannot be built, the
// network printer refuses, and the spooler reports an error. The one working rule must print both
// orders all the same.
TEST_F(AutoPrintFixture, AutoPrintJobsFailuresStopNeitherTheNextRuleNorTheNextEvent) {
  // A holder of its own whose documents fail for "Bar"; the start-up one
  // has no rules and prints nothing.
  zunaro::AutoPrintDeps deps;
  deps.handler = &handler();
  zunaro::PreferencesStore::Options options;
  // A separate file keeps these rules away from the store of the provider made at start-up, which
  // would otherwise print the same events too.
  options.filePath = dataDir.filePath(QStringLiteral("own.json"));
  zunaro::PreferencesStore own(options);
  deps.store = &own;
  deps.feedback = &feedback;
  deps.errorLog = &scope->get<zunaro::ErrorLogger>();
  deps.auth = auth;
  deps.transports = [this] { return zunaro::PrintTransports::fromScope(*scope); };
  deps.build = [](zunaro::Order order, zunaro::Printer printer, AutoPrintLayoutEnum layout) {
    return failingFor(QStringLiteral("Bar"), std::move(order), std::move(printer), layout);
  };
  zunaro::AutoPrintProvider printing(deps);

  zunaro::Printer refused = companyPrinter(0);
  refused.id = 3;
  refused.printerName = QStringLiteral("Recusa");
  FakeEscPosPrinter closed;
  ASSERT_TRUE(closed.listen());
  // The fake has to listen first, because the rule needs its port; only then is it switched to
  // refusing.
  closed.setMode(FakeEscPosPrinter::Mode::refuse);
  refused.printerPort = QString::number(closed.port());
  zunaro::Printer spooler;
  spooler.printerType = QStringLiteral("local");
  spooler.printerName = QStringLiteral("EPSON_TM20");
  // A saved local printer of that name, and a spooler that refuses its job.
  scope->get<zunaro::LocalPrinterProvider>();
  deps.localPrinters = [spooler] { return QList<zunaro::Printer>{spooler}; };
  // Uses the same store as the first holder, but both are constructed while that store is still
  // empty. Each gets its rules through add below.
  zunaro::AutoPrintProvider withLocal(deps);
  local->failWith(QStringLiteral("fila pausada"));

  auto add = [&](zunaro::AutoPrintProvider& holder, const zunaro::Printer& printer) {
    testing_support::drive(
        holder.addRule(printer, AutoPrintLayoutEnum::kitchen, AutoPrintOrderFilterEnum::all,
                       AutoPrintOriginFilterEnum::all, AutoPrintItemsScopeEnum::all));
  };
  // Order of the rules: a build that throws, a printer that refuses, one
  // that prints. The same user's configuration knows all three.
  setPrinters({companyPrinter(0), companyPrinter(1), refused});
  // The working printer comes last of the three, so a failure that ended the loop over the rules
  // would leave the kitchen without a job.
  add(printing, companyPrinter(1));
  add(printing, refused);
  add(printing, companyPrinter(0));
  add(withLocal, spooler);

  // Published back to back without waiting, so the second event does not depend on the first one's
  // jobs having finished.
  for (const char* id : {"51", "52"}) {
    server.pusher().publish(
        1, QStringLiteral(".order.created"),
        QJsonObject{{"order", order(QString::fromLatin1(id), "table", "system")}});
  }
  ASSERT_TRUE(jobsAt(kitchen, 2));
  // The kitchen jobs can be done while a failing job is still running. Toasts and log entries are
  // complete only when both holders are idle, so they are counted after this.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return printing.jobsRunning() == 0 && withLocal.jobsRunning() == 0; }, 8000));
  // Besides the contents, this fixes the order: jobs for one printer come out in the order of
  // their events.
  EXPECT_EQ(kitchen.jobs()[0].bytes, QByteArray("\x1b@PEDIDO 51\n"));
  EXPECT_EQ(kitchen.jobs()[1].bytes, QByteArray("\x1b@PEDIDO 52\n"));
  // The build for "Bar" throws before there is anything to send, so no connection may have been
  // opened.
  EXPECT_EQ(bar.connections(), 0);

  // One toast per failure: the thrown build's, the spooler's; the refused
  // printer's own toast is the network transport's, not repeated.
  const QStringList errors = toasts(ToastOverlayTypeEnum::error);
  const QString thrown = tr("erro_impressao") + QStringLiteral("\n sem papel na memória");
  const QString spooled = tr("erro_impressao") + QStringLiteral("\n fila pausada");
  EXPECT_EQ(errors.count(thrown), 2) << errors.join('|').toStdString();
  EXPECT_EQ(errors.count(spooled), 2) << errors.join('|').toStdString();
  // Two events with three failing rules each make six toasts: two from the build, two from the
  // spooler and two from the refusing printer.
  EXPECT_EQ(errors.size(), 6) << errors.join('|').toStdString();
  for (const QString& error : errors) {
    // What remains are the refusing printer's two toasts. If one began with the provider's own
    // prefix, the provider would have reported a failure that the transport had already shown.
    if (error != thrown && error != spooled) {
      EXPECT_FALSE(error.startsWith(tr("erro_impressao") + QStringLiteral("\n ")))
          << error.toStdString();
    }
  }
  const QString log = errorLog();
  EXPECT_EQ(log.count(QStringLiteral("Impressão automática falhou: sem papel na memória")), 2);
  EXPECT_EQ(log.count(QStringLiteral("Impressão automática falhou: fila pausada")), 2);
  // A lower bound, since the wording and number of entries for the refused printer are not fixed
  // here; the two counts above are exact.
  EXPECT_GE(log.count(QStringLiteral("Impressão automática falhou: ")), 6) << log.toStdString();
  // Nothing was tried twice after bytes went out: one connection per job.
  EXPECT_EQ(kitchen.connections(), 2);
  // Both holders are ended while the handler, the store and the transports they were given still
  // exist.
  printing.dispose();
  withLocal.dispose();
}

// A hundred orders against three rules: two rules on the first printer make 200 jobs and the one
// on the second makes 100. None may be lost, doubled or cut short under load.
TEST_F(AutoPrintFixture, AutoPrintBurstAHundredEventsAndThreeRulesMakeExactlyThreeHundredJobs) {
  addRule(companyPrinter(0), AutoPrintLayoutEnum::kitchen);
  addRule(companyPrinter(1), AutoPrintLayoutEnum::receipt);
  addRule(companyPrinter(0), AutoPrintLayoutEnum::receipt, AutoPrintOrderFilterEnum::all,
          AutoPrintOriginFilterEnum::all, AutoPrintItemsScopeEnum::onlyNew);
  QElapsedTimer timer;
  timer.start();
  for (int i = 1; i <= 100; ++i) {
    // Padded to three digits, B001 to B100, so every id has the form that is searched for on paper
    // further down.
    const QString id = QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
    // Types and origins are mixed, for example a system delivery for 3 and an online table order
    // for 4. The rules accept all of them, so the totals do not change.
    server.pusher().publish(1, QStringLiteral(".order.created"),
                            QJsonObject{{"order", order(id, i % 2 ? "delivery" : "table",
                                                        i % 3 ? "online_menu" : "system")}});
  }
  // Both results are stored before anything is asserted, so the elapsed time covers both printers.
  // Each wait may take five seconds by itself; the check on the elapsed time holds the two
  // together to that limit.
  const bool kitchenDone = jobsAt(kitchen, 200, 5000);
  const bool barDone = jobsAt(bar, 100, 5000);
  const qint64 elapsed = timer.elapsed();
  ASSERT_TRUE(kitchenDone) << kitchen.jobs().size();
  ASSERT_TRUE(barDone) << bar.jobs().size();
  EXPECT_LT(elapsed, 5000);
  ASSERT_TRUE(testing_support::waitUntil([&] { return provider().jobsRunning() == 0; }));
  // The waits above end as soon as enough jobs are there. Letting the provider become idle and
  // pausing briefly gives surplus jobs time to arrive before the exact counts.
  QTest::qWait(50);
  EXPECT_EQ(kitchen.jobs().size(), 200u);
  EXPECT_EQ(bar.jobs().size(), 100u);
  EXPECT_TRUE(toasts(ToastOverlayTypeEnum::error).isEmpty());

  // Each order once per rule: a kitchen ticket and a receipt on the first
  // printer, a receipt on the second.
  std::map<QString, std::pair<int, int>> atKitchen;  // order → (tickets, receipts)
  std::map<QString, int> atBar;
  const auto orderOf = [](const Printed& printed) {
    // Static, so the pattern is compiled once and not again for each of the 300 jobs.
    static const QRegularExpression id(QStringLiteral("B\\d{3}"));
    for (const QString& text : printed.lines) {
      const QRegularExpressionMatch found = id.match(text);
      if (found.hasMatch()) return found.captured();
    }
    // A job without a readable id is counted under the empty text instead of being left out of the
    // tally.
    return QString();
  };
  for (const auto& job : kitchen.jobs()) {
    EXPECT_TRUE(job.complete);
    const Printed printed = readJob(job.bytes);
    auto& counts = atKitchen[orderOf(printed)];
    (printed.kitchen ? counts.first : counts.second) += 1;
  }
  for (const auto& job : bar.jobs()) {
    EXPECT_TRUE(job.complete);
    const Printed printed = readJob(job.bytes);
    EXPECT_FALSE(printed.kitchen);
    atBar[orderOf(printed)] += 1;
  }
  // The totals alone could hide one lost job behind one doubled job. A hundred distinct orders
  // with one ticket and one receipt each rule that out.
  ASSERT_EQ(atKitchen.size(), 100u);
  ASSERT_EQ(atBar.size(), 100u);
  for (const auto& [id, counts] : atKitchen) {
    EXPECT_EQ(counts, std::make_pair(1, 1)) << id.toStdString();
    // An order without a bar receipt is inserted here with the count 0, so the comparison fails
    // with the order's id in the message.
    EXPECT_EQ(atBar[id], 1) << id.toStdString();
  }
}

// Uses a holder whose store cannot write and whose clock stands still. Its changes must still take
// effect in memory and be announced, and each failed save must be told to the user.
TEST_F(AutoPrintFixture, AutoPrintRulesRemovingTakesEveryRuleOfTheIdAndAStoreFailureIsTold) {
  zunaro::AutoPrintDeps deps;
  testing_support::TempDir blocked;
  blocked.write(QStringLiteral("file"), "x");
  zunaro::PreferencesStore::Options options;
  // "file" is an ordinary file, so no directory of that name can exist and nothing can be saved
  // below it. This does not depend on the permissions of the user running the test.
  options.filePath = blocked.filePath(QStringLiteral("file/preferences.json"));
  zunaro::PreferencesStore unwritable(options);
  deps.store = &unwritable;
  deps.feedback = &feedback;
  deps.errorLog = &scope->get<zunaro::ErrorLogger>();
  const QDateTime fixed(QDate(2024, 5, 10), QTime(12, 0));
  // With a fixed time, both rules get the same id, as two rules created within the same
  // millisecond would.
  deps.clock = [fixed] { return fixed; };
  zunaro::AutoPrintProvider holder(deps);
  int notified = 0;
  QObject::connect(&holder, &zunaro::NotifierDefault::changed, [&notified] { ++notified; });

  for (int i = 0; i < 2; ++i) {
    testing_support::drive(holder.addRule(
        companyPrinter(i), AutoPrintLayoutEnum::kitchen, AutoPrintOrderFilterEnum::all,
        AutoPrintOriginFilterEnum::all, AutoPrintItemsScopeEnum::all));
  }
  // The failed saves do not undo the additions.
  ASSERT_EQ(holder.rules().size(), 2);
  EXPECT_EQ(holder.rules()[0].id, fixed.toMSecsSinceEpoch());
  EXPECT_EQ(holder.rules()[1].id, fixed.toMSecsSinceEpoch());
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(toasts(ToastOverlayTypeEnum::error),
            QStringList(2, tr("erro_salvar_regras_impressao_automatica")));

  // One call removes both rules, because they share the id. It counts as one change: one more
  // notification and one more failed save, which brings each total from two to three.
  testing_support::drive(holder.removeRule(fixed.toMSecsSinceEpoch()));
  EXPECT_TRUE(holder.rules().isEmpty());
  EXPECT_EQ(notified, 3);
  EXPECT_EQ(toasts(ToastOverlayTypeEnum::error).size(), 3);
  EXPECT_TRUE(errorLog().contains(QStringLiteral("Regras de impressão automática não salvas")));
}

}  // namespace
}  // namespace auto_print_test

namespace auto_print_test {
namespace {

// Asks the stand-in to play one of its demo events, as the README's curl does.
void simulate(const standin::StandinServer& server, const char* what) {
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(server.origin() + QStringLiteral("/api/v1/_test/orders/simulate")));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  QNetworkReply* reply =
      network.post(request, QJsonDocument(QJsonObject{{"company_id", 1}, {"what", what}}).toJson());
  // The wait keeps the event loop running, without which the reply could not arrive. A failed
  // assertion here returns from this helper only; the calling test goes on.
  ASSERT_TRUE(testing_support::waitUntil([reply] { return reply->isFinished(); }));
  EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
  reply->deleteLater();
}

// Covers the whole path from the dialog through the store to the paper: a rule is added by
// clicking, a simulated online order prints with it, and after a restart the next one prints
// again.
TEST_F(AutoPrintFixture, AutoPrintDialogARuleAddedTherePrintsTheSimulatedOnlineOrderAfterARestart) {
  {
    QList<zunaro::Printer> printers = auth->user().company.configuration.printers;
    // The dialog holds a pointer to the current provider. The block ends its life before the
    // restart replaces that provider.
    zunaro::AutoPrintModalWidget sheet(printers, &provider(), &feedback);
    sheet.printerDropdown()->setCurrentIndex(sheet.printerDropdown()->findText("Cozinha"));
    sheet.originDropdown()->setCurrentIndex(
        sheet.originDropdown()->findText(QStringLiteral("Cardápio digital")));
    // The layout is left as the dialog offers it, and the job below must be a kitchen ticket, so
    // this also fixes the layout the dialog starts with. The wait is needed because the rule
    // appears only after the click has been processed.
    QTest::mouseClick(sheet.addButton(), Qt::LeftButton, {}, sheet.addButton()->rect().center());
    ASSERT_TRUE(testing_support::waitUntil([&] { return provider().rules().size() == 1; }));
  }
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    simulate(server, "online_order");
    // The fake printer outlives the restart and keeps its jobs, so the second run waits for a
    // total of two.
    ASSERT_TRUE(jobsAt(kitchen, size_t(run)));
    const Printed printed = readJob(kitchen.jobs().back().bytes);
    EXPECT_TRUE(printed.kitchen);
    EXPECT_TRUE(lists(printed, QStringLiteral("REFRIGERANTE LATA")))
        << printed.lines.join('\n').toStdString();
    EXPECT_TRUE(lists(printed, QStringLiteral("ONLINE #")));
    // Only between the runs: the first print uses the rule as it was added, the second uses the
    // rule as it was read back from the store.
    if (run == 1) restart();
  }
  EXPECT_EQ(bar.connections(), 0);
}

}  // namespace
}  // namespace auto_print_test
