// The flavour form's two modes (made by hand, linked to a product) as the
// kit's chips, driven as a user would: a click or Tab and Space switch the
// mode and the section shown; the chosen chip's mark is in the brand's colour
// and follows its change; the labels are whole at the widths the form gets
// on 800, 1100 and 1366 px windows, where the form is pictured.
#include "flavor_support.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

#include "kit/kit2_fixture.h"
#include "support/cut_texts.h"
#include "translations/localization_scope.h"
#include "support/pixel_colours.h"
#include "support/test_support.h"
#include "widgets/kit/kit_radio.h"
#include "widgets/products/product_variation_register_widget.h"

namespace flavor_form_modes_test {
namespace {

using products_test::FlavorFixture;
using products_test::parsed;

using zunaro::HalfAndHalfValuation;
using zunaro::KitRadio;
using zunaro::Product;
using zunaro::ProductFlavor;
using zunaro::ProductVariationRegisterWidgetProvider;

constexpr QRgb kNavy = 0xFF1E487B;
constexpr QRgb kPurple = 0xFF6A1B9A;

using testing_support::nearColour;

QColor markCentre(KitRadio* radio) {
  return testing_support::paintedAt(radio, radio->markRect().center());
}

Product pizza() {
  Product made;
  made.id = 107;
  made.name = QStringLiteral("Pizza Meio a Meio");
  made.halfAndHalfProduct = true;
  made.halfAndHalfProductValuation = HalfAndHalfValuation::greatest;
  made.companyId = 1;
  return made;
}

class FlavorFormModes : public FlavorFixture {
 protected:
  void SetUp() override {
    FlavorFixture::SetUp();
    kit.signIn(QStringLiteral("Maria Silva"), QStringLiteral("Cantina da Praça"),
               QStringLiteral("FF1E487B"));
  }
  void TearDown() override {
    window.reset();
    FlavorFixture::TearDown();
  }

  // The form on a window of this width, as wide as its sheet's panel there.
  zunaro::ProductVariationRegisterWidget& open(int windowWidth,
                                               std::optional<ProductFlavor> flavor = std::nullopt) {
    window = std::make_unique<QWidget>();
    window->resize(windowWidth, 700);
    holder = new ProductVariationRegisterWidgetProvider(
        formDeps(), std::move(flavor), [](const std::optional<ProductFlavor>&) {}, pizza());
    form = new zunaro::ProductVariationRegisterWidget(holder, &feedback, window.get());
    // The sheet's panel, less its padding.
    form->setGeometry(0, 0, std::min(640, windowWidth) - 40, 660);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return *form;
  }

  // Which chip shows chosen: "manual", "linked", "" or "both".
  QString shownMode() const {
    const bool manual = form->manualOption()->isChecked();
    const bool linked = form->linkedOption()->isChecked();
    if (manual && linked) return QStringLiteral("both");
    return manual ? QStringLiteral("manual") : linked ? QStringLiteral("linked") : QString();
  }

  // The holder's mode, the chip shown chosen and the section shown agree.
  void expectMode(bool linked) const {
    EXPECT_EQ(holder->linkedMode(), linked);
    EXPECT_EQ(shownMode(), linked ? QStringLiteral("linked") : QStringLiteral("manual"));
    EXPECT_EQ(form->linkedSection()->isVisible(), linked);
    EXPECT_EQ(form->manualFields()->isVisible(), !linked);
  }

  static QWidget* focused() { return QApplication::focusWidget(); }

  kit2::KitScope kit;
  std::unique_ptr<QWidget> window;
  ProductVariationRegisterWidgetProvider* holder{};
  zunaro::ProductVariationRegisterWidget* form{};
};

TEST_F(FlavorFormModes, TheModesAreTheKitsChipsAndNoNativeRadioIsLeft) {
  struct Case {
    const char* name;
    std::optional<ProductFlavor> flavor;
    bool linked;
  };
  const std::vector<Case> cases = {
      {"a new flavour starts made by hand", std::nullopt, false},
      {"an edited linked flavour starts linked",
       ProductFlavor::fromMap(
           parsed(R"({"id":3,"name":"Portuguesa","value":48,"linked_product_id":5,)"
                  R"("active_on_menu":true,"product_id":107})")),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(1100, c.flavor);
    EXPECT_TRUE(form->findChildren<QRadioButton*>().isEmpty());
    EXPECT_EQ(form->manualOption()->look(), KitRadio::Look::chip);
    EXPECT_EQ(form->linkedOption()->look(), KitRadio::Look::chip);
    EXPECT_EQ(form->manualOption()->text(), QStringLiteral("Criar sabor manual"));
    EXPECT_EQ(form->linkedOption()->text(), QStringLiteral("Vincular a um produto existente"));
    expectMode(c.linked);
  }
}

TEST_F(FlavorFormModes, AClickSwitchesTheModeAndItsSection) {
  open(1100);
  QTest::mouseClick(form->linkedOption(), Qt::LeftButton, {},
                    form->linkedOption()->rect().center());
  expectMode(true);
  // Tapping the chosen chip again changes nothing.
  QTest::mouseClick(form->linkedOption(), Qt::LeftButton, {},
                    form->linkedOption()->rect().center());
  expectMode(true);
  QTest::mouseClick(form->manualOption(), Qt::LeftButton, {},
                    form->manualOption()->rect().center());
  expectMode(false);
}

// As native radios go: Tab enters the pair at the chosen chip, the arrows
// move the focus and the mode, Space chooses the chip with the focus.
TEST_F(FlavorFormModes, TabEntersThePairAndTheArrowsOrSpaceSwitchTheMode) {
  open(1100);
  // Round the window's Tab stops until the pair: it is one stop, the chosen
  // chip's.
  for (int presses = 0; presses < 40 && focused() != form->manualOption(); ++presses) {
    QTest::keyClick(focused() ? focused() : window.get(), Qt::Key_Tab);
    ASSERT_NE(focused(), form->linkedOption());
  }
  ASSERT_EQ(focused(), form->manualOption());
  EXPECT_TRUE(form->manualOption()->showsFocusRing());
  QTest::keyClick(focused(), Qt::Key_Right);
  ASSERT_EQ(focused(), form->linkedOption());
  expectMode(true);
  QTest::keyClick(focused(), Qt::Key_Left);
  ASSERT_EQ(focused(), form->manualOption());
  expectMode(false);
  // With the focus on the unchosen chip (a click moved the mode away),
  // Space chooses it.
  holder->setLinkedMode(true);
  ASSERT_EQ(focused(), form->manualOption());
  QTest::keyClick(focused(), Qt::Key_Space);
  expectMode(false);
}

TEST_F(FlavorFormModes, TheChosenChipsMarkIsInTheBrandColourAndFollowsItsChange) {
  open(1100);
  EXPECT_TRUE(nearColour(markCentre(form->manualOption()), QColor::fromRgba(kNavy)))
      << markCentre(form->manualOption()).name().toStdString();
  EXPECT_FALSE(nearColour(markCentre(form->linkedOption()), QColor::fromRgba(kNavy), 60));
  kit.signIn(QStringLiteral("Maria Silva"), QStringLiteral("Cantina da Praça"),
             QStringLiteral("FF6A1B9A"));
  EXPECT_TRUE(nearColour(markCentre(form->manualOption()), QColor::fromRgba(kPurple)))
      << markCentre(form->manualOption()).name().toStdString();
}

TEST_F(FlavorFormModes, TheChipsAreWholeAtTheThreeWindowWidthsInEachLanguage) {
  struct Language {
    const char* language;
    const char* country;
    const char* manual;  // the first chip's label
  };
  for (const Language language :
       {Language{"pt", "BR", "Criar sabor manual"}, Language{"es", "", "Crear sabor manual"},
        Language{"en", "", "Create flavor manually"}}) {
    kit.scope.get<zunaro::LocalizationScope>().setLocale(
        {QString::fromLatin1(language.language), QString::fromLatin1(language.country)});
    for (const int windowWidth : {800, 1100, 1366}) {
      SCOPED_TRACE(std::string(language.language) + " " + std::to_string(windowWidth));
      open(windowWidth);
      QCoreApplication::processEvents();
      EXPECT_EQ(form->manualOption()->text(), QString::fromUtf8(language.manual));
      for (KitRadio* chip : {form->manualOption(), form->linkedOption()}) {
        EXPECT_TRUE(testing_support::elidedTextsDrawnBy(chip).isEmpty())
            << chip->text().toStdString();
        EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->text().toStdString();
      }
      // Side by side on one line.
      EXPECT_EQ(form->manualOption()->y(), form->linkedOption()->y());
      const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
      if (out.isEmpty() || QLatin1String(language.language) != QLatin1String("pt")) continue;
      window->grab().save(
          QStringLiteral("%1/radios97_flavor_form_%2.png").arg(out).arg(windowWidth));
      holder->setLinkedMode(true);
      QCoreApplication::processEvents();
      // As tall as its sheet makes it: no more than it asks for.
      form->resize(form->width(), form->sizeHint().height());
      window->grab().save(
          QStringLiteral("%1/radios97_flavor_form_linked_%2.png").arg(out).arg(windowWidth));
    }
  }
}

}  // namespace
}  // namespace flavor_form_modes_test
