// kit::namedFrame: the frame's own rule dresses it and none of the frames
// inside it.
#include <QFrame>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "kit_test_helpers_1.h"
#include "widgets/kit/named_frame.h"

namespace named_frame_test {
namespace {

using namespace zunaro;

TEST(NamedFrame, ItsRuleStopsAtTheFrame) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  QFrame* box =
      kit::namedFrame(QStringLiteral("box"),
                      QStringLiteral("background: #FFFFFF; border: 3px solid #FF0000;"), &window);
  EXPECT_EQ(box->objectName(), QStringLiteral("box"));
  column->addWidget(box);
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(20, 20, 20, 20);
  auto* child = new QFrame(box);
  child->setFixedSize(60, 40);
  inner->addWidget(child);
  kit_test::show(&window, {100, 80});
  EXPECT_EQ(kit_test::pixel(box, {1, 1}), QColor(0xFF, 0x00, 0x00));
  // The child frame's corner shows the box's white, not a border of its own.
  const QPoint corner = child->mapTo(box, QPoint(1, 1));
  EXPECT_EQ(kit_test::pixel(box, corner), QColor(0xFF, 0xFF, 0xFF));
}

}  // namespace
}  // namespace named_frame_test
