// The product sort dialog offscreen: what it shows, what "Selecionar" and
// the close button store, and a store that cannot be written.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>

#include "main/app_scope.h"
#include "provider/product_alert_order_provider.h"
#include "routes/navigation_service.h"
#include "singleton/preferences_store.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/products/product_alert_order.h"
#include "widgets/reports/report_choice_row.h"

namespace products_test {
namespace {

using testing_support::waitUntil;

class ProductSortDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    portuguese.setContextProbe([] { return true; });
    openStore(dir.filePath(QStringLiteral("prefs.json")));
    host.resize(1000, 700);
    host.show();
    scope.get<zunaro::NavigationService>().setMainWindow(&host);
    // After the scope's services, which set their own.
    zunaro::Translations::setLocalization(&portuguese);
  }
  void TearDown() override {
    for (QDialog* open : zunaro::DialogService::instance().openDialogs()) open->reject();
    zunaro::Translations::setLocalization(nullptr);
  }

  void openStore(const QString& path) {
    zunaro::PreferencesStore::Options options;
    options.filePath = path;
    store = std::make_unique<zunaro::PreferencesStore>(options);
  }

  // The dialog as the product lists open it.
  void open() {
    QDialog* opened = zunaro::ProductAlertOrder::open(
        &host, store.get(), &feedback, [this](const QString& orderBy) { saved.append(orderBy); });
    dialog = qobject_cast<zunaro::KitDialog*>(opened);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntil([this] { return dialog->isVisible(); }));
  }

  zunaro::ReportChoiceOption* row(const char* orderBy) const {
    return dialog->findChild<zunaro::ReportChoiceOption*>(QStringLiteral("order_") +
                                                          QLatin1String(orderBy));
  }
  QString checkedRow() const {
    QString chosen;
    for (zunaro::ReportChoiceOption* chip : dialog->findChildren<zunaro::ReportChoiceOption*>()) {
      if (!chip->isChosen()) continue;
      // One chosen chip at a time.
      if (!chosen.isEmpty()) return QStringLiteral("more than one");
      chosen = chip->objectName();
    }
    return chosen;
  }
  void press(const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  void pressSelect() {
    auto* button = dialog->findChild<QWidget*>(QStringLiteral("selectOrder"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  std::optional<QString> stored() const { return store->getString(QStringLiteral("productOrder")); }

  zunaro::AppScope scope;
  zunaro::LocalizationScope portuguese;
  testing_support::TempDir dir;
  std::unique_ptr<zunaro::PreferencesStore> store;
  testing_support::FakeFeedback feedback;
  QWidget host;
  QPointer<zunaro::KitDialog> dialog;
  QStringList saved;
};

TEST_F(ProductSortDialogTest, FirstUseShowsNameAscendingAndSelectStoresIt) {
  open();
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("title"))->text(),
            QStringLiteral("Definir ordenação"));
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("instruction"))->text(),
            QStringLiteral("Escolha de qual forma a lista de produtos vai ser ordenada no seu "
                           "aparelho"));
  const QStringList labels = {row("nameAsc")->label(), row("nameDesc")->label(),
                              row("register")->label(), row("userOrder")->label()};
  EXPECT_EQ(labels, (QStringList{"Nome crescente", "Nome decrescente", "Data de cadastro",
                                 "Definida pelo usuário"}));
  // The chips in reading order: left to right, then line by line.
  const auto before = [](const QWidget* a, const QWidget* b) {
    return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
  };
  EXPECT_TRUE(before(row("nameAsc"), row("nameDesc")));
  EXPECT_TRUE(before(row("nameDesc"), row("register")));
  EXPECT_TRUE(before(row("register"), row("userOrder")));
  EXPECT_EQ(checkedRow(), QStringLiteral("order_nameAsc"));

  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    dialog->card()->grab().save(out + QStringLiteral("/product_sort_dialog.png"));
  }
  pressSelect();
  EXPECT_EQ(stored(), QStringLiteral("nameAsc"));
  EXPECT_EQ(saved, QStringList{QStringLiteral("nameAsc")});
  EXPECT_TRUE(waitUntil([this] { return !dialog || !dialog->isVisible(); }));
}

TEST_F(ProductSortDialogTest, AChosenRowIsStoredAndShownNextTime) {
  open();
  QTest::mouseClick(row("userOrder"), Qt::LeftButton, {},
                    QPoint(8, row("userOrder")->height() / 2));
  EXPECT_EQ(checkedRow(), QStringLiteral("order_userOrder"));
  pressSelect();
  EXPECT_EQ(stored(), QStringLiteral("userOrder"));
  EXPECT_EQ(saved, QStringList{QStringLiteral("userOrder")});
  ASSERT_TRUE(waitUntil([this] { return !dialog || !dialog->isVisible(); }));

  open();
  EXPECT_EQ(checkedRow(), QStringLiteral("order_userOrder"));
}

TEST_F(ProductSortDialogTest, TheCloseButtonStoresNothing) {
  store->setString(QStringLiteral("productOrder"), QStringLiteral("register"));
  open();
  EXPECT_EQ(checkedRow(), QStringLiteral("order_register"));
  QTest::mouseClick(row("nameDesc"), Qt::LeftButton, {}, QPoint(8, row("nameDesc")->height() / 2));
  press("close");
  EXPECT_TRUE(waitUntil([this] { return !dialog || !dialog->isVisible(); }));
  EXPECT_EQ(stored(), QStringLiteral("register"));
  EXPECT_TRUE(saved.isEmpty());

  open();
  EXPECT_EQ(checkedRow(), QStringLiteral("order_register"));
}

TEST_F(ProductSortDialogTest, AStoreThatCannotBeWrittenKeepsTheDialogOpen) {
  // The store's folder is a file: nothing reaches the disk.
  const QString blocker = dir.write(QStringLiteral("blocker"), "not a folder");
  openStore(blocker + QStringLiteral("/prefs.json"));
  open();
  QTest::mouseClick(row("nameDesc"), Qt::LeftButton, {}, QPoint(8, row("nameDesc")->height() / 2));
  pressSelect();
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts.front().message,
            QStringLiteral("Não foi possível atualizar as preferências"));
  EXPECT_EQ(feedback.toasts.front().options.type, zunaro::ToastOverlayTypeEnum::error);
  EXPECT_TRUE(saved.isEmpty());
  EXPECT_TRUE(dialog && dialog->isVisible());
}

TEST_F(ProductSortDialogTest, TheSelectionIsNameAscendingUntilTheStoreIsRead) {
  struct Case {
    const char* name;
    std::optional<QString> storedText;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"nothing stored", std::nullopt, QStringLiteral("nameAsc")},
      {"a stored order", QStringLiteral("nameDesc"), QStringLiteral("nameDesc")},
      {"a text naming no order", QStringLiteral("priceAsc"), QStringLiteral("nameAsc")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.storedText) {
      store->setString(QStringLiteral("productOrder"), *c.storedText);
    } else {
      store->remove(QStringLiteral("productOrder"));
    }
    zunaro::ProductAlertOrderProvider provider(store.get(), &feedback, {});
    EXPECT_EQ(provider.selectedOrder(), QStringLiteral("nameAsc"));
    provider.loadOrder();
    EXPECT_EQ(provider.selectedOrder(), c.expected);
  }
}

}  // namespace
}  // namespace products_test
