#pragma once

#include <QColor>
#include <QFrame>
#include <QRectF>
#include <QString>

#include <optional>

#include "models/coupon.h"
#include "utils/clock.h"
#include "widgets/kit/pressable.h"

class QMenu;

namespace zunaro {

class KitIconButton;
class SwitchApp;

// One coupon of the coupon list, painted as one card: the benefit's icon
// tile, the code over the benefit, a dashed divider, the status pill and
// the usage count with its bar. The menu ("update", "delete") and the
// activation switch are there only for users who may manage coupons.
class CouponCardList : public Pressable<QFrame> {
  Q_OBJECT

 public:
  static constexpr int kHeight = 126;
  static constexpr int kBarWidth = 140;
  static constexpr int kBarHeight = 6;

  CouponCardList(const Coupon& coupon, int index, bool canManage, Clock clock = {},
                 QWidget* parent = nullptr);

  const Coupon& coupon() const { return coupon_; }
  int index() const { return index_; }
  // The status at the card's clock when it was made.
  CouponStatusEnum status() const { return status_; }
  // Drawn at 55 % for a switched-off or ended coupon.
  bool dimmed() const;
  QString statusText() const;
  QString benefitText() const { return benefitLabel(coupon_); }
  QString usageText() const { return usageLabel(coupon_); }
  // Where the pill and the bar are drawn (the bar's rect is empty without a
  // usage limit).
  QRectF pillRect() const;
  QRectF barRect() const;
  // Null without the permission.
  KitIconButton* menuButton() const { return menuButton_; }
  // The menu the button opens, made when first asked for; null without
  // the permission.
  QMenu* menu();
  SwitchApp* activeSwitch() const { return switch_; }

  static QColor statusColor(CouponStatusEnum status);
  // "10% OFF", "12.5% OFF", money followed by " OFF", or free shipping.
  static QString benefitLabel(const Coupon& coupon);
  // "3" or "3/10", then the lower-cased word for uses.
  static QString usageLabel(const Coupon& coupon);
  // usages ÷ limit clamped to 0…1; none without a limit above 0.
  static std::optional<double> usageFraction(const Coupon& coupon);
  // Dark orange when used up, orange from 0.8, else `primary`. Takes the
  // unclamped share.
  static QColor usageBarColor(const Coupon& coupon, const QColor& primary);

  QSize sizeHint() const override;

 Q_SIGNALS:
  void tapped();
  void switched(bool value);
  // "update" or "delete".
  void menuChosen(const QString& choice);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void tap() override { Q_EMIT tapped(); }

 private:
  void placeControls();

  Coupon coupon_;
  int index_{0};
  CouponStatusEnum status_{CouponStatusEnum::active};
  KitIconButton* menuButton_{};
  QMenu* menu_{};
  SwitchApp* switch_{};
};

}  // namespace zunaro
