#pragma once

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>

#include "models/coupon.h"
#include "utils/clock.h"
#include "widgets/kit/painted_row.h"

class QMenu;

namespace zunaro {

// One coupon of the coupon list, painted as one card: the benefit's icon
// tile, the code over the benefit, a dashed divider, the status pill and
// the usage count with its bar. The options button (its menu: "update",
// "delete") and the activation switch are its targets, there only for users
// who may manage coupons. A click anywhere else on the card is a tap; the
// keyboard reaches the card's targets only.
class CouponCardList : public PaintedRow {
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
  // False without the permission: no options button and no switch.
  bool canManage() const { return canManage_; }
  // Where the options button is drawn; empty without the permission.
  QRect menuButtonRect() const;
  // The switch's whole box, a click anywhere in it toggles; empty without
  // the permission.
  QRect switchRect() const;
  // The switch's track inside it.
  QRectF switchTrackRect() const;
  // The switch shows is_active, not the status.
  bool switchOn() const { return coupon_.isActive; }
  // The menu the button opens, made when first asked for; null without
  // the permission.
  QMenu* menu();
  // Opens the menu under its button, as a click on it does.
  void openMenu();

  // The options button, then the switch; none without the permission.
  QList<Target> targets() const override;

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

  enum TargetIndex { menuTarget = 0, switchTarget = 1 };

 Q_SIGNALS:
  void tapped();
  void switched(bool value);
  // "update" or "delete".
  void menuChosen(const QString& choice);

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  double focusRadius(int target) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void run(int target);

  Coupon coupon_;
  int index_{0};
  CouponStatusEnum status_{CouponStatusEnum::active};
  bool canManage_{false};
  // A left press landed off the targets: its release inside the card taps.
  bool pressedOff_{false};
  QMenu* menu_{};
};

}  // namespace zunaro
