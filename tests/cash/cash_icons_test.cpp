// The till's cards show drawn icons of the kit's set: no label holds a
// character standing in for an icon, and every icon is drawn, not a box.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QDir>
#include <QLabel>
#include <QTabBar>

#include <functional>
#include <memory>

#include "cash_screen_fixture.h"
#include "cash_test_json.h"
#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_register_screen.h"
#include "pages/cash_register/cash_register_summary_card.h"
#include "pages/cash_register/closing_result_card.h"
#include "pages/cash_register/shift_info_card.h"
#include "provider/cash_register_screen_provider.h"
#include "support/glyph_icons.h"
#include "support/line_icon.h"
#include "translations/translations.h"

namespace cash_test {
namespace {

using zunaro::CashRegister;
using zunaro::CashRegisterSummary;

// The characters the cards once used as icons, the arrows among them.
bool holdsIconCharacter(const QString& text) {
  // The search goes by UTF-16 unit. The last three characters lie outside the basic plane and take
  // two units each, so another emoji that shares their first unit is reported as well. The string
  // is built once, on the first call.
  static const QString kOld = QStringLiteral("◍▭▣☰▦▢⇄↗↘↓↑◔◈↺◎▤✓≡⌧ⓘ✎👤🔓🔒");
  for (const QChar c : text) {
    if (kOld.contains(c)) return true;
  }
  return testing_support::holdsGlyphIcon(text);
}

// Both users and both notes are filled in, so every optional part of the shift card is present.
// The figures agree with each other: 97 counted less 100 expected is -3.
const char* const kShift = R"({
    "id": 3, "opened_at": "2025-02-03T11:00:00Z", "closed_at": "2025-02-03T20:30:00Z",
    "opening_amount": 150, "counted_amount": 97, "expected_amount": 100, "difference": -3,
    "opened_by": {"id": 1, "name": "Ana"}, "closed_by": {"id": 2, "name": "Bruno"},
    "opening_notes": "Troco conferido", "closing_notes": "Faltou moeda"})";

struct CardCase {
  const char* name;
  // A factory and not a ready widget: the table is built during static initialisation, before a
  // QApplication exists, and a QWidget cannot be made without one. It also gives each test a fresh
  // card.
  std::function<std::unique_ptr<QWidget>()> make;
  int icons;  // at least this many drawn icons
};

// The counts are minimums that follow the parts listed beside them. A card that loses an icon must
// have its number changed here.
const CardCase kCards[] = {
    {"ShiftInfo",
     [] {
       return std::make_unique<zunaro::ShiftInfoCard>(CashRegister::fromMap(parsed(kShift)), true);
     },
     // "Dados do turno", opened, closed, the fund, two notes, two users.
     8},
    {"ClosingResult",
     [] {
       return std::make_unique<zunaro::ClosingResultCard>(CashRegister::fromMap(parsed(kShift)));
     },
     // The verdict, counted, expected, the difference.
     4},
};

// Holds no state of its own; the cases come from `kCards` through the instantiation below.
class CashIcons : public ::testing::TestWithParam<CardCase> {};

TEST_P(CashIcons, LabelsHoldTextAndIconsAreLineDrawings) {
  const Portuguese l10n;
  std::unique_ptr<QWidget> card = GetParam().make();
  card->setAttribute(Qt::WA_DontShowOnScreen);
  card->resize(420, card->sizeHint().height());
  card->show();
  int icons = 0;
  // The search is recursive, so labels inside nested tiles are checked as well.
  for (const QLabel* label : card->findChildren<QLabel*>()) {
    EXPECT_FALSE(holdsIconCharacter(label->text())) << label->text().toStdString();
    // A property that was not set gives an invalid QVariant. Such a label is plain text, already
    // checked above, and does not count as an icon.
    if (!label->property("kitIcon").isValid()) continue;
    ++icons;
    const QString name = label->property("kitIcon").toString();
    const QPixmap picture = label->pixmap();
    // An assert and not an expectation: a null pixmap has no size, and the share below divides by
    // it.
    ASSERT_FALSE(picture.isNull()) << name.toStdString();
    // Drawn, and not a filled box: part of the square stays clear.
    const testing_support::IconShape shape = testing_support::iconShape(picture.toImage());
    // Painted pixels over all pixels of the picture. A 20 by 20 picture with 40 painted gives 0.1,
    // inside the limits of 0.05 and 0.6. Converting to double first avoids an integer division,
    // which would give 0.
    const double share = double(shape.painted) / double(picture.width() * picture.height());
    EXPECT_GT(share, 0.05) << name.toStdString() << ": nothing drawn";
    EXPECT_LT(share, 0.6) << name.toStdString() << ": a filled box";
  }
  // Extra icons are allowed; a missing one fails.
  EXPECT_GE(icons, GetParam().icons);
}

// The case names become part of the test names, where googletest accepts letters and digits, so a
// new name in the table must not contain blanks.
INSTANTIATE_TEST_SUITE_P(Cards, CashIcons, ::testing::ValuesIn(kCards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CashIconsTest, TheShiftDataTitleHasADrawnIconBeforeIt) {
  const Portuguese l10n;
  zunaro::ShiftInfoCard card(CashRegister::fromMap(parsed(kShift)), true);
  // The heading is found by its translated text, so it has to be looked up in the same language
  // the card was built in.
  const QString title = zunaro::Translations::tr(QStringLiteral("dados_do_turno"));
  const QLabel* heading = nullptr;
  for (const QLabel* label : card.findChildren<QLabel*>()) {
    // Goes on after a match, so with two equal labels the last one would be taken.
    if (label->text() == title) heading = label;
  }
  ASSERT_NE(heading, nullptr);
  // Relies on the card's structure: the first item of the layout that holds the heading must be a
  // horizontal row, with the icon as that row's first item. If the first item is a widget,
  // `layout()` gives null and the assert stops the test.
  auto* row = qobject_cast<QHBoxLayout*>(heading->parentWidget()->layout()->itemAt(0)->layout());
  ASSERT_NE(row, nullptr);
  auto* before = qobject_cast<QLabel*>(row->itemAt(0)->widget());
  ASSERT_NE(before, nullptr);
  // The label must hold a picture and no text, or a character could still be standing in for the
  // icon.
  EXPECT_TRUE(before->text().isEmpty());
  EXPECT_EQ(before->property("kitIcon").toString(), QStringLiteral("info"));
  EXPECT_FALSE(before->pixmap().isNull());
}

TEST(CashIconsTest, TheSummaryShowsNoIconCharacter) {
  const Portuguese l10n;
  // One case with optional sections filled in and one with nothing, since an empty card shows
  // texts of its own that a full one does not.
  const struct {
    const char* name;
    const char* json;
  } rows[] = {
      {"full", R"({"cash_sales": 60, "other_sales": 40, "product_cost": 30,
          "online_fees": {"total": 3}, "credit": {"pending": 20, "count": 2},
          "prepaid": {"deposits_count": 1, "deposits_net": 10},
          "payment_methods": [{"name": "Dinheiro", "type": "cash", "count": 2, "total": 60}]})"},
      {"empty", R"({})"},
  };
  for (const auto& row : rows) {
    zunaro::CashRegisterSummaryCard card(CashRegisterSummary::fromMap(parsed(row.json)));
    card.setAttribute(Qt::WA_DontShowOnScreen);
    card.resize(520, 900);
    card.show();
    // This card draws its own texts, so they are read from its list and not through a search for
    // labels.
    for (const auto& text : card.shownTexts()) {
      EXPECT_FALSE(holdsIconCharacter(text.text)) << row.name << ": " << text.text.toStdString();
    }
  }
}

// The pixels of `image` near `colour`, as an opaque mask.
QImage maskOf(const QImage& image, const QColor& colour) {
  // A new QImage of a given size has undefined content, so the fill below is needed before single
  // pixels are set.
  QImage mask(image.size(), QImage::Format_ARGB32);
  mask.fill(Qt::transparent);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // The tolerance is wide so that the smoothed edges of thin strokes are kept. For a channel
      // value of 51, readings from 12 to 90 pass.
      if (std::abs(pixel.red() - colour.red()) < 40 &&
          std::abs(pixel.green() - colour.green()) < 40 &&
          std::abs(pixel.blue() - colour.blue()) < 40) {
        mask.setPixel(x, y, 0xFF000000);
      }
    }
  }
  return mask;
}

class CashScreenIcons : public CashScreenFixture {};

TEST_F(CashScreenIcons, TheTillAndItsHistoryShowNoIconCharacterAtEveryWidth) {
  const Portuguese l10n;
  // Opened before the screen is made, so that the till is shown with a running shift.
  cash->openShift(1, 150.0);
  for (const int width : {800, 1100, 1366}) {
    SCOPED_TRACE(width);
    auto* screen = show(new zunaro::CashRegisterScreen(deps()), width);
    // Waits for all four loading flags and for a history card. Without the last condition
    // `first()` below could be called on an empty list.
    ASSERT_TRUE(testing_support::waitUntil([&] {
      const auto& state = screen->provider();
      return !state.isLoading() && !state.isLoadingState() && !state.isLoadingHistory() &&
             !state.isLoadingMore() && !screen->historyTab()->cards().isEmpty();
    }));
    for (const int tab : {0, 1}) {
      screen->tabs()->setCurrentIndex(tab);
      // Lets the pending show and layout events of the tab change run before visibility is read.
      QCoreApplication::processEvents();
      for (const QLabel* label : screen->findChildren<QLabel*>()) {
        // `isVisibleTo` leaves out labels on the tab that is not selected; each tab gets its own
        // turn in the loop.
        if (!label->isVisibleTo(screen)) continue;
        EXPECT_FALSE(holdsIconCharacter(label->text())) << label->text().toStdString();
      }
      picture(*screen, QStringLiteral("icons_%1_%2").arg(tab).arg(width));
    }
    // A history row's verdict badge: the icon in the verdict's colour, drawn.
    zunaro::HistoryCard* row = screen->historyTab()->cards().first();
    const QImage shot = row->grab().toImage();
    // The place of the badge in a history card, from (16, 14) and 40 pixels on each side. Moving
    // the badge in the card means changing this rectangle too.
    const QImage badge = shot.copy(QRect(16, 14, 40, 40));
    // The expected colour comes from the same functions the cards' rules live in, so a new palette
    // needs no change here.
    const zunaro::cash_cards::Verdict verdict =
        zunaro::cash_cards::verdict(row->shift().difference);
    EXPECT_TRUE(
        testing_support::isLineIcon(maskOf(badge, zunaro::cash_cards::toneColor(verdict.tone))));
    // Each width makes its own screen. Deleting this one first keeps two screens from living side
    // by side in the window.
    delete screen;
  }
}

}  // namespace
}  // namespace cash_test
