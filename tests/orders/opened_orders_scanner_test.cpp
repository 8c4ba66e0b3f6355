/*
 * Feeds key strokes to the holder and checks which codes it collects and what it searches for.
 * Time is the fixture's clock, moved by hand before each key, so gaps such as 99, 100 and 101 ms
 * are exact and need no waiting. Characters gather in a buffer, Enter hands them over through
 * barcodeScanned, and a load searching for the code follows. The table cases build ScannerKey
 * values themselves; the last two tests start from real QKeyEvents.
 */
#include <QKeyEvent>

#include "opened_orders_fixture.h"

namespace orders_test {
namespace {

using zunaro::ScannerKey;

// One key event `afterMs` after the previous one.
struct Stroke {
  qint64 afterMs;
  int key;
  // What goes into the code, apart from the key number: Key_B with "B" gives a capital letter,
  // while ch('b') gives a small one.
  QString text;
  bool isPress{true};
  bool isRepeat{false};
  bool isKeypad{false};
};

// A character key as a keyboard wedge types it.
Stroke ch(char c, qint64 afterMs = 10) {
  // Qt numbers letter keys by their capitals, so 'c' becomes Key_A + 2, which is Key_C. Digits and
  // signs use their own character code. The text keeps the letter as typed.
  return {afterMs, c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : int(c), QString(QChar(c))};
}
Stroke enter(qint64 afterMs = 10) {
  return {afterMs, Qt::Key_Return, QStringLiteral("\r")};
}

struct ScanCase {
  const char* name;
  std::vector<Stroke> strokes;
  // Expected codes in the order of scanning; empty means that no search may start.
  QStringList codes;
};

class ScannerInput : public OpenedOrdersFixture, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScannerInput, CollectsCodes) {
  const ScanCase& c = GetParam();
  auto& holder = make();
  QStringList codes;
  QObject::connect(&holder, &zunaro::OpenedOrdersWidgetProvider::barcodeScanned,
                   [&codes](const QString& code) { codes << code; });
  for (const Stroke& s : c.strokes) {
    // The clock moves first, so the holder sees the key at its own time and measures the gap from
    // the one before.
    now = now.addMSecs(s.afterMs);
    ScannerKey key;
    key.key = s.key;
    key.text = s.text;
    key.isPress = s.isPress;
    key.isRepeat = s.isRepeat;
    key.isKeypad = s.isKeypad;
    holder.handleKeyEvent(key);
  }
  EXPECT_EQ(codes, c.codes);
  // The last search's load ends before the stand-in goes.
  if (!codes.isEmpty()) waitForLoads(2);
}

// A gap of 100 ms still belongs to the code, and 101 ms starts a new one. With "1", "2", then "3"
// after 101 ms, only "3" is left. The gap is checked before Enter is handled, so a late Enter
// finds nothing to send. Codes are trimmed, and one made only of blanks is dropped.
INSTANTIATE_TEST_SUITE_P(
    Timing, ScannerInput,
    ::testing::Values(
        ScanCase{"gap_99ms_one_code", {ch('1'), ch('2', 99), ch('3', 99), enter(99)}, {"123"}},
        ScanCase{"gap_100ms_one_code", {ch('1'), ch('2', 100), ch('3', 100), enter(100)}, {"123"}},
        ScanCase{"gap_101ms_new_code", {ch('1'), ch('2'), ch('3', 101), enter(5)}, {"3"}},
        ScanCase{"enter_after_101ms_finds_an_empty_buffer", {ch('1'), ch('2'), enter(101)}, {}},
        ScanCase{"two_codes_in_a_row",
                 {ch('1'), ch('2'), enter(), ch('7', 500), ch('8'), enter()},
                 {"12", "78"}},
        ScanCase{"enter_alone_does_nothing", {enter(), enter(300)}, {}},
        ScanCase{
            "blanks_around_are_trimmed", {ch(' '), ch('4'), ch('2'), ch(' '), enter()}, {"42"}},
        ScanCase{"blanks_only_search_nothing", {ch(' '), ch(' '), enter()}, {}},
        ScanCase{"letters_as_typed",
                 {ch('a'), {5, Qt::Key_B, "B"}, ch('-'), ch('9'), enter()},
                 {"aB-9"}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// Releases, repeats, modifiers and keys such as Tab add nothing, even where they carry a text.
// Enter is told apart by the keypad flag and not by its key number: Key_Enter from the keypad
// neither ends the code nor adds to it, while the same key without the flag ends it. Keypad digits
// do count.
INSTANTIATE_TEST_SUITE_P(
    Noise, ScannerInput,
    ::testing::Values(
        ScanCase{"key_up_ignored",
                 {ch('1'), {5, '1', "1", false}, ch('2'), {5, '2', "2", false}, enter()},
                 {"12"}},
        ScanCase{"key_up_keeps_no_time",
                 // A release 60 ms after "1" does not bridge the 120 ms to "2".
                 {ch('1'), {60, '1', "1", false}, ch('2', 60), enter()},
                 {"2"}},
        ScanCase{"repeat_ignored", {ch('5'), {5, '5', "5", true, true}, enter()}, {"5"}},
        ScanCase{"modifiers_ignored",
                 {{5, Qt::Key_Shift, ""},
                  {5, Qt::Key_A, "A"},
                  {5, Qt::Key_Control, ""},
                  {5, Qt::Key_Alt, ""},
                  {5, Qt::Key_CapsLock, ""},
                  ch('1'),
                  enter()},
                 {"A1"}},
        ScanCase{"keypad_enter_is_no_enter",
                 {{5, '1', "1", true, false, true},
                  {5, Qt::Key_Enter, "\r", true, false, true},
                  ch('2'),
                  enter()},
                 {"12"}},
        ScanCase{"main_enter_reported_as_key_enter", {ch('8'), {5, Qt::Key_Enter, "\r"}}, {"8"}},
        ScanCase{"keys_without_text_add_nothing",
                 {ch('1'),
                  {5, Qt::Key_Tab, "\t"},
                  {5, Qt::Key_Down, ""},
                  {5, Qt::Key_F2, ""},
                  ch('2'),
                  enter()},
                 {"12"}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST_F(OpenedOrdersFixture, AScannedCodeIsSearchedFromTheFirstPage) {
  setServerOrders(60);
  // The only row the scanned code can match. It comes last of 61, on the second page of the
  // unfiltered list.
  serverRows.append(orderRow(QStringLiteral("7891000")));
  auto& holder = make();
  // Moves the paging past page one, so the search has to reset it.
  testing_support::drive(holder.loadItems());
  ASSERT_EQ(holder.items().size(), 61);

  // QByteArray leaves out the closing zero, which a loop over the bare literal would send as an
  // eighth key.
  for (const char c : QByteArray("7891000")) {
    now = now.addMSecs(20);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QChar(c)));
    holder.handleKeyEvent(press);
  }
  QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  holder.handleKeyEvent(enterKey);
  // The first load, the second page and the search.
  waitForLoads(3);

  EXPECT_EQ(holder.searchText(), "7891000");
  EXPECT_EQ(idsOf(holder.items()), QStringList({"7891000"}));
  const auto sent = server.lastRequest();
  EXPECT_EQ(sent.field(QStringLiteral("name")).toString(), "7891000");
  EXPECT_EQ(sent.field(QStringLiteral("page")).toInt(), 1);
}

// Two opposite events check each flag both ways. The keypad flag follows KeypadModifier alone, so
// Shift does not set it, and an auto-repeated release is a repeat but no press.
TEST(ScannerKeyFromEvent, ReadsTheKeyEvent) {
  QKeyEvent keypad(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
  const ScannerKey a = ScannerKey::fromEvent(keypad);
  EXPECT_EQ(a.key, Qt::Key_Enter);
  EXPECT_TRUE(a.isPress);
  EXPECT_TRUE(a.isKeypad);
  EXPECT_FALSE(a.isRepeat);
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), true);
  const ScannerKey b = ScannerKey::fromEvent(repeat);
  EXPECT_FALSE(b.isPress);
  EXPECT_TRUE(b.isRepeat);
  EXPECT_FALSE(b.isKeypad);
  EXPECT_EQ(b.text, "A");
}

}  // namespace
}  // namespace orders_test
