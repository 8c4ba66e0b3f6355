#pragma once

#include <functional>

#include "models/order.h"
#include "widgets/kit/kit_dialog.h"

class QPushButton;
class QToolButton;

namespace zunaro {

class Feedback;
class UrlLauncherPlugin;

// The chat dialog of an order's client: "abrir_conversa" opens a chat with
// the client, "enviar_detalhes_pedido" one filled with the order's receipt
// text. Each button closes the dialog first, then hands the click-to-chat
// link to the launcher (the send address when the launcher cannot open it).
// A failure is written to the log and shown as an error toast.
class ClientModalSendMessage : public KitDialog {
  Q_OBJECT

 public:
  // `receiptText` makes the order's text when the details are sent.
  ClientModalSendMessage(Order order, UrlLauncherPlugin* launcher, Feedback* feedback,
                         std::function<QString()> receiptText, QWidget* parent = nullptr);

  QPushButton* chatButton() const { return chat_; }
  QPushButton* detailsButton() const { return details_; }
  QToolButton* closeButton() const { return close_; }

  // The two operations, usable without the dialog.
  static void openWhatsAppChat(const Order& order, UrlLauncherPlugin* launcher, Feedback* feedback);
  static void sendOrderDetails(const Order& order, UrlLauncherPlugin* launcher, Feedback* feedback,
                               const std::function<QString()>& receiptText);

 private:
  Order order_;
  UrlLauncherPlugin* launcher_{};
  Feedback* feedback_{};
  std::function<QString()> receiptText_;
  QPushButton* chat_{};
  QPushButton* details_{};
  QToolButton* close_{};
};

}  // namespace zunaro
