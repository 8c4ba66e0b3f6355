#include "product_picker_support.h"

#include "provider/list_categories_filter_widget_provider.h"
#include "translations/translations.h"

namespace product_picker_test {
namespace {

using standin::StandinFault;

// The product picker and its category strip answer a failed page alike:
// page 1 is the error state, a later page keeps the list and warns with the
// reply's message or "erro_nao_foi_possivel_carregar"; the paging is read
// from a failure too, so the same page is asked for again.
enum class PickerList { Products, Categories };
enum class PickerFault { RefusedWithMessage, RefusedBare, Dropped };

StandinFault pickerFault(PickerFault fault) {
  switch (fault) {
    case PickerFault::RefusedWithMessage:
      return StandinFault::error(500,
                                 QJsonObject{{"code", 500}, {"message", "Catálogo em manutenção"}});
    case PickerFault::RefusedBare:
      return StandinFault::error(500, QJsonObject{{"code", 500}});
    case PickerFault::Dropped:
      break;
  }
  return StandinFault::drop();
}

class PickerListRules : public PickerFixture {
 protected:
  void TearDown() override {
    strip.reset();
    PickerFixture::TearDown();
  }
  zunaro::NotifierDefault& open(PickerList list) {
    if (list == PickerList::Products) {
      catalog->generate(100);
      return make(kOpenOrder);
    }
    catalog->generateCategories(100);
    strip = std::make_unique<zunaro::ListCategoriesFilterWidgetProvider>(
        api.get(), &feedback, [](const QList<zunaro::Category>&) {}, QList<zunaro::Category>{});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !strip->isLoading(); }, 5000));
    return *strip;
  }
  int rowCount(PickerList list) const {
    return list == PickerList::Products ? int(holder->products().size())
                                        : int(strip->items().size());
  }
  QString path(PickerList list) const {
    return list == PickerList::Products ? QStringLiteral("POST products/list")
                                        : QStringLiteral("POST categories/list");
  }
  std::unique_ptr<zunaro::ListCategoriesFilterWidgetProvider> strip;
};

TEST_F(PickerListRules, AFailedPage) {
  const QString cannotLoad =
      zunaro::Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar"));
  struct Case {
    const char* name;
    PickerList list;
    bool laterPage;
    PickerFault fault;
    bool hasError;
    QString toast;  // first line; empty: none
  };
  const Case cases[] = {
      {"products, page 1 refused",
       PickerList::Products,
       false,
       PickerFault::RefusedWithMessage,
       true,
       {}},
      {"products, page 2 refused", PickerList::Products, true, PickerFault::RefusedWithMessage,
       false, "Catálogo em manutenção"},
      {"products, page 2 bare refusal", PickerList::Products, true, PickerFault::RefusedBare, false,
       cannotLoad},
      {"products, page 2 no server", PickerList::Products, true, PickerFault::Dropped, false,
       "Erro de conexão com o servidor."},
      {"categories, page 1 no server",
       PickerList::Categories,
       false,
       PickerFault::Dropped,
       true,
       {}},
      {"categories, page 2 refused", PickerList::Categories, true, PickerFault::RefusedWithMessage,
       false, "Catálogo em manutenção"},
      {"categories, page 2 bare refusal", PickerList::Categories, true, PickerFault::RefusedBare,
       false, cannotLoad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    // Page 1 fails as the list opens; a later page once page 1 is listed.
    if (!c.laterPage) server.setFault(path(c.list), pickerFault(c.fault));
    zunaro::NotifierDefault& list = open(c.list);
    if (c.laterPage) {
      ASSERT_EQ(rowCount(c.list), 45);
      server.setFault(path(c.list), pickerFault(c.fault));
      c.list == PickerList::Products ? holder->loadMore() : strip->loadMore();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isLoading() && !list.isLoadingMore(); }, 5000));
    server.clearFaults();
    EXPECT_EQ(list.hasError(), c.hasError);
    EXPECT_EQ(rowCount(c.list), c.laterPage ? 45 : 0);
    EXPECT_EQ(list.pagination().page, c.laterPage ? 2 : 1);
    if (c.toast.isEmpty()) {
      EXPECT_TRUE(feedback.toasts.empty());
    } else {
      ASSERT_EQ(feedback.toasts.size(), 1u);
      EXPECT_EQ(feedback.toasts[0].message.section(QLatin1Char('\n'), 0, 0), c.toast);
      EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::warn);
    }
    TearDown();
  }
}

// Without a REST client the load throws: its text as an error toast and,
// on page 1, the error state.
TEST_F(PickerListRules, AnExceptionOnPageOneIsTheErrorState) {
  zunaro::ListCategoriesFilterWidgetProvider categories(nullptr, &feedback,
                                                        [](const QList<zunaro::Category>&) {}, {});
  EXPECT_TRUE(categories.hasError());
  EXPECT_FALSE(categories.isLoading());
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts[0].message, QStringLiteral("Api não inicializada"));
  EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::error);
}

}  // namespace
}  // namespace product_picker_test
