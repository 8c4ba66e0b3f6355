// The kit's radio in each of its looks: a click or Tab and Space choose it
// and let its sibling go, the mark fills in the brand's colour as it is when
// painting, the focus ring shows for the keyboard only, and the reports'
// chips draw the very same mark and are reached and changed with keys alone.
#include "kit2_fixture.h"
#include "support/cut_texts.h"
#include "support/pixel_colours.h"
#include "support/test_support.h"
#include "widgets/kit/kit_radio.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/reports/report_choice_row.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace kit_radio_test {
namespace {

using namespace zunaro;

constexpr QRgb kNavy = 0xFF1E487B;
constexpr QRgb kPurple = 0xFF6A1B9A;

using testing_support::nearColour;

QColor pixel(QWidget* widget, QPointF at) {
  return testing_support::paintedAt(widget, at);
}

struct LookCase {
  const char* name;
  KitRadio::Look look;
  const char* first;
  const char* second;
};

class KitRadioLooks : public testing::TestWithParam<LookCase> {
 protected:
  void SetUp() override {
    kit.signIn(QStringLiteral("Maria Silva"), QStringLiteral("Cantina da Praça"),
               QStringLiteral("FF1E487B"));
    const LookCase& c = GetParam();
    auto* row = new QHBoxLayout(&host);
    first = new KitRadio(QString::fromUtf8(c.first), c.look, &host);
    first->setObjectName(QStringLiteral("first"));
    second = new KitRadio(QString::fromUtf8(c.second), c.look, &host);
    second->setObjectName(QStringLiteral("second"));
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch(1);
    host.resize(600, 80);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  }

  void tab() {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &host, Qt::Key_Tab);
  }

  kit2::KitScope kit;
  QWidget host;
  KitRadio* first{};
  KitRadio* second{};
};

TEST_P(KitRadioLooks, AClickChoosesItAndLetsTheOtherGo) {
  QSignalSpy clicks(first, &KitRadio::clicked);
  EXPECT_FALSE(first->isChecked());
  EXPECT_FALSE(second->isChecked());
  QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
  EXPECT_TRUE(first->isChecked());
  EXPECT_FALSE(second->isChecked());
  EXPECT_EQ(clicks.count(), 1);
  QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
  EXPECT_FALSE(first->isChecked());
  EXPECT_TRUE(second->isChecked());
  // A chosen radio stays chosen when tapped again.
  QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
  EXPECT_TRUE(second->isChecked());
}

// As native radios go: Tab enters the group, Space chooses the radio with the
// focus, the arrows move the focus and the choice along the group.
TEST_P(KitRadioLooks, TabThenSpaceChoosesAndTheArrowsMoveTheChoice) {
  tab();
  ASSERT_EQ(QApplication::focusWidget(), first);
  EXPECT_TRUE(first->showsFocusRing());
  // The ring: the brand's colour at the widget's left edge, half way down.
  const QPointF edge(1, first->height() / 2.0);
  EXPECT_TRUE(nearColour(pixel(first, edge), QColor::fromRgba(kNavy)))
      << pixel(first, edge).name().toStdString();
  QTest::keyClick(first, Qt::Key_Space);
  EXPECT_TRUE(first->isChecked());
  // Space on a chosen radio keeps it.
  QTest::keyClick(first, Qt::Key_Space);
  EXPECT_TRUE(first->isChecked());
  QTest::keyClick(first, Qt::Key_Right);
  ASSERT_EQ(QApplication::focusWidget(), second);
  EXPECT_TRUE(second->isChecked());
  EXPECT_FALSE(first->isChecked());
  EXPECT_TRUE(second->showsFocusRing());
  QTest::keyClick(second, Qt::Key_Left);
  ASSERT_EQ(QApplication::focusWidget(), first);
  EXPECT_TRUE(first->isChecked());
  EXPECT_FALSE(second->isChecked());
}

TEST_P(KitRadioLooks, AClickGivesTheFocusWithoutTheRing) {
  QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
  ASSERT_TRUE(second->hasFocus());
  EXPECT_FALSE(second->showsFocusRing());
  const QPointF edge(1, second->height() / 2.0);
  EXPECT_FALSE(nearColour(pixel(second, edge), QColor::fromRgba(kNavy), 40));
  // A key brings the ring back.
  QTest::keyClick(second, Qt::Key_Space);
  EXPECT_TRUE(second->showsFocusRing());
}

TEST_P(KitRadioLooks, TheMarkFillsInTheBrandColourAsItIsWhenPainting) {
  first->setChecked(true);
  const QPointF centre = first->markRect().center();
  EXPECT_EQ(first->markColor(), QColor::fromRgba(kNavy));
  EXPECT_TRUE(nearColour(pixel(first, centre), QColor::fromRgba(kNavy)))
      << pixel(first, centre).name().toStdString();
  // The unchosen one has an empty mark.
  EXPECT_FALSE(nearColour(pixel(second, second->markRect().center()), QColor::fromRgba(kNavy), 60));
  // The company's colour changes: the same radio, repainted, shows it.
  kit.signIn(QStringLiteral("Maria Silva"), QStringLiteral("Cantina da Praça"),
             QStringLiteral("FF6A1B9A"));
  EXPECT_TRUE(nearColour(pixel(first, centre), QColor::fromRgba(kPurple)))
      << pixel(first, centre).name().toStdString();
}

TEST_P(KitRadioLooks, ItsLabelIsDrawnWholeAtItsOwnWidthChosenOrNot) {
  for (KitRadio* chosen : {first, second}) {
    chosen->setChecked(true);
    for (KitRadio* radio : {first, second}) {
      QStringList drawn;
      for (const testing_support::DrawnText& text : testing_support::textsDrawnBy(radio)) {
        drawn << text.text;
        EXPECT_LE(text.box.right(), radio->width() + 0.5) << text.text.toStdString();
      }
      if (radio->text().isEmpty()) {
        EXPECT_TRUE(drawn.isEmpty());
      } else {
        EXPECT_EQ(drawn.join(QString()), radio->text());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kit, KitRadioLooks,
    testing::Values(LookCase{"BareMark", KitRadio::Look::mark, "", ""},
                    LookCase{"MarkWithLabel", KitRadio::Look::mark, "Ao ponto", "Bem passado"},
                    LookCase{"Chip", KitRadio::Look::chip, "Criar sabor manual",
                             "Vincular a um produto existente"}),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// Cut short where the room is short, the mark whole.
TEST(KitRadio, ANarrowChipElidesItsLabelNotItsMark) {
  kit2::KitScope kit;
  KitRadio chip(QStringLiteral("Vincular a um produto existente"), KitRadio::Look::chip);
  chip.resize(chip.sizeHint().width() / 2, chip.sizeHint().height());
  chip.setChecked(true);
  const QList<testing_support::DrawnText> drawn = testing_support::textsDrawnBy(&chip);
  ASSERT_EQ(drawn.size(), 1);
  EXPECT_TRUE(drawn.first().text.endsWith(QChar(0x2026))) << drawn.first().text.toStdString();
  EXPECT_LE(drawn.first().box.right(), chip.width());
  EXPECT_EQ(pixel(&chip, chip.markRect().center()), KitTheme::current().primary);
}

// The reports' filter chips and the kit's chip draw one mark, pixel for pixel.
TEST(KitRadio, TheReportsChipsDrawTheSameMark) {
  kit2::KitScope kit;
  kit.signIn(QStringLiteral("Maria Silva"), QStringLiteral("Cantina da Praça"),
             QStringLiteral("FF1E487B"));
  QWidget host;
  auto* row = new ReportChoiceRow({QStringLiteral("Hoje")}, {}, &host);
  row->setGeometry(0, 0, row->sizeHint().width(), row->sizeHint().height());
  KitRadio* report = row->options().first();
  auto* radio = new KitRadio(QStringLiteral("Hoje"), KitRadio::Look::chip, &host);
  radio->setGeometry(0, 60, radio->sizeHint().width(), radio->sizeHint().height());
  host.resize(300, 120);
  host.show();
  for (const bool chosen : {false, true}) {
    SCOPED_TRACE(chosen);
    row->setChosen(chosen ? 0 : -1);
    radio->setChecked(chosen);
    ASSERT_EQ(report->isChecked(), chosen);
    const QImage theirs = report->grab().toImage().copy(report->markRect().toRect());
    const QImage ours = radio->grab().toImage().copy(radio->markRect().toRect());
    EXPECT_EQ(theirs.convertToFormat(QImage::Format_ARGB32),
              ours.convertToFormat(QImage::Format_ARGB32));
  }
}

// The reports' chip row with keys only, between a field before it and a
// button after it. Each choice is marked back by the owner, as the screens do.
struct RowKeysCase {
  const char* name;
  bool wrapped;  // two chips a line
  int start;     // -1: none chosen
  std::vector<Qt::Key> keys;
  int focused;  // the chip with the focus after the keys; kAfter: the button after the row
  int chosen;
  std::vector<int> calls;
};

constexpr int kAfter = 99;

class ReportChoiceRowKeys : public testing::TestWithParam<RowKeysCase> {
 protected:
  void SetUp() override {
    kit.signIn(QStringLiteral("Maria Silva"), QStringLiteral("Cantina da Praça"),
               QStringLiteral("FF1E487B"));
    auto* column = new QVBoxLayout(&host);
    before = new QLineEdit(&host);
    row = new ReportChoiceRow(
        {QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Últimos 7 dias"),
         QStringLiteral("Este mês")},
        [this](int index) {
          calls.push_back(index);
          row->setChosen(index);
        },
        &host);
    after = new QPushButton(QStringLiteral("Buscar"), &host);
    column->addWidget(before);
    column->addWidget(row);
    column->addWidget(after);
    column->addStretch(1);
    if (GetParam().wrapped) {
      const QList<KitRadio*>& chips = row->options();
      row->setFixedWidth(chips.at(0)->sizeHint().width() + chips.at(1)->sizeHint().width() + 10);
    }
    row->setChosen(GetParam().start);
    host.resize(700, 300);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    before->setFocus();
  }

  kit2::KitScope kit;
  QWidget host;
  QLineEdit* before{};
  ReportChoiceRow* row{};
  QPushButton* after{};
  std::vector<int> calls;
};

TEST_P(ReportChoiceRowKeys, KeysAloneMoveTheFocusAndTheChoice) {
  const RowKeysCase& c = GetParam();
  const QList<KitRadio*>& chips = row->options();
  // Two lines when wrapped, one otherwise.
  EXPECT_EQ(chips.at(2)->y() > chips.at(0)->y(), c.wrapped);
  for (const Qt::Key key : c.keys) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key);
  }
  QWidget* expected = c.focused == kAfter ? static_cast<QWidget*>(after) : chips.at(c.focused);
  EXPECT_EQ(QApplication::focusWidget(), expected)
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                      : "nothing");
  EXPECT_EQ(row->chosen(), c.chosen);
  EXPECT_EQ(calls, c.calls);
  if (c.focused != kAfter) {
    // The keyboard's place shows: the ring in the brand's colour at the
    // chip's left edge.
    KitRadio* chip = chips.at(c.focused);
    EXPECT_TRUE(chip->showsFocusRing());
    const QPointF edge(1, chip->height() / 2.0);
    EXPECT_TRUE(nearColour(pixel(chip, edge), QColor::fromRgba(kNavy)))
        << pixel(chip, edge).name().toStdString();
  }
  // Never more than one chip chosen.
  int checked = 0;
  for (KitRadio* chip : chips) checked += chip->isChecked() ? 1 : 0;
  EXPECT_EQ(checked, c.chosen < 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, ReportChoiceRowKeys,
    testing::Values(
        RowKeysCase{"TabEntersAtTheChosenChip", false, 2, {Qt::Key_Tab}, 2, 2, {}},
        RowKeysCase{"RightChoosesTheNext", false, 0, {Qt::Key_Tab, Qt::Key_Right}, 1, 1, {1}},
        RowKeysCase{"DownChoosesTheNext", false, 0, {Qt::Key_Tab, Qt::Key_Down}, 1, 1, {1}},
        RowKeysCase{"LeftChoosesThePrevious",
                    false,
                    2,
                    {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Left},
                    0,
                    0,
                    {1, 0}},
        RowKeysCase{"TheLastChipHoldsRight", false, 3, {Qt::Key_Tab, Qt::Key_Right}, 3, 3, {}},
        RowKeysCase{"TheFirstChipHoldsLeft", false, 0, {Qt::Key_Tab, Qt::Key_Left}, 0, 0, {}},
        RowKeysCase{"NoneChosenSpaceChooses", false, -1, {Qt::Key_Tab, Qt::Key_Space}, 0, 0, {0}},
        RowKeysCase{"NoneChosenAnArrowMovesTheFocusOnly",
                    false,
                    -1,
                    {Qt::Key_Tab, Qt::Key_Right},
                    1,
                    -1,
                    {}},
        RowKeysCase{
            "TabLeavesTheRowAfterOneStop", false, 1, {Qt::Key_Tab, Qt::Key_Tab}, kAfter, 1, {}},
        RowKeysCase{"BacktabComesBackAtTheChosenChip",
                    false,
                    1,
                    {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab},
                    1,
                    1,
                    {}},
        RowKeysCase{"RightCrossesTheWrap", true, 1, {Qt::Key_Tab, Qt::Key_Right}, 2, 2, {2}},
        RowKeysCase{"UpGoesBackAcrossTheWrap", true, 2, {Qt::Key_Tab, Qt::Key_Up}, 1, 1, {1}},
        RowKeysCase{"TabEntersAWrappedRowOnItsSecondLine", true, 3, {Qt::Key_Tab}, 3, 3, {}},
        // The last chip starts its line, left of chips above it: nothing
        // there to go back up to.
        RowKeysCase{
            "TheLastChipOfAWrapHoldsRight", true, 3, {Qt::Key_Tab, Qt::Key_Right}, 3, 3, {}},
        RowKeysCase{"TheLastChipOfAWrapHoldsDown", true, 3, {Qt::Key_Tab, Qt::Key_Down}, 3, 3, {}}),
    [](const testing::TestParamInfo<RowKeysCase>& info) { return std::string(info.param.name); });

// The owner's marking back moves the choice without calling it back; -1
// clears the row, and a tap after works as before.
TEST(ReportChoiceRow, SetChosenMarksWithoutCallingBack) {
  kit2::KitScope kit;
  QWidget host;
  std::vector<int> calls;
  auto* row = new ReportChoiceRow(
      {QStringLiteral("Todos"), QStringLiteral("Em aberto"), QStringLiteral("Fiado pago")},
      [&calls](int index) { calls.push_back(index); }, &host);
  host.resize(600, 80);
  row->resize(600, 60);
  host.show();
  row->setChosen(2);
  EXPECT_EQ(row->chosen(), 2);
  row->setChosen(0);
  EXPECT_EQ(row->chosen(), 0);
  EXPECT_FALSE(row->options().at(2)->isChecked());
  row->setChosen(-1);
  EXPECT_EQ(row->chosen(), -1);
  for (KitRadio* chip : row->options()) EXPECT_FALSE(chip->isChecked());
  EXPECT_TRUE(calls.empty());
  QTest::mouseClick(row->options().at(1), Qt::LeftButton, {},
                    row->options().at(1)->rect().center());
  EXPECT_EQ(row->chosen(), 1);
  EXPECT_EQ(calls, std::vector<int>{1});
  // Still exclusive after the clearing.
  QTest::mouseClick(row->options().at(2), Qt::LeftButton, {},
                    row->options().at(2)->rect().center());
  EXPECT_EQ(row->chosen(), 2);
  EXPECT_FALSE(row->options().at(1)->isChecked());
}

}  // namespace
}  // namespace kit_radio_test
