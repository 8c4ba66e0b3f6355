#pragma once

#include <QColor>
#include <QString>

#include "models/coupon_report_item.h"
#include "pages/reports/report_page.h"
#include "utils/clock.h"

class QLabel;
class QPainter;

namespace zunaro {

class AppScope;
class CouponsReportScreenProvider;
class ReportPaintedList;

// What one coupon's row shows, as painted.
struct CouponReportRowLook {
  QString code;
  // The type's name, " · ", "usos: " and the uses.
  QString detail;
  QString discount;
  bool deleted{false};
  QColor codeColor;
  QColor discountColor;
};

// The route "/coupons/report": the uses and the discount of every coupon in
// a period, deleted coupons included. It asks at once for the current month
// and again on "buscar"; two totals above one painted row per coupon.
class CouponsReportScreen : public ReportPage {
  Q_OBJECT

 public:
  explicit CouponsReportScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over; `clock` is the filter's "today".
  CouponsReportScreen(CouponsReportScreenProvider* provider, ToolbarDeps toolbar, Clock clock = {},
                      QWidget* parent = nullptr);

  CouponsReportScreenProvider& provider() const { return *provider_; }
  QLabel* usesValue() const { return uses_; }
  QLabel* discountValue() const { return discount_; }
  ReportPaintedList* rowList() const { return list_; }

  static CouponReportRowLook rowLook(const CouponReportItem& item);
  static int rowHeight();
  static void paintRow(QPainter& painter, const QRect& box, const CouponReportRowLook& look);

 protected:
  bool hasContent() const override;
  void refreshContent() override;

 private:
  QWidget* totalCard(const QString& iconName, const QString& label, QLabel** value);

  CouponsReportScreenProvider* provider_{};
  QLabel* uses_{};
  QLabel* discount_{};
  ReportPaintedList* list_{};
  // The looks of the rows shown, made once per report.
  QList<CouponReportRowLook> looks_;
  quint64 shownGeneration_{0};
};

}  // namespace zunaro
