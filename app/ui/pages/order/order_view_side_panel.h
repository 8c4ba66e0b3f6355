#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/order/order_view_session.h"

class QScrollArea;
class QVBoxLayout;

namespace zunaro {

class OrderViewScreenProvider;

// The order view's side panel: the totals with the order's details (and the
// accept-or-decline panel of a pending online-menu order) scrolling, the
// actions under them, and the pay button pinned at the bottom. Rebuilt from
// the holder on every refresh.
class OrderViewSidePanel : public QWidget {
  Q_OBJECT

 public:
  // `context` is the widget the decline form opens over.
  OrderViewSidePanel(OrderViewScreenProvider* provider, OrderViewSession session, QWidget* context,
                     QWidget* parent = nullptr);

  // Builds the panel afresh from the holder.
  void refresh();

 private:
  // The accept-or-decline panel of a pending online-menu order; null when
  // the order or the user gets none.
  QWidget* makeAcceptOrDeclinePanel(QWidget* parent);

  OrderViewScreenProvider* provider_{};
  OrderViewSession session_;
  QPointer<QWidget> context_;
  QScrollArea* sideScroll_{};
  QPointer<QWidget> sideContent_;
  // The actions under it.
  QPointer<QWidget> sideActions_;
  QVBoxLayout* payHost_{};
  QPointer<QWidget> payButton_;
};

}  // namespace zunaro
