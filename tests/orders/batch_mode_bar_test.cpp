// The batch-mode bar over the open orders grid.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "support/test_support.h"
#include "translations/translations.h"
#include "widgets/orders/batch_mode_bar.h"

namespace orders_test {
namespace {

using zunaro::BatchModeBar;

// The bar hides by its maximum height, not by visibility: 0 outside batch mode, kBarHeight inside
// it.
TEST(BatchModeBar, TakesNoRoomOutsideBatchModeAndSlidesIn) {
  QStringList calls;
  BatchModeBar bar(
      {[&] { calls << "cancel"; }, [&] { calls << "close"; }, [&] { calls << "delete"; }});
  bar.resize(900, BatchModeBar::kBarHeight);
  bar.show();
  // The bar was just shown and resized to its full height, yet the maximum of 0 still keeps it
  // from taking room.
  EXPECT_EQ(bar.maximumHeight(), 0);

  bar.setState(true, 0);
  // The height changes over time, so the test polls for up to two seconds instead of checking at
  // once.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return bar.maximumHeight() == BatchModeBar::kBarHeight; }, 2000));
  auto* close = bar.findChild<QAbstractButton*>(QStringLiteral("fechar_selecionados"));
  auto* remove = bar.findChild<QAbstractButton*>(QStringLiteral("excluir"));
  // Nothing marked: neither action works.
  EXPECT_FALSE(close->isEnabled());
  EXPECT_FALSE(remove->isEnabled());
  // Clicking the disabled buttons must leave `calls` empty.
  QTest::mouseClick(close, Qt::LeftButton);
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_TRUE(calls.isEmpty());

  bar.setState(true, 3);
  EXPECT_EQ(bar.findChild<QLabel*>(QStringLiteral("selectedCount"))->text(),
            "3 " + zunaro::Translations::tr(QStringLiteral("selecionados")));
  // Pressing the three in turn and comparing the ordered list shows that each button reaches its
  // own callback, exactly once.
  for (const char* name : {"cancelar_selecao", "fechar_selecionados", "excluir"}) {
    auto* button = bar.findChild<QAbstractButton*>(QString::fromLatin1(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  EXPECT_EQ(calls, (QStringList{"cancel", "close", "delete"}));

  bar.setState(false, 0);
  ASSERT_TRUE(testing_support::waitUntil([&] { return bar.maximumHeight() == 0; }, 2000));
}

}  // namespace
}  // namespace orders_test
