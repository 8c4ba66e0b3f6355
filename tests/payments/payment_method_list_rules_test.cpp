// What the payment method picker and the payment method list do when a page
// does not load, when they are closed with a page on its way, and where a
// refused delete puts its row back; against the stand-in's 60 demo methods
// (45 a page).
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

#include "payment_api_fixture.h"
#include "provider/payment_method_list_screen_provider.h"
#include "provider/payment_method_widget_select_provider.h"
#include "support/fake_feedback.h"
#include "translations/translations.h"

namespace payments_test {
namespace {

using standin::StandinFault;
using testing_support::waitUntil;
using zunaro::NotifierDefault;
using zunaro::PaymentMethod;
using zunaro::PaymentMethodListScreenProvider;
using zunaro::PaymentMethodWidgetSelectProvider;
using zunaro::ToastOverlayTypeEnum;

const QString kListRoute = QStringLiteral("POST payment-method/list");
const QString kDeleteRoute = QStringLiteral("DELETE payment-method/{id}");
const QString kNoServer = QStringLiteral("Erro de conexão com o servidor.");

enum class MethodList { Picker, List };
enum class PageFault { RefusedWithMessage, RefusedBare, Dropped, RefusedWithPaging };

StandinFault pageFault(PageFault fault) {
  switch (fault) {
    case PageFault::RefusedWithMessage:
      return StandinFault::error(500,
                                 QJsonObject{{"code", 500}, {"message", "Cadastro indisponível"}});
    case PageFault::RefusedBare:
      return StandinFault::error(500, QJsonObject{{"code", 500}});
    case PageFault::RefusedWithPaging:
      // A refusal that still names a paging: page 2 of 2.
      return StandinFault::error(
          500, QJsonObject{{"code", 500},
                           {"message", "Cadastro indisponível"},
                           {"data", QJsonObject{{"pagination", QJsonObject{{"current_page", 2},
                                                                           {"last_page", 2},
                                                                           {"total", 60}}}}}});
    case PageFault::Dropped:
      break;
  }
  return StandinFault::drop();
}

class PaymentMethodListRules : public PaymentApiFixture {
 protected:
  void TearDown() override {
    server.releaseHung();
    picker.reset();
    list.reset();
  }

  // The holder, built as its screen builds it; page 1 is on its way.
  NotifierDefault& open(MethodList which, zunaro::Api* with) {
    if (which == MethodList::Picker) {
      picker = std::make_unique<PaymentMethodWidgetSelectProvider>(
          with, &feedback, [](const QList<PaymentMethod>&) {}, QStringLiteral("selectItem"));
      return *picker;
    }
    list = std::make_unique<PaymentMethodListScreenProvider>(with, &feedback, std::nullopt,
                                                             [](const QString&) { return true; });
    return *list;
  }
  const QList<PaymentMethod>& rows(MethodList which) const {
    return which == MethodList::Picker ? picker->items() : list->items();
  }
  void loadMore(MethodList which) {
    which == MethodList::Picker ? picker->loadMore() : list->loadMore();
  }
  static bool idle(const NotifierDefault& holder) {
    return !holder.isLoading() && !holder.isLoadingMore();
  }

  testing_support::FakeFeedback feedback;
  std::unique_ptr<PaymentMethodWidgetSelectProvider> picker;
  std::unique_ptr<PaymentMethodListScreenProvider> list;
};

// Page 1 failing is the error state, quietly; a later page keeps the rows
// and warns with the reply's message, or the list's own text for a bare
// refusal. The list reads the paging from a failure's body, the picker does
// not. Once the server answers again, the failed page is asked for again.
TEST_F(PaymentMethodListRules, AFailedPage) {
  const QString pickerText = zunaro::Translations::tr(QStringLiteral("falha_ao_executar_operacao"));
  const QString listText = QStringLiteral("Não foi possivel carregar");
  struct Case {
    const char* name;
    MethodList which;
    bool laterPage;
    PageFault fault;
    bool hasError;
    QString toast;  // first line, a warning; empty: none
    int nextPage;
    bool askedAgain;  // the next loadMore asks for page 2 again
  };
  const Case cases[] = {
      {"picker, page 1 refused",
       MethodList::Picker,
       false,
       PageFault::RefusedWithMessage,
       true,
       {},
       1,
       false},
      {"picker, page 1 bare refusal",
       MethodList::Picker,
       false,
       PageFault::RefusedBare,
       true,
       {},
       1,
       false},
      {"picker, page 1 no server",
       MethodList::Picker,
       false,
       PageFault::Dropped,
       true,
       {},
       1,
       false},
      {"picker, page 2 refused", MethodList::Picker, true, PageFault::RefusedWithMessage, false,
       "Cadastro indisponível", 2, true},
      {"picker, page 2 bare refusal", MethodList::Picker, true, PageFault::RefusedBare, false,
       pickerText, 2, true},
      {"picker, page 2 no server", MethodList::Picker, true, PageFault::Dropped, false, kNoServer,
       2, true},
      {"picker, page 2 refused naming a paging", MethodList::Picker, true,
       PageFault::RefusedWithPaging, false, "Cadastro indisponível", 2, true},
      {"list, page 1 refused",
       MethodList::List,
       false,
       PageFault::RefusedWithMessage,
       true,
       {},
       1,
       false},
      {"list, page 1 bare refusal",
       MethodList::List,
       false,
       PageFault::RefusedBare,
       true,
       {},
       1,
       false},
      {"list, page 1 no server", MethodList::List, false, PageFault::Dropped, true, {}, 1, false},
      {"list, page 2 refused", MethodList::List, true, PageFault::RefusedWithMessage, false,
       "Cadastro indisponível", 2, true},
      {"list, page 2 bare refusal", MethodList::List, true, PageFault::RefusedBare, false, listText,
       2, true},
      {"list, page 2 no server", MethodList::List, true, PageFault::Dropped, false, kNoServer, 2,
       true},
      // The failure's paging says page 2 of 2 was the last: nothing more.
      {"list, page 2 refused naming a paging", MethodList::List, true, PageFault::RefusedWithPaging,
       false, "Cadastro indisponível", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    server.clearFaults();
    if (!c.laterPage) server.setFault(kListRoute, pageFault(c.fault));
    NotifierDefault& holder = open(c.which, api.get());
    ASSERT_TRUE(waitUntil([&] { return idle(holder); }));
    if (c.laterPage) {
      ASSERT_EQ(rows(c.which).size(), 45);
      server.setFault(kListRoute, pageFault(c.fault));
      loadMore(c.which);
      EXPECT_TRUE(holder.isLoadingMore());
      ASSERT_TRUE(waitUntil([&] { return idle(holder); }));
    }
    server.clearFaults();
    EXPECT_EQ(holder.hasError(), c.hasError);
    EXPECT_EQ(rows(c.which).size(), c.laterPage ? 45 : 0);
    EXPECT_EQ(holder.pagination().page, c.nextPage);
    if (c.toast.isEmpty()) {
      EXPECT_TRUE(feedback.toasts.empty());
    } else {
      ASSERT_EQ(feedback.toasts.size(), 1u);
      EXPECT_EQ(feedback.toasts[0].message.section(QLatin1Char('\n'), 0, 0), c.toast);
      EXPECT_EQ(feedback.toasts[0].options.type, ToastOverlayTypeEnum::warn);
    }
    if (c.laterPage) {
      server.clearRequests();
      loadMore(c.which);
      ASSERT_TRUE(waitUntil([&] { return idle(holder); }));
      EXPECT_EQ(server.requestCount(QStringLiteral("payment-method/list")), c.askedAgain ? 1 : 0);
      EXPECT_EQ(rows(c.which).size(), c.askedAgain ? 60 : 45);
    }
    TearDown();
  }
}

// Without a REST client the load throws: its text as an error toast and the
// error state.
TEST_F(PaymentMethodListRules, AnExceptionOnPageOneIsTheErrorState) {
  for (MethodList which : {MethodList::Picker, MethodList::List}) {
    SCOPED_TRACE(which == MethodList::Picker ? "picker" : "list");
    feedback.toasts.clear();
    NotifierDefault& holder = open(which, nullptr);
    ASSERT_TRUE(waitUntil([&] { return idle(holder); }));
    EXPECT_TRUE(holder.hasError());
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(feedback.toasts[0].message, QStringLiteral("Api não inicializada"));
    EXPECT_EQ(feedback.toasts[0].options.type, ToastOverlayTypeEnum::error);
    TearDown();
  }
}

// Closed while a later page is on its way: its rows, landing afterwards,
// change nothing and nothing is asked for any more.
TEST_F(PaymentMethodListRules, AReplyAfterTheScreenClosedIsDropped) {
  for (MethodList which : {MethodList::Picker, MethodList::List}) {
    SCOPED_TRACE(which == MethodList::Picker ? "picker" : "list");
    feedback.toasts.clear();
    server.clearFaults();
    NotifierDefault& holder = open(which, api.get());
    ASSERT_TRUE(waitUntil([&] { return idle(holder); }));
    server.clearRequests();
    server.setFault(kListRoute, StandinFault::delay(300).once());
    QCoro::Task<bool> loading = which == MethodList::Picker ? picker->loadPage() : list->loadPage();
    ASSERT_TRUE(waitUntil(
        [this] { return server.requestCount(QStringLiteral("payment-method/list")) == 1; }));
    holder.dispose();
    QSignalSpy changes(&holder, &NotifierDefault::changed);
    run(std::move(loading));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(feedback.toasts.empty());
    EXPECT_EQ(rows(which).size(), 45);
    EXPECT_EQ(holder.pagination().currentPage, 1);
    loadMore(which);
    QTest::qWait(100);
    EXPECT_EQ(server.requestCount(QStringLiteral("payment-method/list")), 1);
    TearDown();
  }
}

// The delete's row comes back where it was, found by id when the reply
// lands: below the row that was above it, however the list changed
// meanwhile, and never twice.
TEST_F(PaymentMethodListRules, ARefusedDeletePutsTheRowBackByItsId) {
  enum class Meanwhile { Nothing, FirstRowDeleted, Refreshed };
  struct Case {
    const char* name;
    StandinFault fault;
    Meanwhile meanwhile;
    QString toast;
    int backAt;  // where the row is afterwards
    int rows;
  };
  const Case cases[] = {
      {"no server", StandinFault::drop(), Meanwhile::Nothing, kNoServer, 3, 45},
      {"504 after another row was deleted", StandinFault::hang().once(), Meanwhile::FirstRowDeleted,
       "Gateway Timeout", 2, 44},
      {"504 after a refresh listed it again", StandinFault::hang().once(), Meanwhile::Refreshed,
       "Gateway Timeout", 3, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    server.clearFaults();
    // A case that deletes a row leaves the later ones 59 methods: page 1
    // still lists 45.
    open(MethodList::List, api.get());
    ASSERT_TRUE(waitUntil([this] { return idle(*list); }));
    const PaymentMethod fourth = list->items().at(3);
    const PaymentMethod third = list->items().at(2);
    server.setFault(kDeleteRoute, c.fault);
    QCoro::Task<void> deleting = list->deletePaymentMethod(fourth, 3);
    EXPECT_EQ(list->items().size(), 44);
    if (c.meanwhile != Meanwhile::Nothing) {
      ASSERT_TRUE(waitUntil([this] { return server.hungCount() == 1; }));
      if (c.meanwhile == Meanwhile::FirstRowDeleted) {
        run(list->deletePaymentMethod(list->items().at(0), 0));
      } else {
        list->reload();
        ASSERT_TRUE(waitUntil([this] { return idle(*list); }));
        EXPECT_EQ(list->items().size(), 45);
      }
      server.releaseHung();
    }
    run(std::move(deleting));
    server.clearFaults();
    ASSERT_EQ(list->items().size(), c.rows);
    EXPECT_EQ(list->items().at(c.backAt).id, fourth.id);
    EXPECT_EQ(list->items().at(c.backAt - 1).id, third.id);
    int listed = 0;
    for (const PaymentMethod& method : list->items()) listed += method.id == fourth.id ? 1 : 0;
    EXPECT_EQ(listed, 1);
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(feedback.toasts[0].message.section(QLatin1Char('\n'), 0, 0), c.toast);
    EXPECT_EQ(feedback.toasts[0].options.type, ToastOverlayTypeEnum::warn);
    TearDown();
  }
}

}  // namespace
}  // namespace payments_test
