#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "models/client.h"
#include "models/order.h"
#include "models/payment_method.h"
#include "models/user.h"
#include "provider/reports/paged_report_provider.h"
#include "utils/enum/order_origin_enum.h"
#include "utils/enum/order_status_enum.h"

namespace zunaro {

// The orders report: the orders of a period, 45 to a page, narrowed by
// clients, employees, status, origin, payment methods and a product text.
// The body starts with `status` (JSON null for "todos"), `page`, `per_page`
// and `product_query` (trimmed, also when empty), then the filter's keys.
class ReportOrdersScreenProvider : public PagedReportProvider<Order> {
 public:
  ReportOrdersScreenProvider(Api& api, Feedback* feedback, QObject* parent = nullptr);

  static ReportPolicy policyOf();
  static constexpr int kProductTextLength = 500;

  const QString& productText() const { return productText_; }
  void setProductText(const QString& text) { productText_ = text; }
  std::optional<OrderOriginEnum> originEnum() const { return filters().origin; }
  // Write the choice and notify; nothing is loaded.
  void setOriginEnum(std::optional<OrderOriginEnum> origin);

  JsonObject searchBody() const override;

 private:
  QString productText_;
};

}  // namespace zunaro
