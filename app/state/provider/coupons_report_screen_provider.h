#pragma once

#include <QString>

#include <QCoroTask>

#include "models/coupon_report.h"
#include "provider/notifier_default.h"
#include "utils/clock.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

struct CouponsReportDeps {
  Api* api{};
  Feedback* feedback{};
  // "Today" for the default period; empty: the system clock.
  Clock clock{};
};

// The coupons report's state: the period as the filter's local texts
// (filled with the current month before the first request), the last
// report received, and the request run at once and by "buscar". A reply
// of a superseded request changes nothing.
class CouponsReportScreenProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(CouponsReportScreenProvider)

 public:
  explicit CouponsReportScreenProvider(CouponsReportDeps deps, bool startAtOnce = true,
                                       QObject* parent = nullptr);

  // "dd/MM/yyyy HH:mm:ss", local.
  const QString& startText() const { return startText_; }
  const QString& endText() const { return endText_; }
  // The filter's reports: they change the texts, they do not search.
  void setStartText(const QString& text) { startText_ = text; }
  void setEndText(const QString& text) { endText_ = text; }
  const CouponReport& report() const { return report_; }
  // Grows with every report received.
  quint64 reportGeneration() const { return reportGeneration_; }

  // `date_ini` and `date_end` in UTC, each only when its text is not empty.
  Json body() const;
  [[nodiscard]] QCoro::Task<void> getReport();

 private:
  CouponsReportDeps deps_;
  QString startText_;
  QString endText_;
  CouponReport report_;
  quint64 generation_{0};
  quint64 reportGeneration_{0};
};

}  // namespace zunaro
