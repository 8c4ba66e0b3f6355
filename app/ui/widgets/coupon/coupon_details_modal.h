#pragma once

#include <QPointer>
#include <QWidget>

#include "models/order.h"
#include "widgets/kit/holder_link.h"

class QVBoxLayout;

namespace zunaro {

class Api;
class BottomSheetDialog;
class CouponDetailsModalProvider;

// The coupon an order used: its code, the benefit lines of the loaded
// coupon (none while loading or after an error) and the discount the order
// received. The widget takes its holder over.
class CouponDetailsModal : public QWidget {
  Q_OBJECT

 public:
  CouponDetailsModal(QString couponCode, double discount, CouponDetailsModalProvider* provider,
                     QWidget* parent = nullptr);

  CouponDetailsModalProvider* provider() const { return provider_; }
  // The texts of the benefit lines shown now, top to bottom.
  QStringList benefitLines() const;

  // The bottom sheet titled "cupom" over `context`'s window for the order's
  // coupon; the holder is made with the order's coupon id (0 without one)
  // and starts loading at once.
  static BottomSheetDialog* openSheet(Api& api, QWidget* context, const Order& order);

 private:
  void refresh();

  QString couponCode_;
  double discount_;
  CouponDetailsModalProvider* provider_;
  QVBoxLayout* benefits_{};
  QWidget* spinner_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
