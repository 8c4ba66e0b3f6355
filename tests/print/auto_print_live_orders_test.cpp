// Automatic printing through a working day against the stand-in: the
// client's own calls change orders, the stand-in announces each change on
// the company's live channel, and the kitchen rules print what the kitchen
// needs: a ticket for every new order and every batch of new lines, nothing
// for a receipt, a kitchen send, a payment or any other change.
#include "auto_print_fixture.h"

#include <QSet>

#include <functional>
#include <vector>

#include "provider/dashboard_streams.h"
#include "provider/order_view_printing.h"
#include "provider/order_view_screen_provider.h"
#include "provider/send_to_kitchen_modal_provider.h"
#include "service/api/order_service.h"
#include "service/api/payment_service.h"
#include "standin_orders.h"

namespace auto_print_test {
namespace {

using zunaro::AutoPrintItemsScopeEnum;
using zunaro::AutoPrintLayoutEnum;
using zunaro::AutoPrintOrderFilterEnum;
using zunaro::AutoPrintOriginFilterEnum;

// Orders of the stand-in's seed: a counter order with two lines and an open
// table with two lines.
const QString kCounter = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");
const QString kTable = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000109");

// Every product that any step can put on paper, as a ticket writes it.
const QStringList kProducts{"X-BURGUER", "REFRIGERANTE LATA", "PASTEL", "COXINHA",
                            "SUCO",      "PICANHA",           "CERVEJA"};

zunaro::JsonObject newLine(const char* name, double value) {
  zunaro::JsonObject line;
  line["name"] = name;
  line["value"] = value;
  line["amount"] = 1;
  return line;
}

class AutoPrintLiveOrders : public AutoPrintFixture {
 protected:
  // The events automatic printing has seen, as (kind, order id).
  std::vector<std::pair<QString, QString>> seen;

  void watchEvents() {
    QObject::connect(
        &provider(), &zunaro::AutoPrintProvider::orderEventSeen, &provider(),
        [this](const QString& kind, const QString& id) { seen.emplace_back(kind, id); });
  }

  // Waits for the live event of `kind` (for `orderId` when given) that
  // follows the first `after` events, then for every job it started.
  bool eventArrived(size_t after, const QString& kind, const QString& orderId) {
    const bool arrived = testing_support::waitUntil([&] {
      for (size_t i = after; i < seen.size(); ++i) {
        if (seen[i].first == kind && (orderId.isEmpty() || seen[i].second == orderId)) return true;
      }
      return false;
    });
    return arrived && testing_support::waitUntil([&] { return provider().jobsRunning() == 0; });
  }
};

TEST_F(AutoPrintLiveOrders, AutoPrintLiveKitchenRulesPrintNewLinesOnlyWhateverElseChanges) {
  // The kitchen rule as the dialog adds it ("Cozinha · Todos os pedidos",
  // every item) and one for the new lines only on the bar's printer.
  addRule(companyPrinter(0), AutoPrintLayoutEnum::kitchen);
  addRule(companyPrinter(1), AutoPrintLayoutEnum::kitchen, AutoPrintOrderFilterEnum::all,
          AutoPrintOriginFilterEnum::all, AutoPrintItemsScopeEnum::onlyNew);
  watchEvents();
  zunaro::Api& api = scope->get<zunaro::Api>();

  // The order view of the counter order, printing its receipt on a local
  // printer as the print sheet asks it to.
  zunaro::DashboardStreams streams;
  zunaro::OrderViewDeps deps{api, streams, feedback, {}};
  deps.printing = zunaro::OrderViewPrinting::fromScope(*scope);
  zunaro::OrderViewScreenProvider view(std::move(deps), kCounter, std::nullopt, false);
  ASSERT_TRUE(testing_support::waitUntil([&] { return view.loaded() && !view.isLoading(); }));
  zunaro::Printer counterPrinter;
  counterPrinter.printerType = QStringLiteral("local");
  counterPrinter.printerName = QStringLiteral("Caixa");
  counterPrinter.printerSize = QStringLiteral("80mm");

  struct Step {
    const char* name;
    std::function<void()> act;
    const char* event;          // the kind automatic printing sees
    QString orderId;            // empty: a new order, its id not known beforehand
    QStringList kitchenTicket;  // the products on the kitchen rule's ticket; empty: none
    QStringList barTicket;      // the same for the new-lines rule
  };
  const Step steps[] = {
      {"three lines added from the product picker",
       [&] {
         zunaro::JsonArray lines;
         lines.push_back(newLine("Pastel", 8));
         lines.push_back(newLine("Coxinha", 6));
         lines.push_back(newLine("Suco", 7));
         zunaro::JsonObject body;
         body["items"] = std::move(lines);
         EXPECT_TRUE(testing_support::drive(
                         zunaro::OrderItemService::saveBatch(api, zunaro::Json(body), kCounter))
                         .ok());
       },
       "updated",
       kCounter,
       {"X-BURGUER", "REFRIGERANTE LATA", "PASTEL", "COXINHA", "SUCO"},
       {"PASTEL", "COXINHA", "SUCO"}},
      {"the customer's receipt printed from the order view (marks the order printed)",
       [&] {
         QCoro::Task<void> reloaded = view.loadOrder();
         testing_support::drive(std::move(reloaded));
         const zunaro::PrintResult printed =
             testing_support::drive(view.printActions().print(false, view.order(), counterPrinter));
         EXPECT_TRUE(printed.ok) << printed.reason.toStdString();
       },
       "updated",
       kCounter,
       {},
       {}},
      {"the printed order unlocked",
       [&] {
         EXPECT_TRUE(testing_support::drive(zunaro::OrderService::unlock(api, kCounter)).ok());
       },
       "updated",
       kCounter,
       {},
       {}},
      {"every unsent line sent to the kitchen through the send sheet's holder",
       [&] {
         zunaro::ApiReply<zunaro::Order> current =
             testing_support::drive(zunaro::OrderService::getById(api, kCounter));
         ASSERT_TRUE(current.ok());
         const zunaro::Order order = std::move(current).value();
         zunaro::SendToKitchenModalProvider sheet(api, &feedback);
         sheet.initSelection(order);
         for (const zunaro::OrderItem& item : order.items) sheet.toggle(item.id, true);
         EXPECT_EQ(sheet.selectedCount(), 5);
         const std::optional<zunaro::Order> sent =
             testing_support::drive(sheet.sendToKitchen(order));
         EXPECT_TRUE(sent.has_value());
       },
       "updated",
       kCounter,
       {},
       {}},
      {"a payment taken",
       [&] {
         zunaro::JsonObject body;
         body["order_id"] = zunaro::jsonString(kCounter);
         body["value"] = 10.0;
         body["payment_method_id"] = 1;
         body["tax_value"] = 0;
         EXPECT_TRUE(
             testing_support::drive(zunaro::PaymentService::save(api, zunaro::Json(body))).ok());
       },
       "updated",
       kCounter,
       {},
       {}},
      {"a table's QR reference made",
       [&] {
         EXPECT_TRUE(
             testing_support::drive(zunaro::OrderService::generateTableRef(api, kTable)).ok());
       },
       "updated",
       kTable,
       {},
       {}},
      {"an online order arrives",
       [&] { EXPECT_FALSE(server.orders().simulate(1, QStringLiteral("online_order")).isEmpty()); },
       "new",
       QString(),
       {"REFRIGERANTE LATA"},
       {"REFRIGERANTE LATA"}},
      {"another device adds a line to the counter order",
       [&] {
         // The first open order that is not locked: the counter order.
         const QJsonObject changed = server.orders().simulate(1, QStringLiteral("order_updated"));
         EXPECT_EQ(changed.value(QStringLiteral("id")).toString(), kCounter);
       },
       "updated",
       kCounter,
       {"X-BURGUER", "REFRIGERANTE LATA", "PASTEL", "COXINHA", "SUCO", "REFRIGERANTE LATA"},
       {"REFRIGERANTE LATA"}},
  };

  size_t kitchenJobs = 0;
  size_t barJobs = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const size_t before = seen.size();
    step.act();
    ASSERT_TRUE(eventArrived(before, QString::fromLatin1(step.event), step.orderId));
    const auto check = [](FakeEscPosPrinter& printer, size_t& jobs, const QStringList& expected,
                          const char* which) {
      SCOPED_TRACE(which);
      if (!expected.isEmpty()) {
        ++jobs;
        ASSERT_TRUE(jobsAt(printer, jobs));
      }
      ASSERT_EQ(printer.jobs().size(), jobs);
      if (expected.isEmpty()) return;
      const Printed printed = readJob(printer.jobs().back().bytes);
      EXPECT_TRUE(printed.kitchen);
      const QString paper = printed.lines.join(u'\n');
      for (const QString& product : kProducts) {
        EXPECT_EQ(paper.count(product), expected.count(product)) << product.toStdString() << "\n"
                                                                 << paper.toStdString();
      }
    };
    check(kitchen, kitchenJobs, step.kitchenTicket, "kitchen rule, every item");
    check(bar, barJobs, step.barTicket, "bar rule, new lines only");
  }
  // The receipt went to the counter's printer alone.
  ASSERT_EQ(local->jobs().size(), 1u);
  EXPECT_FALSE(readJob(local->jobs().front().bytes).kitchen);
  EXPECT_TRUE(toasts(zunaro::ToastOverlayTypeEnum::error).isEmpty());
  view.dispose();
}

}  // namespace
}  // namespace auto_print_test
