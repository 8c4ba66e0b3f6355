// The automatic printing dialog, driven as a user does: choose in the
// dropdowns, press the buttons, read what the sheet shows.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "widgets/kit/kit_choice_dropdown.h"
#include "widgets/kit/searchable_dropdown_dialog.h"
#include "widgets/kit/searchable_dropdown_field.h"
#include "main/app_scope.h"
#include "order_documents_support.h"
#include "provider/auto_print_provider.h"
#include "singleton/preferences_store.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "translations/translations.h"
#include "widgets/auto_print/auto_print_modal_widget.h"
#include "widgets/kit/button_app.h"

namespace auto_print_dialog_test {
namespace {

using zunaro::AutoPrintItemsScopeEnum;
using zunaro::AutoPrintLayoutEnum;
using zunaro::AutoPrintOrderFilterEnum;
using zunaro::AutoPrintOriginFilterEnum;
using zunaro::ToastOverlayTypeEnum;

// Sets only the type and the two names; the other fields keep their defaults. The names are read
// as UTF-8 because some hold accents, such as "Balcão". With an empty custom name the dialog shows
// the printer name: "HP_Laser" appears as itself, while "EPSON TM-T20" with the custom name
// "Cozinha" appears as "Cozinha".
zunaro::Printer printer(const char* type, const char* name, const char* customName = "") {
  zunaro::Printer made;
  made.printerType = QString::fromLatin1(type);
  made.printerName = QString::fromUtf8(name);
  made.printerCustomName = QString::fromUtf8(customName);
  return made;
}

// Picks an entry by its text, as the user does in the open list.
void pick(zunaro::KitChoiceDropdown* box, const QString& text) {
  QWidget* closed = box->field()->box();
  QTest::mouseClick(closed, Qt::LeftButton, {}, closed->rect().center());
  zunaro::SearchableDropdownDialog* list = box->dialog();
  // A failed ASSERT leaves only this helper, not the test that called it, so the caller's next
  // steps still run and may fail as a consequence.
  ASSERT_NE(list, nullptr) << text.toStdString();
  // The list must be on screen before the click below, which aims at a row's place in the laid-out
  // view.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
  // The text has to match a whole entry and occur once; otherwise the click could land on a
  // different choice than the one the test names.
  const QList<QListWidgetItem*> rows = list->list()->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(rows.size(), 1) << text.toStdString();
  // The click goes to the viewport, not to the list widget, because visualItemRect() answers in
  // viewport coordinates.
  QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {},
                    list->list()->visualItemRect(rows.first()).center());
  ASSERT_EQ(box->currentText(), text);
}

void press(QWidget* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Gives each test a real provider over its own preferences file, with feedback recorded instead of
// shown. Members are destroyed in reverse order: the dialog goes before the provider it points to,
// and the provider before the store and feedback it points to. Keep that order when adding a
// member.
class AutoPrintDialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    zunaro::PreferencesStore::Options options;
    // The file lies in this test's temporary folder, so no rule from another test is loaded.
    options.filePath = dir.filePath(QStringLiteral("preferences.json"));
    store = std::make_unique<zunaro::PreferencesStore>(options);
    zunaro::AutoPrintDeps deps;
    deps.store = store.get();
    deps.feedback = &feedback;
    clockMs = QDateTime(QDate(2024, 5, 10), QTime(12, 0)).toMSecsSinceEpoch();
    // Each reading is one millisecond later than the last, starting at noon, so two rules added
    // back to back never read the same time. The lambda holds this, which outlives the provider.
    deps.clock = [this] { return QDateTime::fromMSecsSinceEpoch(clockMs++); };
    provider = std::make_unique<zunaro::AutoPrintProvider>(deps);
  }

  // Only the printers are passed in; the rules come from the provider, so rules added before this
  // call are on the sheet when it opens. The returned reference is valid until dialog is reset or
  // open() is called again.
  zunaro::AutoPrintModalWidget& open(QList<zunaro::Printer> printers) {
    dialog = std::make_unique<zunaro::AutoPrintModalWidget>(std::move(printers), provider.get(),
                                                            &feedback);
    dialog->resize(720, 900);
    dialog->show();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return *dialog;
  }

  // Reads one label from each rule tile, in the order of the tiles. Every tile must have a label
  // with this object name, as the result of findChild() is used directly.
  QStringList tileTexts(const char* objectName) const {
    QStringList out;
    for (QWidget* tile : dialog->ruleTiles()) {
      out << tile->findChild<QLabel*>(QString::fromLatin1(objectName))->text();
    }
    return out;
  }

  // The "no rules" text on screen (a replaced one may wait for deletion).
  QLabel* shownEmptyText() const {
    for (QLabel* label : dialog->findChildren<QLabel*>(QStringLiteral("noRules"))) {
      // isHidden() asks about the label's own state, so a replaced label that was hidden is passed
      // over even while it is still a child of the dialog. Null means that no such text is
      // showing.
      if (!label->isHidden()) return label;
    }
    return nullptr;
  }

  // Leaves a picture of the dialog where ZUNARO_SHOT_DIR says, to look at.
  void shot(const char* name) {
    const QByteArray folder = qgetenv("ZUNARO_SHOT_DIR");
    // Without the variable nothing is waited for or saved, so an ordinary run loses no time here.
    if (folder.isEmpty()) return;
    // Lets pending layout and paint events run, so that the picture shows the current state.
    QTest::qWait(20);
    dialog->grab().save(QString::fromUtf8(folder) + u'/' + QString::fromLatin1(name) +
                        QStringLiteral(".png"));
  }

  // Declared first, so it is in place before the other members are made and goes after them; the
  // texts expected below are Portuguese.
  order_documents_test::Portuguese portuguese;
  zunaro::AppScope scope;
  testing_support::TempDir dir;
  testing_support::FakeFeedback feedback;
  std::unique_ptr<zunaro::PreferencesStore> store;
  qint64 clockMs{};
  std::unique_ptr<zunaro::AutoPrintProvider> provider;
  std::unique_ptr<zunaro::AutoPrintModalWidget> dialog;
};

TEST_F(AutoPrintDialogFixture, AutoPrintDialogWithoutPrintersTheDropdownIsOffAndAddingWarns) {
  auto& sheet = open({});
  EXPECT_FALSE(sheet.printerDropdown()->isEnabled());
  // A tap on the box that is off opens no list.
  QWidget* closed = sheet.printerDropdown()->field()->box();
  QTest::mouseClick(closed, Qt::LeftButton, {}, closed->rect().center());
  EXPECT_EQ(sheet.printerDropdown()->dialog(), nullptr);
  EXPECT_EQ(sheet.printerDropdown()->placeholderText(),
            QStringLiteral("Nenhuma impressora cadastrada. Configure uma impressora nas "
                           "configurações do aplicativo"));
  // Checked first because the next statement dereferences the label.
  ASSERT_NE(shownEmptyText(), nullptr);
  EXPECT_EQ(shownEmptyText()->text(),
            QStringLiteral("Nenhuma regra cadastrada. Adicione uma para começar."));
  shot("auto_print_empty");
  press(sheet.addButton());
  // The add button still answers with no printer to choose: it gives exactly one warning, and the
  // check on the rules below shows that nothing was added.
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts[0].message, QStringLiteral("Selecione a impressora"));
  EXPECT_EQ(feedback.toasts[0].options.type, ToastOverlayTypeEnum::warn);
  EXPECT_TRUE(provider->rules().isEmpty());
}

TEST_F(AutoPrintDialogFixture, AutoPrintDialogAddsWithTheChoicesThenResetsTheForm) {
  auto& sheet = open({printer("network", "EPSON TM-T20", "Cozinha"), printer("bluetooth", "MPT-II"),
                      printer("local", "HP_Laser", "")});
  zunaro::KitChoiceDropdown* printers = sheet.printerDropdown();
  EXPECT_TRUE(printers->isEnabled());
  EXPECT_EQ(printers->placeholderText(), QStringLiteral("Selecione a impressora"));
  // No printer is preselected, even when there are some; the user has to choose one before adding.
  EXPECT_EQ(printers->currentIndex(), -1);
  QStringList offered;
  for (int i = 0; i < printers->count(); ++i) offered << printers->itemText(i);
  EXPECT_EQ(offered, (QStringList{"Cozinha", "MPT-II", "HP_Laser"}));
  // The four lists, in their order, with the form's first choices.
  const auto entries = [](zunaro::KitChoiceDropdown* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  };
  EXPECT_EQ(entries(sheet.layoutDropdown()), (QStringList{"Cozinha", "Recibo"}));
  EXPECT_EQ(entries(sheet.orderFilterDropdown()),
            (QStringList{"Mesas", "Delivery / Retirada", "Venda rápida", "Todos os pedidos"}));
  EXPECT_EQ(entries(sheet.originDropdown()),
            (QStringList{"Sistema", "Cardápio digital", "Todas as origens"}));
  EXPECT_EQ(entries(sheet.itemsDropdown()),
            (QStringList{"Imprimir todos os itens", "Imprimir somente os novos itens"}));
  // Reads all five dropdowns as they stand at the call, so the same lambda can compare the form
  // before and after a rule is added.
  const auto form = [&] {
    return QStringList{printers->currentText(), sheet.layoutDropdown()->currentText(),
                       sheet.orderFilterDropdown()->currentText(),
                       sheet.originDropdown()->currentText(), sheet.itemsDropdown()->currentText()};
  };
  // The first text is empty because no printer is chosen. "Cozinha" here is the kitchen layout,
  // not the printer of the same name.
  const QStringList fresh{"", "Cozinha", "Todos os pedidos", "Todas as origens",
                          "Imprimir todos os itens"};
  EXPECT_EQ(form(), fresh);

  pick(printers, QStringLiteral("Cozinha"));
  pick(sheet.layoutDropdown(), QStringLiteral("Recibo"));
  pick(sheet.orderFilterDropdown(), QStringLiteral("Delivery / Retirada"));
  pick(sheet.originDropdown(), QStringLiteral("Cardápio digital"));
  pick(sheet.itemsDropdown(), QStringLiteral("Imprimir somente os novos itens"));
  press(sheet.addButton());
  // The rule may reach the provider after the click has returned, so the test waits before it
  // reads rules()[0].
  ASSERT_TRUE(testing_support::waitUntil([&] { return provider->rules().size() == 1; }));
  const zunaro::AutoPrintRule rule = provider->rules()[0];
  // The rule keeps the printer's own name, although the user picked it as "Cozinha".
  EXPECT_EQ(rule.printer.printerName, QStringLiteral("EPSON TM-T20"));
  EXPECT_EQ(rule.layout, AutoPrintLayoutEnum::receipt);
  EXPECT_EQ(rule.orderFilter, AutoPrintOrderFilterEnum::deliveryWithdrawal);
  EXPECT_EQ(rule.originFilter, AutoPrintOriginFilterEnum::onlineMenu);
  EXPECT_EQ(rule.itemsScope, AutoPrintItemsScopeEnum::onlyNew);
  // Adding clears the printer as well, which is why HP_Laser is picked again before each of the
  // next two presses.
  EXPECT_EQ(form(), fresh);
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Regra adicionada"));

  // The same printer with the fresh choices, twice: two more rules.
  pick(printers, QStringLiteral("HP_Laser"));
  press(sheet.addButton());
  pick(printers, QStringLiteral("HP_Laser"));
  press(sheet.addButton());
  // Waits on the tiles and not on the provider, since the following checks read the sheet. One
  // rule from before plus two makes three; equal rules are not merged.
  ASSERT_TRUE(testing_support::waitUntil([&] { return sheet.ruleTiles().size() == 3; }));
  EXPECT_EQ(tileTexts("rulePrinter"), (QStringList{"Cozinha", "HP_Laser", "HP_Laser"}));
  // The parts come in the order layout, orders, origin, items.
  EXPECT_EQ(tileTexts("ruleDetails"),
            (QStringList{"Recibo • Delivery / Retirada • Cardápio digital • Imprimir somente os "
                         "novos itens",
                         "Cozinha • Todos os pedidos • Todas as origens • Imprimir todos os itens",
                         "Cozinha • Todos os pedidos • Todas as origens • Imprimir todos os "
                         "itens"}));
  QStringList icons;
  for (QWidget* tile : sheet.ruleTiles()) {
    icons << tile->findChild<QLabel*>(QStringLiteral("ruleIcon"))->property("iconName").toString();
  }
  // The icon follows the layout: "receipt" for the first rule, "restaurant" for the two kitchen
  // rules.
  EXPECT_EQ(icons, (QStringList{"receipt", "restaurant", "restaurant"}));
  EXPECT_EQ(shownEmptyText(), nullptr);
  shot("auto_print_rules");
  // Stored at once.
  EXPECT_TRUE(store->getString(QStringLiteral("autoPrintRules"))
                  .value_or(QString())
                  .contains(QStringLiteral("\"deliveryWithdrawal\"")));
}

TEST_F(AutoPrintDialogFixture, AutoPrintDialogDeletesWithoutAQuestionAndFollowsTheProvider) {
  // drive() runs the task to its end, so both rules exist before the dialog is opened.
  testing_support::drive(provider->addRule(
      printer("network", "Caixa"), AutoPrintLayoutEnum::kitchen, AutoPrintOrderFilterEnum::table,
      AutoPrintOriginFilterEnum::system, AutoPrintItemsScopeEnum::all));
  testing_support::drive(
      provider->addRule(printer("local", "Balcao", "Balcão"), AutoPrintLayoutEnum::receipt,
                        AutoPrintOrderFilterEnum::quickSale, AutoPrintOriginFilterEnum::all,
                        AutoPrintItemsScopeEnum::all));
  // Opened with no printers, yet both rules show their names: a tile takes them from the printer
  // kept in its rule, not from the list offered in the dropdown.
  auto& sheet = open({});
  ASSERT_EQ(sheet.ruleTiles().size(), 2);
  EXPECT_EQ(tileTexts("rulePrinter"), (QStringList{"Caixa", "Balcão"}));

  press(sheet.ruleTiles()[0]->findChild<QToolButton*>(QStringLiteral("deleteRule")));
  // Tiles are fetched anew after each deletion, because the earlier list may hold widgets that are
  // gone.
  ASSERT_TRUE(testing_support::waitUntil([&] { return sheet.ruleTiles().size() == 1; }));
  // No alert was raised, so the rule went at the first press without a confirmation.
  EXPECT_TRUE(feedback.alerts.empty());
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Regra removida"));
  ASSERT_EQ(provider->rules().size(), 1);
  EXPECT_EQ(provider->rules()[0].printer.printerName, QStringLiteral("Balcao"));
  EXPECT_EQ(tileTexts("rulePrinter"), QStringList{"Balcão"});

  // A rule added elsewhere shows at once; the last one deleted leaves the
  // empty text.
  testing_support::drive(provider->addRule(
      printer("bluetooth", "MPT-II"), AutoPrintLayoutEnum::kitchen, AutoPrintOrderFilterEnum::all,
      AutoPrintOriginFilterEnum::all, AutoPrintItemsScopeEnum::all));
  // Read without waiting: once addRule() has finished, the open sheet must already show the new
  // tile.
  EXPECT_EQ(tileTexts("rulePrinter"), (QStringList{"Balcão", "MPT-II"}));
  // Deletes the first tile each time and waits before the next press: with left at 2 one tile must
  // remain, with left at 1 none.
  for (int left = 2; left > 0; --left) {
    press(sheet.ruleTiles()[0]->findChild<QToolButton*>(QStringLiteral("deleteRule")));
    ASSERT_TRUE(testing_support::waitUntil([&] { return sheet.ruleTiles().size() == left - 1; }));
  }
  EXPECT_TRUE(provider->rules().isEmpty());
  ASSERT_TRUE(testing_support::waitUntil([&] { return shownEmptyText() != nullptr; }));
  // Deleting the last rule stores an empty array; the key stays present.
  EXPECT_EQ(store->getString(QStringLiteral("autoPrintRules")), QStringLiteral("[]"));

  // Closed: the provider's changes no longer reach it.
  dialog.reset();
  // The provider outlives the dialog here, so this change must be handled without touching the
  // destroyed widget.
  testing_support::drive(provider->addRule(
      printer("network", "Caixa"), AutoPrintLayoutEnum::kitchen, AutoPrintOrderFilterEnum::all,
      AutoPrintOriginFilterEnum::all, AutoPrintItemsScopeEnum::all));
  EXPECT_EQ(provider->rules().size(), 1);
}

}  // namespace
}  // namespace auto_print_dialog_test
