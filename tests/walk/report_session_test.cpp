// The report screens the route table builds reach the signed-in session:
// the sales and best-seller printouts carry the company and "USUARIO:" with
// the user's name, the payments printout prints, and the low-stock report
// offers "add_estoque" to the owner of a company that keeps stock.
#include "pages/reports/stock/report_low_stock_screen.h"
#include "provider/reports/report_low_stock_screen_provider.h"
#include "walk_app.h"

namespace walk_test {
namespace {

class ReportSession : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { app_.reset(); }
  void SetUp() override {
    if (!app_) app_ = std::make_unique<WalkApp>();
    app_->signInAs(Role::owner);
    app_->backToBoard();
  }
  void TearDown() override {
    if (app_) app_->backToBoard();
  }

  // Opens the route as the side menu does and runs its search.
  QWidget* openAndSearch(const QString& route) {
    app_->navigation().navigateTo(route);
    app_->settle();
    if (app_->navigation().currentRouteName() != route) return nullptr;
    for (QAbstractButton* search : buttonsLabelled(app_->screen(), {tr("buscar")})) {
      QTest::mouseClick(search, Qt::LeftButton);
      app_->settle();
    }
    return app_->screen();
  }

  QStringList printed(const QString& route) {
    QWidget* screen = openAndSearch(route);
    if (!screen) {
      ADD_FAILURE() << route.toStdString() << " did not open";
      return {};
    }
    const QList<QAbstractButton*> print = buttonsLabelled(screen, {tr("imprimir")});
    if (print.isEmpty()) {
      ADD_FAILURE() << route.toStdString() << ": no \"imprimir\"";
      return {};
    }
    std::string why;
    const std::optional<QStringList> lines = app_->print(print.first(), &why);
    if (!lines) ADD_FAILURE() << route.toStdString() << ": " << why;
    return lines.value_or(QStringList());
  }

  static inline std::unique_ptr<WalkApp> app_;
};

TEST_F(ReportSession, SalesAndBestSellerPrintoutsNameTheCompanyAndTheUser) {
  for (const char* route : {"/reports/sales", "/reports/bestSelling"}) {
    SCOPED_TRACE(route);
    const QStringList lines = printed(QString::fromLatin1(route));
    const std::string all = lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("RESTAURANTE DEMONSTRACAO"))) << all;
    EXPECT_TRUE(lines.contains(QStringLiteral("USUARIO: ANA DONA LIMA"))) << all;
  }
}

TEST_F(ReportSession, PaymentsPerMethodPrintsWithoutAFailureToast) {
  const QStringList lines = printed(QStringLiteral("/reports/paymentsPerMethod"));
  EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL POR FORMA DE PAGAMENTO")))
      << lines.join(u'\n').toStdString();
  for (const Told& told : app_->told) {
    EXPECT_NE(told.kind, Told::Kind::errorToast) << told.text.toStdString();
  }
}

TEST_F(ReportSession, LowStockOffersAddingStockToTheOwner) {
  QWidget* screen = openAndSearch(QStringLiteral("/reports/lowStock"));
  ASSERT_NE(screen, nullptr);
  auto* report = screen->findChild<zunaro::ReportLowStockScreen*>();
  ASSERT_NE(report, nullptr);
  ASSERT_FALSE(report->rowCards().isEmpty()) << "the stand-in has products under the minimum";
  EXPECT_TRUE(report->provider().canAddStock());
  // Each row offers it, under its caption; a tap opens the stock entry.
  QList<QWidget*> offered;
  for (QWidget* action : screen->findChildren<QWidget*>(QStringLiteral("add_estoque"))) {
    if (action->isVisible() && action->toolTip() == QStringLiteral("Add estoque"))
      offered << action;
  }
  ASSERT_EQ(offered.size(), report->rowCards().size());
  app_->told.clear();
  QTest::mouseClick(offered.first(), Qt::LeftButton, {}, offered.first()->rect().center());
  EXPECT_TRUE(testing_support::waitUntil([&] { return !WalkApp::openDialogs().isEmpty(); }));
}

}  // namespace
}  // namespace walk_test
