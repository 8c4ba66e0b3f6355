#pragma once

#include <QList>
#include <QWidget>

#include "models/printer.h"

namespace zunaro {

// The bodies of the sheets the dashboard opens. The automatic printing
// rules, the notification sound settings and the order-card legend come with
// their own screens; until then each sheet says what it will hold.

// "Your account was connected on another device".
class WasLoggedModalWidget : public QWidget {
  Q_OBJECT
 public:
  explicit WasLoggedModalWidget(QWidget* parent = nullptr);
};

// The automatic printing rules for these printers.
class AutoPrintModalWidget : public QWidget {
  Q_OBJECT
 public:
  explicit AutoPrintModalWidget(QList<Printer> printers, QWidget* parent = nullptr);
  const QList<Printer>& printers() const { return printers_; }

 private:
  QList<Printer> printers_;
};

class NotificationSettingsModalWidget : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationSettingsModalWidget(QWidget* parent = nullptr);
};

// The colours of the order cards.
class OrderSubtitleModal : public QWidget {
  Q_OBJECT
 public:
  explicit OrderSubtitleModal(QWidget* parent = nullptr);
};

}  // namespace zunaro
