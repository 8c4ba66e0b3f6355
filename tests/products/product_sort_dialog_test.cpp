// The product sort dialog offscreen: what it shows, what "Selecionar" and
// the close button store, and a store that cannot be written.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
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

// The dialog is handed raw pointers to the store and the feedback. Both are declared before host,
// so they are destroyed after it and after a dialog that still belongs to it.
class ProductSortDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    portuguese.setContextProbe([] { return true; });
    // The folder is new for each test, so a test starts with no stored order unless it writes one
    // itself.
    openStore(dir.filePath(QStringLiteral("prefs.json")));
    host.resize(1000, 700);
    host.show();
    scope.get<zunaro::NavigationService>().setMainWindow(&host);
    // After the scope's services, which set their own.
    zunaro::Translations::setLocalization(&portuguese);
  }
  void TearDown() override {
    // Some tests end with the dialog open. It is closed here, while the store, the feedback and
    // the translations it uses still exist.
    for (QDialog* open : zunaro::DialogService::instance().openDialogs()) open->reject();
    // The translations hold a pointer to a member of this fixture, so it is taken back before that
    // member is destroyed.
    zunaro::Translations::setLocalization(nullptr);
  }

  // Replaces the store, which destroys the one before it. Call it before open(), because the
  // dialog works with the pointer it was given when it was opened.
  void openStore(const QString& path) {
    zunaro::PreferencesStore::Options options;
    options.filePath = path;
    store = std::make_unique<zunaro::PreferencesStore>(options);
  }

  // The dialog as the product lists open it.
  void open() {
    // The callback records each order the dialog reports as saved, so an empty list means that
    // nothing was reported.
    QDialog* opened = zunaro::ProductAlertOrder::open(
        &host, store.get(), &feedback, [this](const QString& orderBy) { saved.append(orderBy); });
    dialog = qobject_cast<zunaro::KitDialog*>(opened);
    // An ASSERT leaves just this helper, not the test that called it.
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntil([this] { return dialog->isVisible(); }));
  }

  // A chip's object name is "order_" and the stored key: row("nameAsc") finds "order_nameAsc".
  zunaro::KitRadio* row(const char* orderBy) const {
    return dialog->findChild<zunaro::KitRadio*>(QStringLiteral("order_") + QLatin1String(orderBy));
  }
  // Answers the object name of the checked chip, or an empty string if none is checked. With two
  // checked, the text returned matches no chip name, so the caller's comparison fails.
  QString checkedRow() const {
    QString chosen;
    for (zunaro::KitRadio* chip : dialog->findChildren<zunaro::KitRadio*>()) {
      if (!chip->isChecked()) continue;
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
  // A key to the widget with the focus, as the keyboard sends it.
  void key(Qt::Key key) {
    // Without a focused widget the key goes to the dialog itself.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : dialog.data(), key);
  }
  std::optional<QString> stored() const { return store->getString(QStringLiteral("productOrder")); }

  zunaro::AppScope scope;
  zunaro::LocalizationScope portuguese;
  testing_support::TempDir dir;
  std::unique_ptr<zunaro::PreferencesStore> store;
  testing_support::FakeFeedback feedback;
  QWidget host;
  // QPointer turns null when the dialog is deleted. The waits for closing therefore accept both a
  // hidden dialog and a deleted one.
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
  const QStringList labels = {row("nameAsc")->text(), row("nameDesc")->text(),
                              row("register")->text(), row("userOrder")->text()};
  EXPECT_EQ(labels, (QStringList{"Nome crescente", "Nome decrescente", "Data de cadastro",
                                 "Definida pelo usuário"}));
  // The chips in reading order: left to right, then line by line.
  const auto before = [](const QWidget* a, const QWidget* b) {
    // Position is compared by line first, then by x within a line, so the check holds however the
    // chips wrap. The order is transitive, so three neighbouring pairs settle it for four chips.
    return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
  };
  EXPECT_TRUE(before(row("nameAsc"), row("nameDesc")));
  EXPECT_TRUE(before(row("nameDesc"), row("register")));
  EXPECT_TRUE(before(row("register"), row("userOrder")));
  EXPECT_EQ(checkedRow(), QStringLiteral("order_nameAsc"));

  // The picture is optional: without the variable nothing is written, and no expectation depends
  // on it.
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
  // The click lands 8 px from the chip's left edge at half its height, not at its centre.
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
  // Written before open(), because the dialog reads the stored order as it opens.
  store->setString(QStringLiteral("productOrder"), QStringLiteral("register"));
  open();
  EXPECT_EQ(checkedRow(), QStringLiteral("order_register"));
  // Another chip is chosen first. Without this, closing would leave "register" stored even if the
  // close button did save.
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
  // An ASSERT, because front() below must not be called on an empty list.
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts.front().message,
            QStringLiteral("Não foi possível atualizar as preferências"));
  EXPECT_EQ(feedback.toasts.front().options.type, zunaro::ToastOverlayTypeEnum::error);
  // The callback must stay silent when the write fails, or the product list would take up an order
  // that was not stored.
  EXPECT_TRUE(saved.isEmpty());
  EXPECT_TRUE(dialog && dialog->isVisible());
}

// With keys alone: Tab reaches the chips at the chosen order, the arrows move
// the choice, Tab goes on to "Selecionar" and Space stores the new order.
TEST_F(ProductSortDialogTest, KeysAloneChooseAndSelectAnOrder) {
  // The second chip is the stored one, so the test can tell "Tab goes to the chosen chip" from
  // "Tab goes to the first chip".
  store->setString(QStringLiteral("productOrder"), QStringLiteral("nameDesc"));
  open();
  ASSERT_EQ(checkedRow(), QStringLiteral("order_nameDesc"));
  dialog->window()->activateWindow();
  // Qt reports no focus widget for the application until one of its windows is active, so the key
  // steps depend on this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog->window()));
  // Tab is pressed until a chip has the focus, ten times at most. If none gets it, the ASSERT
  // below fails and the loop does not run on.
  for (int i = 0; i < 10 && !qobject_cast<zunaro::KitRadio*>(QApplication::focusWidget()); ++i) {
    key(Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), row("nameDesc"));
  EXPECT_TRUE(row("nameDesc")->showsFocusRing());
  // The choice moves with the focus. From nameDesc the keys lead to register, then userOrder, then
  // back to register, which is what Space finally stores.
  key(Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), row("register"));
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    dialog->card()->grab().save(out + QStringLiteral("/product_sort_dialog_keys.png"));
  }
  EXPECT_EQ(checkedRow(), QStringLiteral("order_register"));
  key(Qt::Key_Right);
  EXPECT_EQ(checkedRow(), QStringLiteral("order_userOrder"));
  key(Qt::Key_Left);
  EXPECT_EQ(checkedRow(), QStringLiteral("order_register"));
  // Nothing stored before "Selecionar".
  EXPECT_TRUE(saved.isEmpty());
  // One stop for the whole row.
  key(Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("selectOrder"));
  key(Qt::Key_Space);
  EXPECT_EQ(stored(), QStringLiteral("register"));
  EXPECT_EQ(saved, QStringList{QStringLiteral("register")});
  EXPECT_TRUE(waitUntil([this] { return !dialog || !dialog->isVisible(); }));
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
  // The rows share one store, so each sets or removes the key itself and does not inherit the text
  // of the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.storedText) {
      store->setString(QStringLiteral("productOrder"), *c.storedText);
    } else {
      store->remove(QStringLiteral("productOrder"));
    }
    zunaro::ProductAlertOrderProvider provider(store.get(), &feedback, {});
    // Even with "nameDesc" stored, the provider answers the default until loadOrder() has run. A
    // text that names no order, such as "priceAsc", leaves it at the default afterwards too.
    EXPECT_EQ(provider.selectedOrder(), QStringLiteral("nameAsc"));
    provider.loadOrder();
    EXPECT_EQ(provider.selectedOrder(), c.expected);
  }
}

}  // namespace
}  // namespace products_test
