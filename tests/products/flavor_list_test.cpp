// The flavour list's holder against the stand-in: loading with its states,
// the save-first state of an unsaved product, reordering (the whole list,
// kept when refused), optimistic deletes that come back, and the form's
// saved flavours appended or put in place.
#include "flavor_support.h"

#include <QTest>

#include "standin_fault.h"
#include "translations/translations.h"

namespace products_test {
namespace {

using testing_support::drive;
using zunaro::Product;
using zunaro::ProductFlavor;
using zunaro::ProductVariationsListWidgetProvider;

// Same lookup by key as the list uses for its messages, so the checks do not depend on the
// wording.
QString listTr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

class FlavorListTest : public FlavorFixture {
 protected:
  // The list holds the fixture's dependencies and a callback into it, so it is destroyed before
  // the base class cleans up.
  void TearDown() override {
    list.reset();
    FlavorFixture::TearDown();
  }

  // The callback notes only how many flavours each reported change left, which is enough to tell a
  // replacement (same count) from an addition (one more). The previous holder is destroyed by this
  // call, so older references end here.
  ProductVariationsListWidgetProvider& make(std::optional<Product> product) {
    list = std::make_unique<ProductVariationsListWidgetProvider>(
        listDeps(), [this](const QList<ProductFlavor>& flavors) { changes.append(flavors.size()); },
        std::move(product));
    return *list;
  }

  // A loaded list of product 107.
  ProductVariationsListWidgetProvider& loaded() {
    auto& holder = make(fetched(107));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !holder.isLoading(); }, 5000));
    EXPECT_EQ(holder.flavors().size(), 4);
    return holder;
  }

  QStringList names() const {
    QStringList out;
    for (const ProductFlavor& flavor : list->flavors()) out.append(flavor.name);
    return out;
  }

  // The orders the last update-order sent, as "id:order".
  QStringList sentOrder() const {
    QStringList out;
    for (const QJsonValue& entry :
         server.lastRequest().field(QStringLiteral("flavors")).toArray()) {
      out.append(
          QStringLiteral("%1:%2").arg(entry["id"].toInteger()).arg(entry["order"].toInteger()));
    }
    return out;
  }

  std::unique_ptr<ProductVariationsListWidgetProvider> list;
  QList<qsizetype> changes;
};

TEST_F(FlavorListTest, AnUnsavedProductLoadsNothingAndAddingWarns) {
  // Two forms of unsaved: no product at all, and a product still with its default id. Both have to
  // behave alike, sending no request and warning instead of opening the form.
  for (const std::optional<Product>& product :
       {std::optional<Product>(), std::optional(Product{})}) {
    server.clearRequests();
    auto& holder = make(product);
    EXPECT_FALSE(holder.isSaved());
    EXPECT_FALSE(holder.isLoading());
    holder.addVariation();
    EXPECT_TRUE(formOpenedFor.empty());
    ASSERT_FALSE(feedback.toasts.empty());
    EXPECT_EQ(feedback.toasts.back().message, listTr("produto_nulo"));
    EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::warn);
    EXPECT_TRUE(server.requests().isEmpty());
  }
}

// One holder goes through the failures in turn, with a successful retry after each, so every round
// also shows that the error state is left again.
TEST_F(FlavorListTest, LoadsInTheServersOrderAndShowsEachFailureOnce) {
  auto& holder = loaded();
  EXPECT_EQ(names(), (QStringList{"Calabresa", "Margherita", "Portuguesa", "Quatro Queijos"}));
  EXPECT_FALSE(holder.hasError());

  struct FailRow {
    const char* name;
    standin::StandinFault fault;
    bool alert;  // the reply's errors shown as an alert, else a toast
  };
  // The second row is a reply with code 200 whose data is an object and not a list; it has to
  // count as a failure, not as an empty list.
  const std::vector<FailRow> rows = {
      {"refused",
       standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Erro"}}), true},
      {"data is no list",
       standin::StandinFault::error(200, QByteArray(R"({"code":200,"data":{"a":1}})"),
                                    "application/json"),
       true},
      {"no reply", standin::StandinFault::drop(), true},
  };
  for (const FailRow& row : rows) {
    SCOPED_TRACE(row.name);
    replyErrors.clear();
    feedback.alerts.clear();
    // The fault serves one reply only, so the retry below reaches the normal answer.
    server.setFault(QStringLiteral("POST products/flavors/{id}"), row.fault.once());
    drive(holder.loadVariations());
    EXPECT_TRUE(holder.hasError());
    EXPECT_FALSE(holder.isLoading());
    // A failure may surface through either channel, as a reply error or as an alert. The sum must
    // be exactly one, which rules out silence as well as showing it twice.
    EXPECT_EQ(replyErrors.size() + feedback.alerts.size(), 1u);
    // Retry.
    drive(holder.loadVariations());
    EXPECT_FALSE(holder.hasError());
    EXPECT_EQ(holder.flavors().size(), 4);
  }

  // Elements that are not maps are left out of an otherwise good list.
  server.setFault(QStringLiteral("POST products/flavors/{id}"),
                  standin::StandinFault::error(
                      200, QByteArray(R"({"code":200,"data":[{"id":9,"name":"Atum"},7,"x"]})"),
                      "application/json")
                      .once());
  drive(holder.loadVariations());
  EXPECT_FALSE(holder.hasError());
  // The number and the string in the data are skipped, and the one flavour left replaces the four
  // loaded before.
  EXPECT_EQ(names(), QStringList{"Atum"});

  // An empty list is an empty page, not an error.
  server.setFault(
      QStringLiteral("POST products/flavors/{id}"),
      standin::StandinFault::error(200, QByteArray(R"({"code":200,"data":[]})"), "application/json")
          .once());
  drive(holder.loadVariations());
  EXPECT_FALSE(holder.hasError());
  EXPECT_TRUE(holder.flavors().isEmpty());
}

struct FlavorMoveRow {
  const char* name;
  int from;
  int to;  // the drop position, counting the moved row while in place
  QStringList order;
  QStringList sent;
};

TEST_F(FlavorListTest, AMoveSendsTheWholeListAndStaysWhenRefused) {
  // The drop position is counted before the row is taken out, so moving down lands one index
  // lower: from 0 to 4 ends at index 3, from 1 to 3 at index 2. Moving up needs no such
  // correction, and 3 to 0 ends at 0. The sent pairs renumber the whole list from 0.
  const std::vector<FlavorMoveRow> rows = {
      {"first below the last",
       0,
       4,
       {"Margherita", "Portuguesa", "Quatro Queijos", "Calabresa"},
       {"2:0", "3:1", "4:2", "1:3"}},
      {"last to the top",
       3,
       0,
       {"Quatro Queijos", "Calabresa", "Margherita", "Portuguesa"},
       {"4:0", "1:1", "2:2", "3:3"}},
      {"second one down",
       1,
       3,
       {"Calabresa", "Portuguesa", "Margherita", "Quatro Queijos"},
       {"1:0", "3:1", "2:2", "4:3"}},
  };
  for (const FlavorMoveRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The previous row's order was stored in the catalogue, so it is reset for each row to start
    // from the seeded order.
    catalog->reset();
    auto& holder = loaded();
    server.clearRequests();
    feedback.toasts.clear();
    holder.moveFlavor(row.from, row.to);
    // Checked before any waiting: the list shows the new order at once, without the server's
    // answer.
    EXPECT_EQ(names(), row.order);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flavorWrites().isEmpty(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));
    EXPECT_EQ(sentOrder(), row.sent);
    EXPECT_EQ(feedback.toasts.front().message, listTr("atualizando_ordem"));
    ASSERT_TRUE(feedback.toasts.front().options.duration);
    EXPECT_EQ(*feedback.toasts.front().options.duration, std::chrono::seconds(2));
    // The server now answers the new order.
    drive(holder.loadVariations());
    EXPECT_EQ(names(), row.order);
  }

  struct RefusalRow {
    const char* name;
    standin::StandinFault fault;
    QString toast;
  };
  // The server's own message is shown when the reply has one. The HTML page carries none, so the
  // general text for a failed reorder takes its place.
  const std::vector<RefusalRow> refusals = {
      {"refused with a message",
       standin::StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Ordem inválida"}}),
       QStringLiteral("Ordem inválida")},
      {"refused without a message",
       standin::StandinFault::error(500, QByteArray("<html></html>"), "text/html"),
       listTr("erro_atualizar_ordem_tente_mais_tarde")},
  };
  for (const RefusalRow& row : refusals) {
    SCOPED_TRACE(row.name);
    catalog->reset();
    auto& holder = loaded();
    feedback.toasts.clear();
    server.setFault(QStringLiteral("POST products/flavors/update-order"), row.fault.once());
    holder.moveFlavor(0, 2);
    // The toast about the running update is in the list too, so the error is looked for by its
    // type. The search is repeated instead of keeping the pointer, because a toast added later may
    // move the stored ones.
    const auto errorToast = [&]() -> const testing_support::FakeFeedback::Toast* {
      for (const auto& toast : feedback.toasts) {
        if (toast.options.type == zunaro::ToastOverlayTypeEnum::error) return &toast;
      }
      return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorToast() != nullptr; }, 5000));
    EXPECT_EQ(errorToast()->message, row.toast);
    // The move from 0 to 2 stays on screen although the server refused it; the list does not jump
    // back.
    EXPECT_EQ(names(), (QStringList{"Margherita", "Calabresa", "Portuguesa", "Quatro Queijos"}));
  }
}

struct FlavorDeleteRow {
  const char* name;
  std::optional<standin::StandinFault> fault;
  bool confirmed;
  QStringList after;
  // A "*" asks for an alert without comparing its text.
  QString alert;  // the alert shown, empty for none
};

TEST_F(FlavorListTest, ADeleteTakesTheRowAtOnceAndPutsItBackAtItsIndexOnFailure) {
  const QStringList all{"Calabresa", "Margherita", "Portuguesa", "Quatro Queijos"};
  const QStringList without{"Calabresa", "Portuguesa", "Quatro Queijos"};
  const std::vector<FlavorDeleteRow> rows = {
      {"cancelled", std::nullopt, false, all, {}},
      {"accepted", std::nullopt, true, without, {}},
      {"refused with a message",
       standin::StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Sabor em uso"}}),
       true, all, QStringLiteral("Sabor em uso")},
      {"refused without a message",
       standin::StandinFault::error(500, QByteArray("oops"), "text/plain"), true, all,
       listTr("falha_ao_executar_operacao")},
      {"no reply", standin::StandinFault::drop(), true, all, QStringLiteral("*")},
  };
  for (const FlavorDeleteRow& row : rows) {
    SCOPED_TRACE(row.name);
    catalog->reset();
    auto& holder = loaded();
    feedback.alerts.clear();
    feedback.toasts.clear();
    // The answer to the confirmation is queued beforehand, since the alert is raised as soon as
    // the delete starts.
    feedback.alertAnswers = {row.confirmed ? zunaro::AlertAnswer::Confirmed
                                           : zunaro::AlertAnswer::Cancelled};
    if (row.fault)
      server.setFault(QStringLiteral("DELETE products/flavors/{id}"), row.fault->once());
    else
      server.setFault(QStringLiteral("DELETE products/flavors/{id}"),
                      standin::StandinFault::delay(100).once());
    int notifications = 0;
    QStringList seenWhilePending;
    // The first notification is the one raised when the row is taken out, so the names are copied
    // there; a later one could already show the row put back.
    QObject::connect(&holder, &zunaro::NotifierDefault::changed, [&] {
      if (++notifications == 1) seenWhilePending = names();
    });
    auto deleting = holder.alertDelete(holder.flavors().at(1), 1);
    ASSERT_FALSE(feedback.alerts.empty());
    // The translated question has a # where the flavour's name belongs.
    EXPECT_EQ(feedback.alerts.front().message,
              listTr("confirmar_exclusao_variacao").replace(u'#', QStringLiteral("Margherita")));
    drive(std::move(deleting));
    EXPECT_EQ(names(), row.after);
    if (row.confirmed) {
      EXPECT_EQ(seenWhilePending, without);  // gone before the answer
    }
    // A row is counted as refused when the user confirmed and the list is still expected whole.
    // The catalogue then keeps its four flavours, as it does after a cancel, and drops to three
    // only for the accepted delete.
    const bool refused = row.after == all && row.confirmed;
    EXPECT_EQ(catalog->flavorsOf(107).size(), refused || !row.confirmed ? 4 : 3);
    if (!row.alert.isEmpty()) {
      // The first alert is the confirmation and the second the failure. Where no failure is
      // expected, the confirmation has to be the only one.
      ASSERT_EQ(feedback.alerts.size(), 2u);
      if (row.alert != u"*") {
        EXPECT_EQ(feedback.alerts.back().message, row.alert);
      }
    } else {
      EXPECT_EQ(feedback.alerts.size(), 1u);
    }
    if (row.confirmed && !refused) {
      EXPECT_EQ(toastTexts(), std::vector<QString>{listTr("sucesso")});
    }
    // The connected lambda refers to variables of this round, while the holder lives on until the
    // next one is made. Without the disconnect a late notification would write to variables that
    // no longer exist.
    QObject::disconnect(&holder, nullptr, nullptr, nullptr);
  }
}

TEST_F(FlavorListTest, TheMenuEditsOrDeletesAndTheFormsFlavourLandsInPlace) {
  auto& holder = loaded();
  holder.onOpenMenu(holder.flavors().at(2), 2, QStringLiteral("update"));
  // The fixture notes the id of the flavour each form was opened for: index 2 holds flavour 3, and
  // a form for a new flavour is noted as 0.
  ASSERT_EQ(formOpenedFor, std::vector<qint64>{3});
  ProductFlavor edited = holder.flavors().at(2);
  edited.name = QStringLiteral("Portuguesa Especial");
  // The id decides where a saved flavour goes. Id 3 is in the list, so its row is replaced and the
  // count stays 4; id 50 further down is not, so it is appended and the count becomes 5.
  onSaved(edited);
  EXPECT_EQ(names(),
            (QStringList{"Calabresa", "Margherita", "Portuguesa Especial", "Quatro Queijos"}));
  EXPECT_EQ(changes, QList<qsizetype>{4});

  holder.addVariation();
  ASSERT_EQ(formOpenedFor.back(), 0);
  ProductFlavor added;
  added.id = 50;
  added.name = QStringLiteral("Atum");
  onSaved(added);
  EXPECT_EQ(names().last(), QStringLiteral("Atum"));
  EXPECT_EQ(changes, (QList<qsizetype>{4, 5}));

  // Unknown actions do nothing.
  holder.onOpenMenu(holder.flavors().at(0), 0, QStringLiteral("copy"));
  EXPECT_EQ(formOpenedFor.size(), 2u);
  EXPECT_TRUE(feedback.alerts.empty());

  // An add that hands back no flavour (its reply was lost: it may be
  // stored): the flavours are read again from the server.
  holder.addVariation();
  // Cleared after the form is opened, so that the request awaited below can only come from the
  // reload.
  server.clearRequests();
  onSaved(std::nullopt);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !server.requests().isEmpty() && !holder.isLoading(); }, 5000));
  // The "Atum" with id 50 was added only to the list and never stored, so reading the flavours
  // again drops it and four remain.
  EXPECT_EQ(holder.flavors().size(), 4);
  EXPECT_FALSE(names().contains(QStringLiteral("Atum")));
}

}  // namespace
}  // namespace products_test
