#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "models/order.h"
#include "widgets/payments/order_payments_deps.h"
#include "widgets/kit/holder_link.h"

namespace zunaro {

class AcceptOrDeclineOnlineOrderWidgetProvider;
class AcceptOrDeclineOnlineTableOrderWidgetProvider;
class AcceptOrDeclineOrderProviderBase;
class Api;
class ButtonApp;
class Feedback;

// The row of "recusar" (light brand tone, dark text) and "aceitar" (dark
// brand tone, light text) under the totals of a pending online-menu order;
// both busy while the holder works.
class AcceptOrDeclineButtons : public QWidget {
  Q_OBJECT

 public:
  AcceptOrDeclineButtons(AcceptOrDeclineOrderProviderBase* provider,
                         std::function<void()> onDecline, QWidget* parent = nullptr);

  ButtonApp* declineButton() const { return decline_; }
  ButtonApp* acceptButton() const { return accept_; }

 private:
  void refresh();

  AcceptOrDeclineOrderProviderBase* provider_;
  ButtonApp* decline_{};
  ButtonApp* accept_{};
};

// The panel of a pending online-menu order of any type but table. The
// widget takes its holder over.
class AcceptOrDeclineOnlineOrderWidget : public AcceptOrDeclineButtons {
  Q_OBJECT

 public:
  explicit AcceptOrDeclineOnlineOrderWidget(AcceptOrDeclineOnlineOrderWidgetProvider* provider,
                                            QWidget* parent = nullptr);

  AcceptOrDeclineOnlineOrderWidgetProvider* provider() const { return provider_; }

  // The decline form in a bottom sheet over `context`; completes when the
  // sheet closes, with the declined order (the sheet has closed by then).
  // Its payment dialog works with `deps` (its api must be set).
  [[nodiscard]] static QCoro::Task<std::optional<Order>> openDeclineForm(OrderPaymentsDeps deps,
                                                                         QPointer<QWidget> context,
                                                                         Order order);

 private:
  AcceptOrDeclineOnlineOrderWidgetProvider* provider_;
  HolderLink holderLink_;
};

// The panel of a pending online-menu table order. The widget takes its
// holder over.
class AcceptOrDeclineOnlineTableOrderWidget : public AcceptOrDeclineButtons {
  Q_OBJECT

 public:
  explicit AcceptOrDeclineOnlineTableOrderWidget(
      AcceptOrDeclineOnlineTableOrderWidgetProvider* provider, QWidget* parent = nullptr);

  AcceptOrDeclineOnlineTableOrderWidgetProvider* provider() const { return provider_; }

 private:
  AcceptOrDeclineOnlineTableOrderWidgetProvider* provider_;
  HolderLink holderLink_;
};

}  // namespace zunaro
