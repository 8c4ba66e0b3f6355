#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "models/order.h"

class QLabel;

namespace zunaro {

class AlertButtons;
class Api;
class ArchiveOrderWidgetProvider;
class Feedback;

// The archive confirmation: title and question by whether the order is
// archived, the refusal's message in the error colour, and cancel and
// "arquivar" / "desarquivar".
class ArchiveOrderWidget : public QWidget {
  Q_OBJECT

 public:
  // `onCancel` closes the dialog.
  ArchiveOrderWidget(ArchiveOrderWidgetProvider* provider, std::function<void()> onCancel,
                     QWidget* parent = nullptr);

  // Opens the dialog over `context` (a tap outside does not close it) and
  // completes when it closes: with the changed order after a success (the
  // toast "sucesso" then shows for 4 seconds), else with nothing.
  [[nodiscard]] static QCoro::Task<std::optional<Order>> open(Api& api, Feedback* feedback,
                                                              QPointer<QWidget> context,
                                                              Order order);

  QLabel* message() const { return message_; }
  AlertButtons* buttons() const { return buttons_; }

 private:
  void refresh();

  ArchiveOrderWidgetProvider* provider_;
  std::function<void()> onCancel_;
  QLabel* message_{};
  AlertButtons* buttons_{};
};

}  // namespace zunaro
