// The payment method list: its states, the rows by right, the form's
// results merged in place and the delete that comes back when it fails.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "pages/payments/payment_method_list_screen.h"
#include "provider/payment_method_list_screen_provider.h"
#include "payment_api_fixture.h"
#include "support/glyph_icons.h"
#include "support/fake_feedback.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/record_list_body.h"

namespace payments_test {
namespace {

using testing_support::waitUntil;
using zunaro::PaymentMethod;
using zunaro::PaymentMethodCardList;
using zunaro::PaymentMethodListScreen;
using zunaro::PaymentMethodListScreenProvider;

// Each test runs against one screen held by the fixture. Both the provider and the screen are
// given the address of feedback, so feedback is declared before screen: members are destroyed in
// reverse order, and the screen goes first.
class PaymentMethodListTest : public PaymentApiFixture {
 protected:
  // Builds provider and screen, shows the window and returns once the first load has ended,
  // whether it succeeded or failed. A fault meant for page 1 must therefore be set before this
  // call. The fixture owns the returned screen, and the next open() destroys it, so older pointers
  // must not be used after that.
  PaymentMethodListScreen* open(bool manage = true, std::optional<QString> action = std::nullopt) {
    // The rights callback answers true for "manage_registrations" alone, and then only when manage
    // is set; a check for any other alias is refused even for a manager.
    auto* holder = new PaymentMethodListScreenProvider(
        api.get(), &feedback, std::move(action),
        [manage](const QString& alias) { return manage && alias == "manage_registrations"; });
    screen = std::make_unique<PaymentMethodListScreen>(holder, &feedback, QStringLiteral("BR"),
                                                       zunaro::ToolbarDeps{});
    screen->resize(1100, 760);
    screen->show();
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    // A timeout is recorded as a failure, yet the test goes on with the screen as it stands.
    EXPECT_TRUE(waitUntil([holder] { return !holder->isLoading(); }));
    return screen.get();
  }

  // Fills in the id and the name and leaves the other fields at their defaults. The name is
  // decoded as UTF-8 so that literals with accents, such as "Débito Elo", compare equal to the
  // QStringLiteral ones.
  static PaymentMethod named(qint64 id, const char* name) {
    PaymentMethod method;
    method.id = id;
    method.name = QString::fromUtf8(name);
    return method;
  }

  testing_support::FakeFeedback feedback;
  std::unique_ptr<PaymentMethodListScreen> screen;
};

TEST_F(PaymentMethodListTest, FirstPageRowsWithTheirChipsAndTheNextPage) {
  PaymentMethodListScreen* list = open();
  // The raw body is compared, so key order and spacing count as well as the values.
  EXPECT_EQ(server.lastRequest().body, R"({"page":1,"per_page":45,"query":""})");
  ASSERT_EQ(list->rows().size(), 45);
  // The class name is matched exactly: a subclass with its own Q_OBJECT would not pass. QByteArray
  // makes this a comparison of the text, not of two char pointers.
  EXPECT_EQ(list->body()->stack()->currentWidget()->metaObject()->className(),
            QByteArray("QScrollArea"));
  // Cash: its chip and no surcharge; 2.5 reads +2,5%; 5 reads +5%.
  EXPECT_TRUE(list->rows().at(0)->showsCashChip());
  EXPECT_FALSE(list->rows().at(1)->showsCashChip());
  // A null QString equals an empty one in Qt, so this passes for any chip without text.
  EXPECT_EQ(list->rows().at(0)->increaseChipText(), QString());
  EXPECT_EQ(list->rows().at(1)->increaseChipText(), QStringLiteral("+2,5%"));
  EXPECT_EQ(list->rows().at(5)->increaseChipText(), QStringLiteral("+5%"));
  EXPECT_FALSE(list->rows().at(1)->hasCheck());

  // A picture is saved only when the environment names a directory; otherwise the block is skipped
  // and no check depends on it. The event rounds let pending layout and paint work run before the
  // grab.
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    list->grab().save(out + QStringLiteral("/payment_method_list.png"));
  }

  // A later page that fails keeps the rows and says so.
  server.setFault(QStringLiteral("POST payment-method/list"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  // The loading-more flag is already up when loadMore() returns, so the wait below can't end
  // before the request has begun. The fault is set after open() so that it hits page 2 and not
  // page 1.
  list->provider().loadMore();
  ASSERT_TRUE(waitUntil([list] { return !list->provider().isLoadingMore(); }));
  EXPECT_EQ(list->rows().size(), 45);
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Não foi possivel carregar"));
  // The one-time fault is used up and the failed page was not counted as loaded, so this asks for
  // page 2 again: 45 rows plus the remaining 15 make 60.
  list->provider().loadMore();
  ASSERT_TRUE(waitUntil([list] { return list->provider().items().size() == 60; }));
  EXPECT_EQ(list->rows().size(), 60);
}

// One combination of right and list content: manage feeds the rights callback in open(), emptyList
// makes page 1 answer without rows.
struct RightsCase {
  const char* name;
  bool manage;
  bool emptyList;
};

TEST_F(PaymentMethodListTest, AddEditAndDeleteOnlyWithTheRight) {
  const RightsCase cases[] = {
      {"manager, rows", true, false},
      {"waiter, rows", false, false},
      {"manager, empty", true, true},
      {"waiter, empty", false, true},
  };
  for (const RightsCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.emptyList) {
      // The fault helper serves here to send a chosen body with status 200: a successful reply
      // with no rows, which must lead to the empty page and not to the error page. It has to be in
      // place before open(), which starts the load.
      server.setFault(QStringLiteral("POST payment-method/list"),
                      standin::StandinFault::error(
                          200, QJsonObject{{"code", 200},
                                           {"data", QJsonObject{{"data", QJsonArray()},
                                                                {"pagination", QJsonObject()}}}})
                          .once());
    }
    PaymentMethodListScreen* list = open(c.manage);
    EXPECT_EQ(list->body()->addButton() != nullptr, c.manage);
    if (c.emptyList) {
      EXPECT_EQ(list->body()->stack()->currentWidget(), list->emptyPage());
      EXPECT_EQ(list->emptyPage()->messageLabel()->text(),
                QStringLiteral("nenhuma_forma_de_pagamento_encontrada"));
      EXPECT_EQ(list->emptyPage()->button() != nullptr, c.manage);
    } else {
      for (PaymentMethodCardList* row : list->rows()) {
        EXPECT_EQ(row->hasMenu(), c.manage);
        EXPECT_EQ(row->targets().size(), c.manage ? 1 : 0);
      }
      // Icons, never characters standing in for them.
      EXPECT_EQ(testing_support::glyphIconTexts(*list), QStringList());
    }
    // Without the right the holder opens no form either.
    int opened = 0;
    // The generic lambda takes whatever arguments the form callback is called with, so this check
    // counts openings and nothing else.
    list->provider().setOpenForm([&opened](auto&&...) { ++opened; });
    list->provider().updatePaymentMethod();
    EXPECT_EQ(opened, c.manage ? 1 : 0);
  }
}

// A stub stands in for the form: it records what it was opened with and keeps the save callback,
// so the test can play the form's answer whenever it likes.
TEST_F(PaymentMethodListTest, TheFormsResultIsMergedInPlace) {
  PaymentMethodListScreen* list = open();
  PaymentMethodListScreenProvider& holder = list->provider();
  std::optional<PaymentMethod> formFor;
  std::optional<int> formAt;
  PaymentMethodListScreenProvider::OpenForm real;
  zunaro::PaymentMethodRegisterWidgetProvider::OnSave onSave;
  holder.setOpenForm([&](const std::optional<PaymentMethod>& method, std::optional<int> index,
                         zunaro::PaymentMethodRegisterWidgetProvider::OnSave save) {
    formFor = method;
    formAt = index;
    onSave = std::move(save);
  });
  // Edit from the row's menu: the form gets the method and its row.
  PaymentMethodCardList* third = list->rows().at(2);
  // The action is found by its object name, and trigger() runs it without the menu having to pop
  // up.
  QAction* update = third->menu()->findChild<QAction*>(QStringLiteral("update"));
  ASSERT_NE(update, nullptr);
  update->trigger();
  ASSERT_TRUE(formFor.has_value());
  EXPECT_EQ(formFor->id, holder.items().at(2).id);
  EXPECT_EQ(formAt, 2);
  // The id is already listed, so the row is replaced and the count stays 45, in the provider and
  // in the row widget alike.
  onSave(named(holder.items().at(2).id, "Débito Elo"), 2);
  EXPECT_EQ(holder.items().size(), 45);
  EXPECT_EQ(holder.items().at(2).name, QStringLiteral("Débito Elo"));
  EXPECT_EQ(list->rows().at(2)->method().name, QStringLiteral("Débito Elo"));

  // Add: appended at the end, nothing reloaded.
  server.clearRequests();
  // The edit above left a method and an index in formFor and formAt. Finding both empty after this
  // click shows that the stub was called anew, with neither.
  QTest::mouseClick(list->body()->addButton(), Qt::LeftButton);
  EXPECT_FALSE(formFor.has_value());
  EXPECT_FALSE(formAt.has_value());
  onSave(named(999, "Novo"), std::nullopt);
  EXPECT_EQ(holder.items().size(), 46);
  EXPECT_EQ(holder.items().last().name, QStringLiteral("Novo"));
  EXPECT_EQ(list->rows().size(), 46);
  EXPECT_TRUE(server.requests().isEmpty());

  // An add that hands back no method (its reply was lost: it may be stored):
  // the list reads itself again from the first page.
  QTest::mouseClick(list->body()->addButton(), Qt::LeftButton);
  // The request log was cleared and found empty above, so the first list request in it can only
  // come from this save.
  onSave(std::nullopt, std::nullopt);
  ASSERT_TRUE(waitUntil(
      [this] { return !server.requests(QStringLiteral("payment-method/list")).isEmpty(); }));
  EXPECT_EQ(server.requests(QStringLiteral("payment-method/list")).first().json()[u"page"].toInt(),
            1);
}

// The index the form was opened with goes stale: the fourth method sits at 2 while the second is
// being deleted, and at 3 again once that delete fails. Saving with index 2 must still find it by
// id, or the third method would be overwritten.
TEST_F(PaymentMethodListTest, AnEditLandsOnItsMethodWhenADeletedRowCameBackMeanwhile) {
  PaymentMethodListScreen* list = open();
  PaymentMethodListScreenProvider& holder = list->provider();
  std::optional<int> formAt;
  zunaro::PaymentMethodRegisterWidgetProvider::OnSave onSave;
  holder.setOpenForm([&](const std::optional<PaymentMethod>&, std::optional<int> index,
                         zunaro::PaymentMethodRegisterWidgetProvider::OnSave save) {
    formAt = index;
    onSave = std::move(save);
  });
  // These are copies, not references, because the positions in items() shift during the test.
  const PaymentMethod second = holder.items().at(1);
  const PaymentMethod third = holder.items().at(2);
  const PaymentMethod fourth = holder.items().at(3);

  // The second row is being deleted while the fourth, now third, is edited.
  server.setFault(QStringLiteral("DELETE payment-method/{id}"),
                  standin::StandinFault::hang().once());
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  // The task is kept, not awaited: it runs up to the held request while the test goes on, and is
  // finished by run() further down. The queued Confirmed answer is what lets it get past the
  // alert.
  QCoro::Task<void> deleting = holder.alertDelete(second, 1);
  ASSERT_TRUE(waitUntil([this] { return server.hungCount() == 1; }));
  ASSERT_EQ(list->rows().at(2)->method().id, fourth.id);
  list->rows().at(2)->menu()->findChild<QAction*>(QStringLiteral("update"))->trigger();
  ASSERT_EQ(formAt, 2);
  // The deletion fails: the second row comes back, the rows below move down.
  server.releaseHung();
  // Drives the delete to its end, so the row is back before the positions are checked.
  run(std::move(deleting));
  ASSERT_EQ(holder.items().at(1).id, second.id);

  // The saved method replaces its own row, not the one now at its old place.
  onSave(named(fourth.id, "Débito Elo"), 2);
  ASSERT_EQ(holder.items().size(), 45);
  EXPECT_EQ(holder.items().at(2).id, third.id);
  EXPECT_EQ(holder.items().at(2).name, third.name);
  EXPECT_EQ(holder.items().at(3).id, fourth.id);
  EXPECT_EQ(holder.items().at(3).name, QStringLiteral("Débito Elo"));
  EXPECT_EQ(list->rows().at(3)->method().name, QStringLiteral("Débito Elo"));
}

// The same method is deleted from index 3 again and again. Each failed step must put it back
// there, since the next one passes the same index.
TEST_F(PaymentMethodListTest, DeleteLeavesAtOnceAndComesBackWhenRefused) {
  PaymentMethodListScreen* list = open();
  PaymentMethodListScreenProvider& holder = list->provider();
  const PaymentMethod fourth = holder.items().at(3);

  // Cancelled: nothing.
  feedback.alertAnswers = {zunaro::AlertAnswer::Cancelled};
  run(holder.alertDelete(fourth, 3));
  EXPECT_EQ(holder.items().size(), 45);
  ASSERT_EQ(feedback.alerts.size(), 1u);
  EXPECT_EQ(feedback.alerts.back().options.title, QStringLiteral("excluir_forma_de_pagamento"));

  // The row leaves at once, before the server answers.
  server.setFault(QStringLiteral("DELETE payment-method/{id}"),
                  standin::StandinFault::hang().once());
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  QCoro::Task<void> deleting = holder.alertDelete(fourth, 3);
  // Once the server holds the request, the delete is sent but unanswered, so the 44 rows seen
  // below can't be the effect of a reply.
  ASSERT_TRUE(waitUntil([this] { return server.hungCount() == 1; }));
  EXPECT_EQ(holder.items().size(), 44);
  EXPECT_NE(holder.items().at(3).id, fourth.id);
  EXPECT_EQ(list->rows().size(), 44);
  server.releaseHung();
  run(std::move(deleting));
  ASSERT_EQ(holder.items().size(), 45);
  EXPECT_EQ(holder.items().at(3).id, fourth.id);

  // Refused: back at its place with the server's message.
  server.setFault(
      QStringLiteral("DELETE payment-method/{id}"),
      standin::StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Forma em uso"}})
          .once());
  // Calls the delete directly, without the alert, so no further answer has to be queued.
  run(holder.deletePaymentMethod(fourth, 3));
  ASSERT_EQ(holder.items().size(), 45);
  EXPECT_EQ(holder.items().at(3).id, fourth.id);
  EXPECT_EQ(list->rows().at(3)->method().id, fourth.id);
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Forma em uso"));
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::warn);

  // Refused without a message: the list's own text.
  server.setFault(QStringLiteral("DELETE payment-method/{id}"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  run(holder.deletePaymentMethod(fourth, 3));
  EXPECT_EQ(holder.items().at(3).id, fourth.id);
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("erro_excluir_tente_mais_tarde"));

  // Accepted: gone here and on the server.
  run(holder.deletePaymentMethod(fourth, 3));
  EXPECT_EQ(holder.items().size(), 44);
  EXPECT_EQ(server.lastRequest().path,
            QStringLiteral("payment-method/") + QString::number(fourth.id));
  EXPECT_EQ(list->rows().size(), 44);
}

// The holder is used without a screen. Its first load fails as well, and the two rows are then
// added through onSaved(), which works in the error state too: without an index they are appended,
// "Dinheiro" at 0 and "Pix" at 1. The failed delete must bring "Pix" back to 1.
TEST_F(PaymentMethodListTest, AnExceptionPutsTheRowBackToo) {
  // Without a REST client every call throws inside the holder.
  PaymentMethodListScreenProvider holder(nullptr, &feedback, std::nullopt,
                                         [](const QString&) { return true; });
  ASSERT_TRUE(waitUntil([&holder] { return !holder.isLoading(); }));
  EXPECT_TRUE(holder.hasError());
  holder.onSaved(named(1, "Dinheiro"), std::nullopt);
  holder.onSaved(named(2, "Pix"), std::nullopt);
  run(holder.deletePaymentMethod(named(2, "Pix"), 1));
  ASSERT_EQ(holder.items().size(), 2);
  EXPECT_EQ(holder.items().at(1).name, QStringLiteral("Pix"));
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Api não inicializada"));
}

// The "selectMultiItem" action is what gives the rows a check mark; opened without an action they
// have none. Each flip is checked twice, in the provider's isSelected and on the row widget, so
// that the two can't drift apart.
TEST_F(PaymentMethodListTest, MultiSelectRowsFlipTheirMark) {
  PaymentMethodListScreen* list = open(true, QStringLiteral("selectMultiItem"));
  ASSERT_TRUE(list->rows().at(0)->hasCheck());
  // The point is in the row's own coordinates, so the click lands on the card itself.
  QTest::mouseClick(list->rows().at(4), Qt::LeftButton, {}, QPoint(200, 10));
  EXPECT_TRUE(list->provider().items().at(4).isSelected);
  EXPECT_TRUE(list->rows().at(4)->isChecked());
  // Enter on the card, as Tab reaches it, flips it back.
  list->rows().at(4)->focusTarget(0, Qt::TabFocusReason);
  QTest::keyClick(list->rows().at(4), Qt::Key_Return);
  EXPECT_FALSE(list->rows().at(4)->isChecked());
  EXPECT_FALSE(list->provider().items().at(4).isSelected);
}

// The fault covers a single request, so the first load fails and the retry gets the normal page 1.
TEST_F(PaymentMethodListTest, AFailedFirstPageOffersARetry) {
  server.setFault(QStringLiteral("POST payment-method/list"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  PaymentMethodListScreen* list = open();
  EXPECT_EQ(list->body()->stack()->currentWidget(), list->body()->errorPage());
  QTest::mouseClick(list->body()->errorPage()->button(), Qt::LeftButton);
  // Waits for the row widgets and not just for the provider's items, so the stack is checked after
  // the screen has caught up.
  ASSERT_TRUE(waitUntil([list] { return list->rows().size() == 45; }));
  EXPECT_EQ(list->body()->stack()->currentWidget()->metaObject()->className(),
            QByteArray("QScrollArea"));
}

}  // namespace
}  // namespace payments_test
