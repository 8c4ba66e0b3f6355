#pragma once

// What an order line's card shows and where it paints it: shared by the
// card's building (orders_card_item.cpp) and its arrangement and painting
// (orders_card_arranger.cpp).

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "widgets/kit/kit_painting.h"
#include "widgets/order_editing/order_item_badges.h"

class QTextLayout;

namespace zunaro {
namespace orders_card {

inline const QColor kCardText = QColor::fromRgba(0xFF232323);
inline const QColor kCardGrey = QColor::fromRgba(0xFF8A8A8A);
inline const QColor kRetroactiveOrange = QColor::fromRgba(0xFFFFAE71);
inline const QString kShownDate = QStringLiteral("dd/MM/yyyy HH:mm");
inline constexpr int kActionHeight = 34;
inline constexpr int kActionWidth = 42;

// One painting step of a card.
struct CardPaintOp {
  enum class Kind { Text, Wrapped, Chip, Tint, Dot, Fill, Icon, Clock, Avatar, Outline };
  Kind kind{Kind::Text};
  QRectF box;
  QString text;
  QFont font;
  QColor color;
  QColor fill;
  int flags{0};
  double radius{0};
  std::shared_ptr<QTextLayout> layout;
  const OrderItemChip* chip{};
};

// What the card shows, worked out from the line once per build.
struct CardFace {
  struct OptionRow {
    QString chip;  // "2×" for an option taken more than once
    QString name;
    QString value;
    QString breakdown;
  };
  struct Detail {
    enum class Kind { Header, Combo, Flavor, Additional, OptionGroup, Observation };
    Kind kind{Kind::Header};
    QString icon;  // a header's
    QString text;  // a header's title, the combo text, a name, the observation
    QString lead;  // a flavour's amount
    QString value;
    QString breakdown;
    int deleteIndex{-1};
    std::vector<OptionRow> options;
  };

  QString name;
  QString total;
  QString unit;
  std::optional<OrderItemChip> kds;
  std::optional<OrderItemChip> payment;
  bool paymentRoom{false};
  std::vector<Detail> details;
  QStringList sectionTitles;
  QStringList flavorPrices;
  int additionals{0};
  bool hasUser{false};
  QString userInitial;
  QString footerUser;
  QString footerPhotoThumb;
  QString footerDate;
  KitTextStyle footerDateStyle;
  QString footerIcon;
};

// What is painted where, for one width.
struct CardArrangement {
  int width{-1};
  int height{0};
  std::vector<CardPaintOp> ops;
  QRect check;
  QRect delivered;
  std::vector<QRect> deletes;
  std::vector<QRect> buttons;  // in actionButtons() order
  // The brand colour the ops were drawn up in: another one lays them out anew.
  QColor primary;
};

}  // namespace orders_card
}  // namespace zunaro
