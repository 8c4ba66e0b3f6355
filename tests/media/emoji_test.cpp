// The emoji panel: search by Portuguese names without diacritics, recent
// picks kept across restarts, left-out glyphs, and picks reported each time.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "media_fixture.h"
#include "utils/emoji/emoji_catalog.h"
#include "widgets/emoji/emoji_widget.h"

namespace media_test {
namespace {

using zunaro::EmojiCatalog;
using zunaro::EmojiGrid;
using zunaro::EmojiRecents;
using zunaro::EmojiWidget;

// Checks the shared emoji catalogue on its own, then the panel that shows it. Catalogue searches
// answer indexes into emojis(), while the panel's grid holds the emoji strings themselves, so the
// tests look up a position in the grid before clicking it. Picks come back through a callback and
// are also recorded as recents in the fixture's store, which panels made in the same test share.
// The panels accept every glyph unless a test passes its own filter, so results do not depend on
// the installed fonts.
const QString kHeart = QString::fromUtf8("\xE2\x9D\xA4\xEF\xB8\x8F");
const QString kCoffee = QString::fromUtf8("\xE2\x98\x95");
const QString kPizza = QString::fromUtf8("\xF0\x9F\x8D\x95");
const QString kWave = QString::fromUtf8("\xF0\x9F\x91\x8B");

// Compares the whole string, so a toned variant does not count as its base emoji. It tells only
// whether the emoji is among the hits, not where it ranks.
bool found(const QString& query, const QString& emoji) {
  const EmojiCatalog& catalog = EmojiCatalog::shared();
  for (const int index : catalog.search(query)) {
    if (catalog.emojis()[index].emoji == emoji) return true;
  }
  return false;
}

TEST(EmojiCatalogTest, SearchesPortugueseNamesWithoutDiacritics) {
  const EmojiCatalog& catalog = EmojiCatalog::shared();
  // A lower bound rather than an exact count, so the catalogue can grow without breaking the test.
  EXPECT_GT(catalog.emojis().size(), 1500);
  EXPECT_TRUE(found(QStringLiteral("coracao vermelho"), kHeart));
  // The same heart must be found with and without accents, so the query's case and diacritics are
  // both ignored.
  EXPECT_TRUE(found(QStringLiteral("Coração"), kHeart));
  EXPECT_TRUE(found(QStringLiteral("cafe"), kCoffee));
  EXPECT_TRUE(found(QStringLiteral("PIZZA"), kPizza));
  EXPECT_TRUE(found(QStringLiteral("mao acenando"), kWave));
  // A blank query finds nothing rather than the whole catalogue.
  EXPECT_TRUE(catalog.search(QStringLiteral("   ")).isEmpty());
  EXPECT_TRUE(catalog.search(QStringLiteral("xyzzyqwv")).isEmpty());
  // A waving hand takes the five skin tones.
  const int wave = catalog.indexOf(kWave);
  ASSERT_GE(wave, 0);
  EXPECT_EQ(catalog.emojis()[wave].tones.size(), 5);
  // A toned variant resolves to the index of its base, so it can be looked up like the plain
  // emoji.
  EXPECT_EQ(catalog.indexOf(catalog.emojis()[wave].tones[2]), wave);
}

TEST(EmojiCatalogTest, RecentsKeepTheLast28NewestFirst) {
  EmojiRecents recents;
  const auto& all = EmojiCatalog::shared().emojis();
  // Adds entries 0 to 29. With room for 28, entries 0 and 1 drop out, which leaves 29 at the front
  // and 2 at the end.
  for (int i = 0; i < 30; ++i) recents.add(all[i].emoji);
  ASSERT_EQ(recents.list().size(), EmojiRecents::kMax);
  EXPECT_EQ(recents.list().first(), all[29].emoji);
  EXPECT_EQ(recents.list().last(), all[2].emoji);
  // Adding an emoji that is already listed moves it to the front: it appears once and the length
  // stays the same.
  recents.add(all[10].emoji);
  EXPECT_EQ(recents.list().first(), all[10].emoji);
  EXPECT_EQ(recents.list().count(all[10].emoji), 1);
  EXPECT_EQ(recents.list().size(), EmojiRecents::kMax);
}

class EmojiPanelTest : public MediaFixture {
 protected:
  std::unique_ptr<EmojiWidget> panel(std::function<void(const QString&)> onPick,
                                     std::function<bool(const QString&)> canDraw = {}) {
    EmojiWidget::Options options;
    options.onEmojiSelected = std::move(onPick);
    // The panel gets a plain pointer and the fixture keeps the store, so a panel must not outlive
    // its test.
    options.store = store.get();
    // An empty std::function converts to false, which selects the filter that accepts everything.
    options.canDraw = canDraw ? canDraw : [](const QString&) { return true; };
    auto made = std::make_unique<EmojiWidget>(std::move(options));
    // Sized and shown before it is returned, because the tests rely on cell positions and on
    // isVisible.
    made->resize(420, EmojiWidget::kHeight);
    made->show();
    return made;
  }
  // The index is a position in what the grid shows now, not a catalogue index. The click goes to
  // the grid itself, at the centre of the cell.
  static void clickCell(EmojiWidget& w, int index) {
    const QRect cell = w.grid()->cellRect(index);
    QTest::mouseClick(w.grid(), Qt::LeftButton, {}, cell.center());
  }
};

TEST_F(EmojiPanelTest, OpensOnNoRecentsThenKeepsPicksAcrossRestarts) {
  QStringList picks;
  auto w = panel([&picks](const QString& e) { picks << e; });
  EXPECT_EQ(w->height(), 400);
  EXPECT_EQ(w->currentCategory(), 0);
  EXPECT_TRUE(w->noRecentsLabel()->isVisible());
  EXPECT_EQ(w->noRecentsLabel()->text(), QStringLiteral("Nenhum recente"));

  // Tab 0 holds the recents, so the catalogue's categories are shifted by one here.
  w->showCategory(3);  // food and drink
  ASSERT_GT(w->grid()->emojis().size(), 10);
  const QString first = w->grid()->emojis()[0];
  const QString third = w->grid()->emojis()[2];
  clickCell(*w, 0);
  clickCell(*w, 2);
  // Two picks in a row, both reported; the panel does not close.
  EXPECT_EQ(picks, (QStringList{first, third}));
  EXPECT_TRUE(w->isVisible());

  // The first panel is still alive, so its picks must have been recorded when they were clicked
  // and not when the panel is destroyed.
  auto restarted = panel([](const QString&) {});
  EXPECT_FALSE(restarted->noRecentsLabel()->isVisible());
  EXPECT_EQ(restarted->grid()->emojis(), (QStringList{third, first}));
}

TEST_F(EmojiPanelTest, TheEmptyRecentsTextIsInTheInterfaceLanguage) {
  const struct {
    zunaro::AppLocale locale;
    const char* text;
  } cases[] = {
      {{QStringLiteral("pt"), QStringLiteral("BR")}, "Nenhum recente"},
      {{QStringLiteral("en"), QString()}, "No Recents"},
      {{QStringLiteral("es"), QString()}, "Sin recientes"},
  };
  for (const auto& c : cases) {
    // The language is set before the panel is built, and each round builds a new one.
    scope.get<zunaro::LocalizationScope>().setLocale(c.locale);
    auto w = panel([](const QString&) {});
    EXPECT_TRUE(w->noRecentsLabel()->isVisible());
    EXPECT_EQ(w->noRecentsLabel()->text(), QString::fromUtf8(c.text)) << c.text;
  }
}

TEST_F(EmojiPanelTest, SearchFieldFiltersAndHasNoBackspace) {
  QStringList picks;
  auto w = panel([&picks](const QString& e) { picks << e; });
  EXPECT_FALSE(w->searchField()->isVisible());
  QTest::mouseClick(w->searchButton(), Qt::LeftButton);
  ASSERT_TRUE(w->isSearching());
  EXPECT_TRUE(w->searchField()->isVisible());
  EXPECT_EQ(w->searchField()->placeholderText(), QStringLiteral("Search"));
  w->searchField()->setText(QStringLiteral("cafe"));
  EXPECT_TRUE(w->grid()->emojis().contains(kCoffee));
  // The catalogue has more than 1500 entries, so a short list shows that the text really filters.
  EXPECT_LT(w->grid()->emojis().size(), 30);
  clickCell(*w, int(w->grid()->emojis().indexOf(kCoffee)));
  EXPECT_EQ(picks, QStringList{kCoffee});
  // No backspace: nothing in the bar deletes text.
  for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
    EXPECT_FALSE(button->objectName().contains(QStringLiteral("backspace"), Qt::CaseInsensitive));
  }
}

TEST_F(EmojiPanelTest, EmojisTheFontsCannotDrawAreLeftOut) {
  const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA7\xF0\x9F\x87\xB7");  // Brazil
  auto w = panel([](const QString&) {},
                 [](const QString& e) {
                   // No flags: regional indicator pairs are left out.
                   const char32_t first = e.toUcs4().value(0);
                   return first < 0x1F1E6 || first > 0x1F1FF;
                 });
  w->showCategory(EmojiCatalog::flags + 1);
  EXPECT_FALSE(w->grid()->emojis().contains(flag));
  // Shows that the filter drops single emojis and does not simply leave the grid empty.
  w->showCategory(EmojiCatalog::foodAndDrink + 1);
  EXPECT_TRUE(w->grid()->emojis().contains(kCoffee));
}

TEST_F(EmojiPanelTest, ToneMenuOffersTheBaseAndItsFiveTones) {
  QStringList picks;
  auto w = panel([&picks](const QString& e) { picks << e; });
  w->setSearching(true);
  w->searchField()->setText(QStringLiteral("mao acenando"));
  const int index = int(w->grid()->emojis().indexOf(kWave));
  ASSERT_GE(index, 0);
  QTest::mouseClick(w->grid(), Qt::RightButton, {}, w->grid()->cellRect(index).center());
  // The menu is looked up right after the click, so it has to open without blocking; a menu
  // running its own event loop would keep mouseClick from returning.
  auto* menu = w->findChild<QMenu*>(QStringLiteral("skinTones"));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 6);
  // Entry 3 must be a tone and not the base: the pick starts with the plain hand and is longer
  // than it.
  menu->actions()[3]->trigger();
  ASSERT_EQ(picks.size(), 1);
  EXPECT_TRUE(picks[0].startsWith(kWave));
  EXPECT_GT(picks[0].size(), kWave.size());
}

}  // namespace
}  // namespace media_test
