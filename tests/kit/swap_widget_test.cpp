// kit::swapWidget: a field built again for each state keeps its place.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "widgets/kit/swap_widget.h"

namespace swap_widget_test {
namespace {

using namespace zunaro;

TEST(SwapWidget, FirstAddsThenReplacesInPlaceAndDropsTheOldLater) {
  QWidget host;
  auto* slot = new QVBoxLayout(&host);
  slot->addWidget(new QLabel(QStringLiteral("acima")));
  QWidget* current = nullptr;
  auto* first = new QLabel(QStringLiteral("primeiro"));
  kit::swapWidget(slot, current, first);
  EXPECT_EQ(current, first);
  EXPECT_EQ(slot->indexOf(first), 1);

  slot->addWidget(new QLabel(QStringLiteral("abaixo")));
  QPointer<QLabel> old = first;
  auto* second = new QLabel(QStringLiteral("segundo"));
  kit::swapWidget(slot, current, second);
  EXPECT_EQ(current, second);
  EXPECT_EQ(slot->indexOf(second), 1);
  EXPECT_EQ(slot->count(), 3);
  // Still there until the event loop runs: it may be the one being tapped.
  ASSERT_TRUE(old);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(old);
}

}  // namespace
}  // namespace swap_widget_test
