// The controls page: the switches from one table, sequential against
// random numbering, stock control, the four text settings as typed, and the
// sequential number dialog with its refusals.
#include <gtest/gtest.h>

#include "settings_fixture.h"
#include "translations/localization_scope.h"
#include "provider/settings_sequential_widget_provider.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_text.h"
#include "widgets/settings/settings_controlls_widget.h"
#include "widgets/settings/settings_sequential_widget.h"

namespace settings_test {
namespace {

using zunaro::Configuration;
using zunaro::SettingsControllsWidget;

// Each test starts signed in, with the settings screen open and the page taken from it. The tests
// tap switches or type on the page, then compare three places: the holder's configuration, what
// the page shows and, for the sequential number, what the server has.
class SettingsControlsTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here
    // before the members it prepares are used.
    if (HasFatalFailure()) return;
    QJsonObject configuration = serverConfiguration();
    configuration.insert("sequential_order_number", 42);
    configuration.insert("currency_symbol", "R$");
    // The values go to the server before sign-in and before the screen opens, so the page starts
    // from them; the tests below count on 42.
    setServerConfiguration(configuration);
    signIn();
    ASSERT_TRUE(auth->isSignedIn());
    ASSERT_NE(open(), nullptr);
    page = screen->controlsWidget();
  }
  // The key is a pointer to a Configuration member, so the same value finds the switch and reads
  // the stored setting, and the two cannot be mismatched.
  zunaro::SwitchApp* toggle(bool Configuration::*key) { return page->switchFor(key); }
  // Collects the warning toasts in the order they came and leaves out the other types, so the
  // tests can count refusals.
  QStringList warnings() const {
    QStringList texts;
    for (const auto& t : feedback->toasts) {
      if (t.options.type == zunaro::ToastOverlayTypeEnum::warn) texts << t.message;
    }
    return texts;
  }
  zunaro::SettingsSequentialWidget* openSequential() {
    QWidget* link = page->sequentialLink();
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    auto* dialog = topDialog<zunaro::KitDialog>();
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. The result may therefore be null and callers must check it.
    EXPECT_NE(dialog, nullptr);
    return dialog ? dialog->findChild<zunaro::SettingsSequentialWidget*>() : nullptr;
  }

  SettingsControllsWidget* page{};
};

TEST_F(SettingsControlsTest, EverySwitchOfTheTableWritesItsOwnKey) {
  // Walks the page's own table, so a row added there is tested without a change here.
  for (const SettingsControllsWidget::Row& row : SettingsControllsWidget::rows()) {
    SCOPED_TRACE(row.label);
    // Numbering and stock have rules of their own, below.
    if (row.key == &Configuration::useSequentialOrder || row.key == &Configuration::useRandomOrder)
      continue;
    // A copy taken before the first tap; both taps are compared with it, the first for the
    // opposite value and the second for the return to it.
    const Configuration before = holder().configuration();
    tap(toggle(row.key));
    EXPECT_EQ(holder().configuration().*(row.key), !(before.*(row.key)));
    // The switch must show what was stored, not merely that it was tapped.
    EXPECT_EQ(toggle(row.key)->options().value, holder().configuration().*(row.key));
    EXPECT_TRUE(holder().isDirty());
    tap(toggle(row.key));
    EXPECT_EQ(holder().configuration().*(row.key), before.*(row.key));
  }
}

TEST_F(SettingsControlsTest, SequentialAndRandomNumberingExcludeEachOther) {
  tap(toggle(&Configuration::useRandomOrder));
  ASSERT_TRUE(holder().configuration().useRandomOrder);
  // Random numbering is on, so this tap is refused: the setting stays off, the switch goes back to
  // off and a warning names what to turn off first.
  tap(toggle(&Configuration::useSequentialOrder));
  EXPECT_FALSE(holder().configuration().useSequentialOrder);
  EXPECT_FALSE(toggle(&Configuration::useSequentialOrder)->options().value);
  EXPECT_EQ(warnings(),
            QStringList{zunaro::Translations::tr("aviso_desabilite_descricao_randomica")});
  EXPECT_FALSE(page->sequentialRow()->isVisible());

  // With random numbering off the same tap is accepted, and the row with the number appears.
  tap(toggle(&Configuration::useRandomOrder));
  tap(toggle(&Configuration::useSequentialOrder));
  EXPECT_TRUE(holder().configuration().useSequentialOrder);
  EXPECT_TRUE(page->sequentialRow()->isVisible());
  // The number is padded with zeros to five digits, 42 to 00042.
  EXPECT_EQ(page->sequentialLink()->fullText(), QStringLiteral("00042"));

  // The rule holds the other way round as well: while sequential numbering is on, random numbering
  // is refused, with a second and different warning.
  tap(toggle(&Configuration::useRandomOrder));
  EXPECT_FALSE(holder().configuration().useRandomOrder);
  EXPECT_EQ(warnings().size(), 2);
  EXPECT_EQ(warnings().last(), zunaro::Translations::tr("aviso_desabilite_descricao_automatica"));
}

TEST_F(SettingsControlsTest, StockOffTakesTheMenusStockAlongAndOnLeavesItOff) {
  holder().configuration().useStock = true;
  holder().configuration().showStockOnMenu = true;
  // The two settings were written straight into the configuration, so the listeners are told
  // before the switch is tapped.
  holder().notify();
  tap(toggle(&Configuration::useStock));
  EXPECT_FALSE(holder().configuration().useStock);
  EXPECT_FALSE(holder().configuration().showStockOnMenu);
  tap(toggle(&Configuration::useStock));
  EXPECT_TRUE(holder().configuration().useStock);
  // The link works one way: turning stock off clears the menu's stock, and turning it on again
  // does not bring the old value back.
  EXPECT_FALSE(holder().configuration().showStockOnMenu);
}

// The field is read back as typed, so it keeps a point and at least one
// decimal whatever the interface language.
TEST_F(SettingsControlsTest, TheServicePercentageKeepsItsPointInEveryLanguage) {
  // Portuguese and Spanish commonly write a decimal comma, so a number formatted by the locale
  // would show 12,5 here. Whole numbers get one decimal: 10 shows as 10.0 and 0 as 0.0.
  const struct {
    zunaro::AppLocale locale;
    double percentage;
    const char* shown;
  } cases[] = {
      {{QStringLiteral("pt"), QStringLiteral("BR")}, 10, "10.0"},
      {{QStringLiteral("pt"), QStringLiteral("BR")}, 12.5, "12.5"},
      {{QStringLiteral("en"), QString()}, 10, "10.0"},
      {{QStringLiteral("es"), QString()}, 12.5, "12.5"},
      {{QStringLiteral("es"), QString()}, 0, "0.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    zunaro::LocalizationScope language;
    language.setLocale(c.locale);
    language.setContextProbe([] { return true; });
    holder().configuration().servicePercentage = c.percentage;
    holder().updateData();
    EXPECT_EQ(page->servicePercentageField()->lineEdit()->text(), QString::fromUtf8(c.shown));
  }
}

// One row of typing: the getter that finds the field on the page, the text typed, the text the
// field should then show, and a check of what was stored.
struct FieldCase {
  const char* name;
  zunaro::InputApp* (SettingsControllsWidget::*field)() const;
  QString typed;
  QString shown;
  // A function rather than an expected value, since the settings differ in type: numbers, a text,
  // and a description that can be absent.
  std::function<bool(const Configuration&)> stored;
};

TEST_F(SettingsControlsTest, TheTextSettingsAreReadAsTyped) {
  // Taken from the currency mask and not written out, so the case does not depend on how an amount
  // is laid out.
  const QString money15 = zunaro::CurrencyInputMask::formatDouble(15);
  const FieldCase cases[] = {
      {"a comma becomes a point", &SettingsControllsWidget::servicePercentageField,
       QStringLiteral("12,5"), QStringLiteral("12.5"),
       [](const Configuration& c) { return c.servicePercentage == 12.5; }},
      {"a third decimal is refused", &SettingsControllsWidget::servicePercentageField,
       QStringLiteral("12,555"), QStringLiteral("12.55"),
       [](const Configuration& c) { return c.servicePercentage == 12.55; }},
      {"a letter is refused with what is typed after it, so 1a0.5 never becomes 10.5",
       &SettingsControllsWidget::servicePercentageField, QStringLiteral("1a0.5"),
       QStringLiteral("1"), [](const Configuration& c) { return c.servicePercentage == 1; }},
      {"a second separator is refused", &SettingsControllsWidget::servicePercentageField,
       QStringLiteral("10.5.2"), QStringLiteral("10.5"),
       [](const Configuration& c) { return c.servicePercentage == 10.5; }},
      {"a cleared percentage is 0", &SettingsControllsWidget::servicePercentageField, QString(),
       QString(), [](const Configuration& c) { return c.servicePercentage == 0; }},
      {"a 22nd character is refused", &SettingsControllsWidget::serviceDescriptionField,
       QStringLiteral("Taxa de servico gorjeta"), QStringLiteral("Taxa de servico gorje"),
       [](const Configuration& c) {
         // The typed text has 23 characters and the first 21 are kept, both in the field and in
         // the configuration.
         return c.servicePercentageDescription == QStringLiteral("Taxa de servico gorje");
       }},
      {"a cleared description is null", &SettingsControllsWidget::serviceDescriptionField,
       QString(), QString(),
       [](const Configuration& c) { return !c.servicePercentageDescription.has_value(); }},
      {"a 6th symbol character is refused", &SettingsControllsWidget::currencySymbolField,
       QStringLiteral("US$$$$"), QStringLiteral("US$$$"),
       [](const Configuration& c) { return c.currencySymbol == QStringLiteral("US$$$"); }},
      {"a cleared symbol is empty", &SettingsControllsWidget::currencySymbolField, QString(),
       QString(), [](const Configuration& c) { return c.currencySymbol == QString(); }},
      {"digits are cents", &SettingsControllsWidget::couvertField, QStringLiteral("1500"), money15,
       [](const Configuration& c) { return c.couvertValue == 15; }},
  };
  // The cases run in order on one page without a reset. Each cleared case follows one that typed
  // into the same field, so there is something to clear; keep that order when adding rows.
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::InputApp* field = (page->*(c.field))();
    retype(field, c.typed);
    EXPECT_EQ(field->lineEdit()->text(), c.shown);
    // The stored value is checked apart from the shown text because they can differ: a cleared
    // percentage shows nothing and is stored as 0, and 1500 is stored as 15.
    EXPECT_TRUE(c.stored(holder().configuration()));
  }
}

TEST_F(SettingsControlsTest, TheSequentialDialogRefusesAnythingButAWholeNumber) {
  // The link to the dialog sits in the row that appears with sequential numbering, so the switch
  // has to be on first.
  tap(toggle(&Configuration::useSequentialOrder));
  ASSERT_EQ(page->sequentialLink()->fullText(), QStringLiteral("00042"));
  zunaro::SettingsSequentialWidget* dialog = openSequential();
  ASSERT_NE(dialog, nullptr);
  // The dialog offers the plain number for editing, without the zeros the link shows.
  EXPECT_EQ(dialog->numberField()->lineEdit()->text(), QStringLiteral("42"));

  struct Refusal {
    const char* typed;
    // True when the refusal is shown as an error on the field; false when it comes as a single
    // toast and the field has no error.
    bool fieldError;
  };
  // Text with no number in it and an empty field get the field error. A fraction, an exponent and
  // a number of twenty digits, beyond the 64-bit limit of about 9.2 * 10^18, get the toast.
  for (const Refusal& r : {Refusal{"abc", true}, Refusal{"", true}, Refusal{"7.5", false},
                           Refusal{"1e3", false}, Refusal{"99999999999999999999", false}}) {
    SCOPED_TRACE(r.typed);
    // Emptied each round, so the count below belongs to this entry alone.
    feedback->toasts.clear();
    retype(dialog->numberField(), QString::fromLatin1(r.typed));
    QTest::mouseClick(dialog->buttons()->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->numberField()->options().error,
              r.fieldError ? QStringLiteral("Informe um número válido") : QString());
    EXPECT_EQ(feedback->toasts.size(), r.fieldError ? 0u : 1u);
    // A refusal leaves the dialog open and the number at 42, which is why the next entry can be
    // typed into the same dialog.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(holder().configuration().sequentialOrderNumber, 42);
  }

  retype(dialog->numberField(), QStringLiteral("7"));
  QTest::mouseClick(dialog->buttons()->confirmButton(), Qt::LeftButton);
  // Waits until the dialog has gone, since the page is read next and another dialog is opened
  // later.
  ASSERT_TRUE(waitUntil([this] { return screen->openDialogs().isEmpty(); }));
  EXPECT_EQ(page->sequentialLink()->fullText(), QStringLiteral("00007"));
  // Confirming changes the number on the screen only; the server keeps 42 until the settings are
  // saved, and the request then carries 7.
  EXPECT_EQ(serverConfiguration().value("sequential_order_number").toInt(), 42);
  save();
  EXPECT_EQ(lastPut().value("sequential_order_number").toInt(), 7);

  // Cancel changes nothing.
  dialog = openSequential();
  // A new dialog, looked up afresh; the pointer to the closed one must not be used again.
  ASSERT_NE(dialog, nullptr);
  retype(dialog->numberField(), QStringLiteral("900"));
  QTest::mouseClick(dialog->buttons()->cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return screen->openDialogs().isEmpty(); }));
  // The number confirmed earlier stays, neither the cancelled 900 nor the 42 the test began with.
  EXPECT_EQ(holder().configuration().sequentialOrderNumber, 7);
}

TEST(SettingsSequentialHolder, BlanksAndALineBreakAroundANumberAreRead) {
  Configuration configuration;
  configuration.sequentialOrderNumber = 123456;
  std::vector<qint64> saved;
  // Drives the dialog's holder without a screen. The callback keeps a reference to the list, so
  // the list is declared first and outlives the holder.
  zunaro::SettingsSequentialWidgetProvider holder(configuration,
                                                  [&saved](qint64 n) { saved.push_back(n); });
  EXPECT_EQ(holder.controller().text(), QStringLiteral("123456"));
  EXPECT_EQ(zunaro::SettingsScreenProvider::sequentialText(123456), QStringLiteral("123456"));
  // Five digits is a minimum width, not a limit: 0 is filled up to 00000, while 123456 is shown
  // whole.
  EXPECT_EQ(zunaro::SettingsScreenProvider::sequentialText(0), QStringLiteral("00000"));
  // The blank in front and the line break behind are dropped, and 12 is saved.
  holder.controller().setText(QStringLiteral(" 12\n"));
  holder.save();
  // A minus sign is accepted: the refusals above are for text that is not a whole number, and -3
  // is one.
  holder.controller().setText(QStringLiteral("-3"));
  holder.save();
  EXPECT_EQ(saved, (std::vector<qint64>{12, -3}));
  EXPECT_FALSE(holder.error().has_value());
}

}  // namespace
}  // namespace settings_test
