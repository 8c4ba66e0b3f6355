// The product list's holder against the stand-in: the filter it sends, when
// the list is reorderable, the reorder body and its refusals, the optimistic
// delete, the form's saves, the export, and pages that land late or badly.
#include "products_list_support.h"

#include <QSet>

#include "provider/products_list_screen_provider.h"
#include "standin_fault.h"

namespace products_test {
namespace {

using testing_support::drive;
using testing_support::waitUntil;
using zunaro::Product;
using zunaro::ProductsListScreenProvider;

class ProductsListState : public ProductsListFixture {
 protected:
  // A holder whose page 1 has landed.
  std::unique_ptr<ProductsListScreenProvider> started(zunaro::ProductsListDeps deps) {
    auto holder = std::make_unique<ProductsListScreenProvider>(std::move(deps), false);
    drive(holder->init());
    return holder;
  }
  std::unique_ptr<ProductsListScreenProvider> started() { return started(deps()); }

  // A copy of the order at the moment of the call, so a list taken before an action can be
  // compared with one taken after it.
  static QList<qint64> ids(const ProductsListScreenProvider& holder) {
    QList<qint64> out;
    for (const Product& product : holder.products()) out.append(product.id);
    return out;
  }
};

struct ReorderCase {
  const char* name;
  const char* stored;  // the kept sort order, nullptr: none
  // Runs once page 1 has landed; an empty function leaves the holder as it loaded.
  std::function<void(ProductsListScreenProvider&)> change;
  bool reorderable;
};

// None of the changes is followed by a reload, so canReorder() has to answer from the filter and
// order as currently set, not from the rows that were last fetched.
TEST_F(ProductsListState, CanReorderOnlyUnfilteredInTheUsersOwnOrder) {
  using P = ProductsListScreenProvider;
  const zunaro::Category drinks = zunaro::Category::fromMap(parsed(R"({"id":2,"name":"Bebidas"})"));
  const std::vector<ReorderCase> cases = {
      {"nothing kept", nullptr, {}, false},
      {"userOrder kept, nothing filtered", "userOrder", {}, true},
      {"nameAsc kept", "nameAsc", {}, false},
      {"a name typed, not searched", "userOrder", [](P& p) { p.setNameText("Pizza"); }, false},
      {"a name typed then emptied", "userOrder",
       [](P& p) {
         p.setNameText("Pizza");
         p.setNameText("");
       },
       true},
      {"a category chosen", "userOrder", [&](P& p) { p.setCategories({drinks}); }, false},
      {"categories chosen then cleared", "userOrder",
       [&](P& p) {
         p.setCategories({drinks});
         p.setCategories({});
       },
       true},
      {"userOrder chosen in the sort dialog", nullptr, [](P& p) { p.setOrderBy("userOrder"); },
       true},
      {"register chosen over userOrder", "userOrder", [](P& p) { p.setOrderBy("register"); },
       false},
  };
  for (const ReorderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The kept order survives from one case to the next. Without the removal, a nullptr case that
    // follows a userOrder case would start with userOrder still stored.
    prefs().remove(QStringLiteral("productOrder"));
    if (c.stored) prefs().setString(QStringLiteral("productOrder"), QString::fromLatin1(c.stored));
    // Leaves this case's page 1 as the first recorded list request, which is the one read below.
    server.clearRequests();
    auto holder = started();
    const QJsonObject first =
        server.requests(QStringLiteral("products/list")).first().json().toObject();
    EXPECT_EQ(first.value("order_by").toString(),
              c.stored ? QString::fromLatin1(c.stored) : QString());
    // A missing key also reads as an empty string, so the comparison above cannot tell an absent
    // order_by from an empty one. With nothing kept, the key must not be sent at all.
    EXPECT_EQ(first.contains("order_by"), c.stored != nullptr);
    EXPECT_EQ(first.value("per_page").toInt(), 45);
    if (c.change) c.change(*holder);
    EXPECT_EQ(holder->canReorder(), c.reorderable);
    holder->dispose();
  }
}

TEST_F(ProductsListState, ADraggedRowMovesAtOnceAndEveryLoadedRowIsSentInItsNewPlace) {
  prefs().setString(QStringLiteral("productOrder"), QStringLiteral("userOrder"));
  auto holder = started();
  const QList<qint64> before = ids(*holder);
  // The moves below touch indexes 0 to 2, so three rows are the least that will do.
  ASSERT_GE(before.size(), 3);
  server.clearRequests();
  // The first row dropped below the third.
  holder->moveRow(0, 3);
  QList<qint64> expected = before;
  // moveRow takes the gap the row is dropped into, counted while the row is still in its old
  // place, whereas QList::move takes the final index. Dropping row 0 into gap 3 turns a, b, c, d
  // into b, c, a, d, so the final index is 2.
  expected.move(0, 2);
  // Checked before any wait, so the new order cannot depend on the server's reply.
  EXPECT_EQ(ids(*holder), expected);
  ASSERT_TRUE(waitUntil(
      [&] { return !server.requests(QStringLiteral("products/update-order")).isEmpty(); }));
  const QJsonArray sent =
      server.requests(QStringLiteral("products/update-order")).first().json()["products"].toArray();
  // The body carries the whole loaded list, including the rows whose place did not change, and
  // numbers it from 0.
  ASSERT_EQ(sent.size(), before.size());
  for (int i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent.at(i)["id"].toInteger(), expected.at(i)) << i;
    EXPECT_EQ(sent.at(i)["order"].toInteger(), i) << i;
  }
  EXPECT_EQ(feedback.toasts.front().message, QStringLiteral("Atualizando ordem..."));
  EXPECT_EQ(feedback.toasts.front().options.duration, std::chrono::milliseconds(2000));
  // A fresh list in the user's order shows what the server stored.
  feedback.toasts.clear();
  // A second holder has none of the first one's rows in memory, so the order it shows can only
  // come from the server.
  auto again = started();
  EXPECT_EQ(ids(*again).mid(0, 3), expected.mid(0, 3));
  // Upward: the last of the first three dropped on top.
  holder->moveRow(2, 0);
  // Upward, the gap and the final index are the same number, so no adjustment is needed. This move
  // undoes the first one: b, c, a becomes a, b, c again.
  expected.move(2, 0);
  EXPECT_EQ(ids(*holder), expected);
}

struct RefusalCase {
  const char* name;
  standin::StandinFault fault;
  QString toast;
};

// Unlike a refused delete, a refused reorder is not rolled back: the rows stay where the user
// dropped them and only the toast tells of the failure.
TEST_F(ProductsListState, ARefusedReorderKeepsTheNewOrderAndSaysWhy) {
  const std::vector<RefusalCase> cases = {
      {"the server's message",
       standin::StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Ordem inválida"}}),
       "Ordem inválida"},
      {"no message of its own", standin::StandinFault::error(500, QJsonObject{{"code", 500}}),
       "Não foi possível atualizar a ordem, tente mais tarde"},
  };
  prefs().setString(QStringLiteral("productOrder"), QStringLiteral("userOrder"));
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto holder = started();
    QList<qint64> expected = ids(*holder);
    server.setFault(QStringLiteral("POST products/update-order"), c.fault.once());
    // The wait below counts toasts, so those of the previous case must not be included.
    feedback.toasts.clear();
    holder->moveRow(1, 0);
    expected.move(1, 0);
    // Two toasts are expected: the progress one shown when the move starts, then the refusal.
    ASSERT_TRUE(waitUntil([&] { return feedback.toasts.size() == 2; }));
    EXPECT_EQ(feedback.toasts.back().message, c.toast);
    EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::error);
    EXPECT_EQ(ids(*holder), expected);
  }
}

TEST_F(ProductsListState, ADragWhileAPageLoadsLosesAndRepeatsNoRow) {
  catalog->generate(80);
  prefs().setString(QStringLiteral("productOrder"), QStringLiteral("userOrder"));
  auto holder = started();
  ASSERT_EQ(holder->products().size(), 45);
  // Holds the second page back for 300 ms, which leaves a window for the drag to change the list
  // while loadMore is still waiting.
  server.setFault(QStringLiteral("POST products/list"), standin::StandinFault::delay(300).once());
  holder->loadMore();
  // Makes sure the drag really falls inside the load; otherwise the test would pass without
  // exercising the overlap.
  ASSERT_TRUE(holder->isLoadingMore());
  holder->moveRow(0, 10);
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoadingMore(); }));
  const QList<qint64> shown = ids(*holder);
  EXPECT_EQ(shown.size(), 90);
  // Two pages of 45 give 90 rows. If the drag made one row arrive twice and another go missing,
  // the size could still be 90, but only 89 ids would be distinct.
  EXPECT_EQ(QSet<qint64>(shown.begin(), shown.end()).size(), 90);
}

struct DeleteCase {
  const char* name;
  standin::StandinFault fault;
  // Empty when the wording is not pinned down; the toast must then merely have some text.
  QString toast;
  // nullopt expects a toast with no type set, which is how a refusal by the server differs here
  // from a lost connection.
  std::optional<zunaro::ToastOverlayTypeEnum> type;
};

TEST_F(ProductsListState, ARefusedOrFailedDeletePutsTheRowBackWhereItWas) {
  const std::vector<DeleteCase> cases = {
      {"refused with a message",
       standin::StandinFault::error(
           409, QJsonObject{{"code", 409}, {"message", "Produto possui pedidos"}}),
       "Produto possui pedidos", std::nullopt},
      {"refused without a message", standin::StandinFault::error(500, QJsonObject{{"code", 500}}),
       "Falha ao excluir produto", std::nullopt},
      {"the connection dropped", standin::StandinFault::drop(), "",
       zunaro::ToastOverlayTypeEnum::error},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto holder = started();
    const QList<qint64> before = ids(*holder);
    // A copy, because the row leaves the holder's list while the delete is under way.
    const Product third = holder->products().at(2);
    server.setFault(QStringLiteral("DELETE products/{id}"), c.fault.once());
    feedback.toasts.clear();
    feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
    // Kept undriven so that the list can be looked at while the delete is still in progress.
    auto deleting = holder->alertDelete(third, 2);
    // Gone before the server answers.
    ASSERT_TRUE(
        waitUntil([&] { return !ids(*holder).contains(third.id) || !feedback.toasts.empty(); }));
    drive(std::move(deleting));
    // Compares the full order, so a row restored at the end or on top instead of at index 2 fails.
    EXPECT_EQ(ids(*holder), before);
    ASSERT_EQ(feedback.toasts.size(), 1u);
    if (!c.toast.isEmpty()) {
      EXPECT_EQ(feedback.toasts.front().message, c.toast);
    }
    EXPECT_FALSE(feedback.toasts.front().message.isEmpty());
    EXPECT_EQ(feedback.toasts.front().options.type, c.type);
    EXPECT_FALSE(row(third.id).isEmpty());
  }
}

TEST_F(ProductsListState, DeleteAsksWithTheProductsNameAndRemovesItOnTheServer) {
  auto holder = started();
  const Product first = holder->products().first();
  // Answers are used in order: the first call is cancelled and must leave both the list and the
  // server's row alone, the second is confirmed.
  feedback.alertAnswers = {zunaro::AlertAnswer::Cancelled, zunaro::AlertAnswer::Confirmed};
  drive(holder->alertDelete(first, 0));
  EXPECT_EQ(ids(*holder).first(), first.id);
  EXPECT_FALSE(row(first.id).isEmpty());
  drive(holder->alertDelete(first, 0));
  ASSERT_EQ(feedback.alerts.size(), 2u);
  EXPECT_EQ(feedback.alerts.back().message, QStringLiteral("Deseja realmente excluir o produto ") +
                                                first.name +
                                                QStringLiteral("? Essa ação é irreversível!"));
  EXPECT_EQ(feedback.alerts.back().options.title, QStringLiteral("Excluir produto"));
  EXPECT_EQ(feedback.alerts.back().options.titleOk, QStringLiteral("Excluir"));
  EXPECT_EQ(feedback.alerts.back().options.cancelText, QStringLiteral("Cancelar"));
  // Asked as a deletion: the alert opens on its cancel button.
  EXPECT_TRUE(feedback.alerts.back().options.destructive);
  EXPECT_FALSE(ids(*holder).contains(first.id));
  EXPECT_TRUE(row(first.id).isEmpty());
  // A successful delete is silent; the vanished row is the only sign.
  EXPECT_TRUE(feedback.toasts.empty());
}

TEST_F(ProductsListState, WithoutManageRegistrationsNothingIsDeleted) {
  signIn(3);
  zunaro::ProductsListDeps waiter = deps();
  // Denies every permission asked for. The list must still load, since only managing is withheld.
  waiter.can = [](const QString&) { return false; };
  auto holder = started(waiter);
  ASSERT_FALSE(holder->products().isEmpty());
  EXPECT_FALSE(holder->canManage());
  // A confirmation stands ready, so if the alert were opened by mistake the delete would go ahead
  // and be noticed.
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  drive(holder->alertDelete(holder->products().first(), 0));
  EXPECT_TRUE(feedback.alerts.empty());
  EXPECT_TRUE(server.requests(QStringLiteral("products/101")).isEmpty());
}

TEST_F(ProductsListState, TheFormsSavesGoOnTopOrInPlaceWithoutAReload) {
  std::vector<OpenedForm> forms;
  zunaro::ProductsListDeps withForm = deps();
  withForm.openForm = recordForms(forms);
  auto holder = started(withForm);
  const QList<qint64> before = ids(*holder);
  // Baseline for the check further down that none of the three saves fetched the list again.
  const int listRequests = server.requests(QStringLiteral("products/list")).size();

  // A new product.
  holder->openRegister();
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_FALSE(forms.back().product.has_value());
  // This product exists only in the test, not on the server, so its row can only come from the
  // onSaved callback.
  Product created = Product::fromMap(parsed(R"({"id":900,"name":"Novo"})"));
  forms.back().onSaved(created);
  EXPECT_EQ(ids(*holder).first(), 900);

  // An edited row, in place.
  const Product third = holder->products().at(3);
  holder->openRegister(third, 3);
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms.back().product->id, third.id);
  Product edited = third;
  edited.name = QStringLiteral("Editado");
  forms.back().onSaved(edited);
  EXPECT_EQ(holder->products().at(3).name, QStringLiteral("Editado"));
  // Only the new product added a row; the edit replaced one.
  EXPECT_EQ(holder->products().size(), before.size() + 1);

  // A copy: no id, no photos, no option groups; the rest carried; it goes
  // on top and the copied product keeps its row.
  const Product combo = Product::fromMap(QJsonDocumentJson(row(106)));
  const int comboAt = ids(*holder).indexOf(106);
  ASSERT_GE(comboAt, 0);
  holder->openRegisterCopy(holder->products().at(comboAt));
  ASSERT_EQ(forms.size(), 3u);
  const Product& copy = *forms.back().product;
  EXPECT_EQ(copy.id, 0);
  EXPECT_TRUE(copy.photos.isEmpty());
  EXPECT_TRUE(copy.optionGroups.isEmpty());
  EXPECT_EQ(copy.name, combo.name);
  EXPECT_EQ(copy.value, combo.value);
  EXPECT_EQ(copy.comboItems.size(), combo.comboItems.size());
  EXPECT_FALSE(copy.comboItems.isEmpty());
  Product savedCopy = copy;
  // Stands for the id the server would give on saving; the copy itself still has id 0.
  savedCopy.id = 901;
  forms.back().onSaved(savedCopy);
  EXPECT_EQ(ids(*holder).first(), 901);
  // The saved copy on top shifts the original from comboAt to comboAt + 1.
  EXPECT_EQ(ids(*holder).at(comboAt + 1), 106);
  EXPECT_EQ(server.requests(QStringLiteral("products/list")).size(), listRequests);

  // A create whose reply was lost: page 1 again, the form left open.
  forms.back().reloadList();
  ASSERT_TRUE(waitUntil(
      [&] { return server.requests(QStringLiteral("products/list")).size() == listRequests + 1; }));
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
  // Products 900 and 901 were never stored on the server, so the reload drops them and the
  // starting order returns.
  EXPECT_EQ(ids(*holder), before);
}

struct ExportCase {
  const char* name;
  std::optional<standin::StandinFault> fault;
  bool saved;
  // The text of the second alert, the one after the confirmation; not read when the file is saved.
  QString alert;
};

TEST_F(ProductsListState, OnlyARealWorkbookIsSaved) {
  // The last two cases show that neither sign is enough alone: status 200 with an empty body is
  // refused, and so is a body with the zip signature under status 500.
  const std::vector<ExportCase> cases = {
      {"a workbook", std::nullopt, true, {}},
      {"a JSON message",
       standin::StandinFault::error(422, QJsonObject{{"message", "Nada para exportar"}}), false,
       "Nada para exportar"},
      {"an HTML page",
       standin::StandinFault::error(500, "<html><body>Erro</body></html>", "text/html"), false,
       "Falha ao executar operação"},
      {"an empty body", standin::StandinFault::error(200, QByteArray(), "application/octet-stream"),
       false, "Falha ao executar operação"},
      {"a zip with an error status",
       standin::StandinFault::error(500, QByteArray("PK\x03\x04rest", 8), "application/zip"), false,
       "Falha ao executar operação"},
  };
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<QByteArray, QString>> files;
    zunaro::ProductsListDeps saving = deps();
    // A fixed clock with one-digit hour, minute and second, so the file name must show the zero
    // padding: 9, 5, 7 becomes 09:05:07.
    saving.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7)); };
    saving.saveFile = [&files](zunaro::ReplyFile file, QString name) -> QCoro::Task<void> {
      files.emplace_back(file.readAll(), std::move(name));
      co_return;
    };
    auto holder = started(saving);
    // Typed but not searched: the export must send the filter as it stands now, even though the
    // rows on screen were loaded without it.
    holder->setNameText(QStringLiteral("Pizza"));
    // The export uses the same endpoint as the list. Set any earlier, the one-shot fault would be
    // spent on page 1.
    if (c.fault) server.setFault(QStringLiteral("POST products/list"), c.fault->once());
    server.clearRequests();
    feedback.alerts.clear();
    feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
    const int rows = holder->products().size();
    auto exporting = holder->alertDownloadReport();
    // The flag must be up as soon as the call returns, before the task is driven to its end.
    EXPECT_TRUE(holder->isExporting());
    drive(std::move(exporting));
    EXPECT_FALSE(holder->isExporting());
    // The export's reply comes from the list endpoint but must not replace or extend the rows
    // shown.
    EXPECT_EQ(holder->products().size(), rows);
    const QJsonObject body = server.lastRequest().json().toObject();
    EXPECT_EQ(body.value("export"), QJsonValue(true));
    EXPECT_EQ(body.value("name").toString(), QStringLiteral("Pizza"));
    // Without paging keys the export is not limited to one page of the list.
    EXPECT_FALSE(body.contains("page"));
    EXPECT_FALSE(body.contains("per_page"));
    ASSERT_GE(feedback.alerts.size(), 1u);
    EXPECT_EQ(feedback.alerts.front().options.title, QStringLiteral("Salvar relatório"));
    EXPECT_EQ(files.size(), c.saved ? 1u : 0u);
    if (c.saved) {
      EXPECT_TRUE(files.front().first.startsWith("PK\x03\x04"));
      EXPECT_EQ(files.front().second, QStringLiteral("products_16/12/2026 09:05:07.xlsx"));
      EXPECT_EQ(feedback.alerts.size(), 1u);
    } else {
      // First the confirmation, then the failure. A saved file stops at the confirmation.
      ASSERT_EQ(feedback.alerts.size(), 2u);
      EXPECT_EQ(feedback.alerts.back().message, c.alert);
    }
  }
}

TEST_F(ProductsListState, ASupersededSearchIsDroppedWhenItsReplyComesLate) {
  auto holder = started();
  // Only the first reload meets the delay, so the second search, sent later, is answered first.
  server.setFault(QStringLiteral("POST products/list"), standin::StandinFault::delay(400).once());
  holder->setNameText(QStringLiteral("Pizza"));
  holder->reload();  // slow
  holder->setNameText(QStringLiteral("Coca"));
  holder->reload();
  // Loading ends with the newest search, although the older reply is still outstanding.
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
  ASSERT_EQ(ids(*holder), QList<qint64>{101});
  // The slow reply lands afterwards and changes nothing.
  QTest::qWait(500);
  EXPECT_EQ(ids(*holder), QList<qint64>{101});
  EXPECT_FALSE(holder->isLoading());
}

TEST_F(ProductsListState, PagesThatAreNotAsExpected) {
  // Rows that are not maps are skipped; no pagination means no next page.
  const QJsonObject odd{
      {"code", 200},
      {"message", ""},
      {"data",
       QJsonObject{{"data", QJsonArray{1, "x", QJsonObject{{"id", 7}, {"name", "Só este"}}}}}}};
  // Set before the holder exists, so that its very first page is the odd one.
  server.setFault(QStringLiteral("POST products/list"),
                  standin::StandinFault::error(200, odd).once());
  auto holder = started();
  EXPECT_EQ(ids(*holder), QList<qint64>{7});
  EXPECT_FALSE(holder->hasError());
  server.clearRequests();
  holder->loadMore();
  // Gives a request sent by mistake time to reach the server; checking at once could miss it.
  QTest::qWait(50);
  EXPECT_TRUE(server.requests().isEmpty());

  // A later page that fails keeps the rows with a warning.
  catalog->generate(60);
  holder->reload();
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
  ASSERT_EQ(holder->products().size(), 45);
  server.setFault(QStringLiteral("POST products/list"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  holder->loadMore();
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoadingMore(); }));
  EXPECT_EQ(holder->products().size(), 45);
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Não foi possível carregar"));
  // A warning rather than an error, since the rows already loaded remain usable.
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::warn);

  // A failed page 1 is the error state.
  server.setFault(QStringLiteral("POST products/list"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  holder->reload();
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
  EXPECT_TRUE(holder->hasError());
}

TEST_F(ProductsListState, TheListFollowsTheFilterItSends) {
  auto holder = started();
  const zunaro::Category drinks = zunaro::Category::fromMap(parsed(R"({"id":2,"name":"Bebidas"})"));
  holder->setNameText(QStringLiteral("água"));
  holder->setCategories({drinks});
  server.clearRequests();
  holder->reload();
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
  const QJsonObject body = server.lastRequest().json().toObject();
  EXPECT_EQ(body.value("page").toInt(), 1);
  EXPECT_EQ(body.value("name").toString(), QStringLiteral("água"));
  EXPECT_EQ(body.value("category_ids").toArray(), QJsonArray{2});
  // Both filters apply together. The extra parentheses keep the macro from splitting its arguments
  // at the comma inside the braces.
  EXPECT_EQ(ids(*holder), (QList<qint64>{102, 116}));
  // The sort dialog's choice reloads at once.
  int opened = 0;
  zunaro::ProductsListDeps sorting = deps();
  // Plays the dialog and picks an order at once, inside the call that opens it.
  sorting.openSort = [&opened](std::function<void(const QString&)> chosen) {
    ++opened;
    chosen(QStringLiteral("nameDesc"));
  };
  auto sorted = started(sorting);
  server.clearRequests();
  sorted->openOrderProduct();
  // Waiting for loading to end is not enough alone: it could already hold before the reload
  // starts. The recorded request proves that the reload went out.
  ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty() && !sorted->isLoading(); }));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(server.lastRequest().json()["order_by"].toString(), QStringLiteral("nameDesc"));
  EXPECT_EQ(sorted->products().first().name, QStringLiteral("X-Burguer"));
}

}  // namespace
}  // namespace products_test
