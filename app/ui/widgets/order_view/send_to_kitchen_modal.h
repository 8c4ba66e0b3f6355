#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/order.h"
#include "provider/send_to_kitchen_modal_provider.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class Api;
class ButtonApp;
class Feedback;
class SwitchApp;

// The sheet's body: the icon, the title and hint, one switch row per line
// not sent yet, "cancelar" and the send button with the count of lines
// switched on. Redrawn at every change of its holder.
class SendToKitchenModalContent : public QWidget {
  Q_OBJECT

 public:
  SendToKitchenModalContent(SendToKitchenModalProvider* provider, Order order,
                            std::function<void()> onCancel, std::function<void(Order)> onSent,
                            QWidget* parent = nullptr);

  QList<SwitchApp*> rows() const { return rows_; }
  ButtonApp* cancelButton() const { return cancel_; }
  ButtonApp* sendButton() const { return send_; }

 private:
  void refresh();
  QCoro::Task<void> send();

  QPointer<SendToKitchenModalProvider> provider_;
  Order order_;
  std::function<void()> onCancel_;
  std::function<void(Order)> onSent_;
  QVBoxLayout* rowColumn_{};
  QList<SwitchApp*> rows_;
  QList<qint64> rowIds_;
  ButtonApp* cancel_{};
  ButtonApp* send_{};
};

// Sends the order's unsent lines to the kitchen display: the user switches
// each line on or off and sends the chosen ones in one call. On success the
// sheet closes and hands back the order with the lines' kitchen state.
class SendToKitchenModal : public QWidget {
  Q_OBJECT

 public:
  SendToKitchenModal(Api& api, Feedback* feedback, Order order, std::function<void()> onCancel,
                     std::function<void(Order)> onSent, QWidget* parent = nullptr);

  SendToKitchenModalProvider& provider() const;
  SendToKitchenModalContent* content() const { return content_; }

  // Opens the sheet over `context`; completes when it closes, with the
  // updated order after a send, or nothing. While a send runs the sheet
  // cannot be closed.
  [[nodiscard]] static QCoro::Task<std::optional<Order>> open(QPointer<QWidget> context, Api& api,
                                                              Feedback& feedback, Order order);

 private:
  QPointer<SendToKitchenModalProvider> provider_;
  SendToKitchenModalContent* content_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
