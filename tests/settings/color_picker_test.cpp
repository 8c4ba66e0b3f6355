// The brand colour dialog as the company screens open it: what it accepts,
// what it refuses as too light, and how typing a colour moves the picker.
#include <QLabel>
#include <QLineEdit>

#include <optional>

#include "company_fixture.h"
#include "support/kit_pair.h"
#include "provider/color_picker_widget_provider.h"
#include "widgets/company/color_picker_area.h"
#include "widgets/company/color_picker_widget.h"
#include "widgets/kit/button_app.h"

namespace company_test {
namespace {

// Fixture for one colour dialog at a time. A test tells how the dialog ended from two members: the
// task in opened becomes ready once it closes, and chosen holds a value only if a colour was
// handed back.
class ColorPickerTest : public CompanyFixture {
 protected:
  // Opens the dialog on `colour`; what it hands back lands in `chosen`.
  zunaro::ColorPickerWidget* open(QRgb colour) {
    // Emptied first, so a colour picked in an earlier round can't pass for this round's answer.
    chosen.reset();
    // The task is kept in the fixture because the tests poll it with isReady() to learn that the
    // dialog has closed.
    opened.emplace(zunaro::openColorPicker(
        &window, QStringLiteral("Cor primária"), [this](const QColor& c) { chosen = c.rgba(); },
        QColor::fromRgba(colour), scope.find<zunaro::Feedback>()));
    // Gives null when no dialog shows up in time, so every caller asserts on the result before
    // using it.
    if (!waitUntil([this] { return shownDialog<zunaro::ColorPickerWidget>() != nullptr; })) {
      return nullptr;
    }
    return shownDialog<zunaro::ColorPickerWidget>();
  }
  // Clears the field and enters the text as key presses, so the picker also meets each unfinished
  // text on the way, as it does with a user.
  static void typeHex(zunaro::ColorPickerWidget* dialog, const QString& text) {
    QLineEdit* hex = dialog->picker()->hexField();
    hex->setFocus();
    hex->selectAll();
    QTest::keyClick(hex, Qt::Key_Backspace);
    QTest::keyClicks(hex, text);
  }

  std::optional<QCoro::Task<void>> opened;
  std::optional<QRgb> chosen;
};

// Lightness is (largest + smallest channel) / 510. For 66FFFF that is (255 + 102) / 510 = 0.7,
// which passes, while grey 181 gives 362 / 510 = 0.71 and is refused.
TEST_F(ColorPickerTest, SelectAcceptsUpToLightnessSevenTenthsAndRefusesLighter) {
  const struct {
    const char* name;
    // Null leaves the opening colour untouched, so that row tests select with nothing typed.
    const char* typed;
    bool accepted;
  } rows[] = {
      {"the opening colour FFFF6666, lightness 0.7 exactly", nullptr, true},
      {"light cyan 66FFFF, lightness 0.7 exactly", "#66FFFF", true},
      {"grey 181, lightness 0.71", "B5B5B5", false},
      {"white, lightness 1", "ffffff", false},
      {"the brand blue", "1E487B", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // (255 + 102) / 510: on the limit.
    zunaro::ColorPickerWidget* dialog = open(0xFFFF6666);
    ASSERT_NE(dialog, nullptr);
    if (row.typed != nullptr) typeHex(dialog, QString::fromLatin1(row.typed));
    // Read before the click, to compare with the colour handed back or, after a refusal, with the
    // colour still in the dialog.
    const QRgb shown = dialog->provider().currentColor().rgba();
    QTest::mouseClick(dialog->selectButton(), Qt::LeftButton);
    if (row.accepted) {
      ASSERT_TRUE(waitUntil([this] { return opened->isReady(); }));
      ASSERT_TRUE(chosen.has_value());
      EXPECT_EQ(*chosen, shown);
    } else {
      EXPECT_EQ(toastText(), QStringLiteral("A cor não pode ser muito clara para não interferir "
                                            "na usabilidade do aplicativo. Selecione uma cor mais "
                                            "escura."));
      EXPECT_FALSE(chosen.has_value());
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(dialog->provider().currentColor().rgba(), shown);
      // A refusal keeps the dialog open, so the row closes it itself before the next one opens
      // another.
      QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
      ASSERT_TRUE(waitUntil([this] { return opened->isReady(); }));
    }
    // The overlay is shared by all rows; a toast left standing could be read as the next row's
    // refusal.
    zunaro::ToastOverlay::instance().removeAllOverlays();
  }
}

// A different colour is typed before cancelling, which shows that an edit made in the dialog is
// dropped and not handed back.
TEST_F(ColorPickerTest, CancelLeavesTheColourAsItWas) {
  zunaro::ColorPickerWidget* dialog = open(0xFF003453);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->picker()->hexField()->text(), QStringLiteral("#003453"));
  EXPECT_FALSE(dialog->barrierDismissible());
  EXPECT_LE(dialog->card()->maximumWidth(), zunaro::ColorPickerWidget::kMaxWidth);
  EXPECT_EQ(dialog->picker()->square()->width(), 300);
  shot(dialog, QStringLiteral("color_picker"));
  EXPECT_TRUE(testing_support::isKitPair(dialog->cancelButton(), dialog->selectButton()));
  typeHex(dialog, QStringLiteral("229E74"));
  QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return opened->isReady(); }));
  EXPECT_FALSE(chosen.has_value());
}

// Each step starts from the colour the last one left: black, then red, then red kept through the
// bad texts, then a click.
TEST_F(ColorPickerTest, ATypedHexMovesTheSquareAndBadTextChangesNothing) {
  zunaro::ColorPickerWidget* dialog = open(0xFF000000);
  ASSERT_NE(dialog, nullptr);
  zunaro::ColorPickerArea* picker = dialog->picker();
  // Black sits at the bottom left.
  EXPECT_NEAR(picker->square()->markerPosition().y(), 299, 0.5);
  // Pure red: full saturation and value, the top right corner.
  typeHex(dialog, QStringLiteral("#ff0000"));
  EXPECT_EQ(dialog->provider().currentColor().rgba(), 0xFFFF0000u);
  EXPECT_NEAR(picker->square()->markerPosition().x(), 299, 0.5);
  EXPECT_NEAR(picker->square()->markerPosition().y(), 0, 0.5);
  EXPECT_EQ(picker->rgbText()->text(), QStringLiteral("RGB  255, 0, 0"));
  EXPECT_EQ(picker->hslText()->text(), QStringLiteral("HSL  0°, 100%, 50%"));
  // Texts that are no six-digit colour leave it where it is.
  for (const char* bad : {"#abc", "12345G", "0x1E487B"}) {
    SCOPED_TRACE(bad);
    typeHex(dialog, QString::fromLatin1(bad));
    EXPECT_EQ(dialog->provider().currentColor().rgba(), 0xFFFF0000u);
    EXPECT_EQ(picker->hexField()->text(), QString::fromLatin1(bad));
  }
  // A press in the square's middle: half saturation, half value, opaque.
  QTest::mouseClick(picker->square(), Qt::LeftButton, {}, QPoint(150, 150));
  const QColor picked = dialog->provider().currentColor();
  EXPECT_EQ(picked.alpha(), 255);
  EXPECT_NEAR(picked.hsvSaturationF(), 0.5, 0.01);
  EXPECT_NEAR(picked.valueF(), 0.5, 0.01);
  // Alpha is masked off and the digits are padded on the left: 0x000A0B would print as A0B and
  // must show as #000A0B.
  EXPECT_EQ(picker->hexField()->text(),
            u'#' + QString::number(picked.rgb() & 0xFFFFFF, 16).toUpper().rightJustified(6, u'0'));
  QTest::mouseClick(dialog->selectButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return opened->isReady(); }));
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, picked.rgba());
}

}  // namespace
}  // namespace company_test
