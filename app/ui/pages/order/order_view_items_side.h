#pragma once

#include <QWidget>

#include <optional>

#include "models/order.h"
#include "pages/order/order_view_session.h"
#include "provider/order_line_session.h"

class QStackedWidget;

namespace zunaro {

class AuditLogsTabProvider;
class OrderItemsList;
class OrderSummaryReceiptCard;
class OrderViewPager;
class OrderViewScreenProvider;
class OrderViewTabBar;

// The order view's items side: the tabs (lines, receipt, audit log when
// allowed) with their pager, or the empty view when the order has no lines.
// Shows what the holder holds; every control calls an operation of it.
class OrderViewItemsSide : public QWidget {
  Q_OBJECT

 public:
  OrderViewItemsSide(OrderViewScreenProvider* provider, OrderViewSession session,
                     QWidget* parent = nullptr);
  ~OrderViewItemsSide() override;

  // Brings the side up to date with the holder.
  void refresh();

  OrderViewTabBar* tabBar() const { return tabBar_; }
  OrderViewPager* pager() const { return pager_; }
  OrderItemsList* itemsList() const { return itemsList_; }
  OrderSummaryReceiptCard* summaryCard() const { return summary_; }
  // The audit log tab's holder; null until the tab first exists.
  AuditLogsTabProvider* auditLogs() const { return auditLogs_; }

 private:
  QWidget* makeCard(const OrderItem& item, int index, QWidget* parent);
  void updateCard(QWidget* card, const OrderItem& item, int index);
  OrderLineSession lineSession() const;
  void onTabEntered(int index);

  OrderViewScreenProvider* provider_{};
  OrderViewSession session_;

  QStackedWidget* itemsStack_{};
  QWidget* emptyPage_{};
  bool emptyCanChange_{false};
  QWidget* tabsPage_{};
  OrderViewTabBar* tabBar_{};
  OrderViewPager* pager_{};
  OrderItemsList* itemsList_{};
  OrderSummaryReceiptCard* summary_{};
  int pagesWithAudit_{-1};
  quint64 shownRevision_{~quint64(0)};
  std::optional<OrderLineSession> cardSession_;
  AuditLogsTabProvider* auditLogs_{};
};

}  // namespace zunaro
