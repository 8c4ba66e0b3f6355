// Every card state side by side, as a picture for review
// (/tmp/order_cards.png); each card's band reads its colour.
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "models/client.h"
#include "widgets/orders/order_card_painter.h"

namespace board_test {
namespace gallery_cases {

using zunaro::OrderCardListDashboard;
using zunaro::OrderCardPainter;

// Each card is stored with the band colour it should get, so a new state is one more pair in the
// list. All cards go into one image, and the band pixels are read back from that image at the end.
// The order of the pairs matters, because the options button check picks out a card by its index.
TEST(CardGallery, EveryStatePaintsItsBand) {
  kit2::KitScope kit;
  // The second value is an opaque ARGB colour and is compared whole, alpha included.
  std::vector<std::pair<Order, QRgb>> cards;
  Order counter = baseOrder(QStringLiteral("Balcão 7"));
  addLine(counter, Line::delivered, 48.9);
  cards.emplace_back(counter, 0xFF50C6B1);
  Order free = baseOrder(QStringLiteral("Mesa 4"));
  free.orderType = zunaro::OrderTypeEnum::table;
  free.isOpen = false;
  cards.emplace_back(free, 0xFF5083C6);
  Order pending = baseOrder(QStringLiteral("Entrega João"));
  pending.orderType = zunaro::OrderTypeEnum::delivery;
  pending.origin = QStringLiteral("online_menu");
  // This order has no lines, so its band is red even though undelivered items are flagged below.
  pending.status = QStringLiteral("pending");
  cards.emplace_back(pending, 0xFFFF697A);
  Order waiter = baseOrder(QStringLiteral("Mesa 9"));
  waiter.orderType = zunaro::OrderTypeEnum::table;
  waiter.waiterCallPending = true;
  waiter.waiterCallCreatedAt = boardNow().addSecs(-300);
  addLine(waiter, Line::delivered);
  cards.emplace_back(waiter, 0xFF50C6B1);
  Order paid = baseOrder(QStringLiteral("Retirada Ana"));
  paid.orderType = zunaro::OrderTypeEnum::withdrawal;
  addLine(paid, Line::delivered, 30);
  zunaro::Payment payment;
  payment.value = 30;
  paid.payments.push_back(payment);
  // The payment of 30 covers the single line of 30, and closing at 14:20 is what takes the options
  // button away. This is index 4.
  paid.closeDate = boardNow().addSecs(-600);
  cards.emplace_back(paid, 0xFF50C6B1);
  Order cleaning = baseOrder(QStringLiteral("Mesa 2 — aniversário da Maria com a família"));
  cleaning.orderType = zunaro::OrderTypeEnum::table;
  cleaning.needsCleaning = true;
  cleaning.isSelected = true;
  // 26 hours before creation is 4 March, 10:00, which makes the event retroactive.
  cleaning.eventDate = cleaning.createdAt.addSecs(-3600 * 26);
  addLine(cleaning, Line::undelivered, 112);
  cards.emplace_back(cleaning, 0xFFFFAE71);

  // Flagging of undelivered items is on, and the last card needs that for its orange band.
  auto env = environment({QStringLiteral("delete_order")}, true);
  const int w = 180;
  const int h = 198;
  // Six cards of 180 with gaps of 12 give 6 * 192 + 12 = 1164 pixels across and 198 + 24 = 222
  // down.
  QImage image(cards.size() * (w + 12) + 12, h + 24, QImage::Format_ARGB32);
  image.fill(QColor::fromRgba(0xFFF3F4F7));
  {
    // The inner block ends the painter before the image is saved and its pixels are read.
    QPainter painter(&image);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const QRectF rect(12 + i * (w + 12), 12, w, h);
      OrderCardPainter::paint(painter,
                              OrderCardListDashboard::layout(cards[i].first, env, rect, true),
                              {false, false, 0.5});
    }
  }
  image.save(QDir::temp().filePath(QStringLiteral("order_cards.png")));
  // Only the closed pick-up order has no options button.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const auto card = OrderCardListDashboard::layout(cards[i].first, env, {0, 0, 180, 198}, true);
    EXPECT_EQ(card.has(zunaro::OrderCardPart::MenuButton), i != 4) << i;
  }
  // Card i starts at x = 12 + i * 192, so card 2 is sampled at (400, 32), 4 pixels in from its
  // left edge and 20 below its top.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // Left of the type tile, in the band.
    EXPECT_EQ(image.pixel(12 + i * (w + 12) + 4, 12 + 20), cards[i].second) << i;
  }
}

}  // namespace gallery_cases
}  // namespace board_test
