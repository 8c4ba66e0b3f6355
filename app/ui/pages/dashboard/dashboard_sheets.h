#pragma once

#include <QList>
#include <QWidget>

#include "models/printer.h"

class QLabel;

namespace zunaro {

class AuthProvider;
class BottomSheetDialog;
class ButtonApp;
class WasLoggedModalWidgetProvider;

// The bodies of the sheets the dashboard opens. The notification sound
// settings come with their own screen; until then its sheet says what it
// will hold.

// After a sign-in that disconnected another device: what happened, and the
// four steps to give others their own access as employees, with the
// tutorial video. It takes its holder over.
class WasLoggedModalWidget : public QWidget {
  Q_OBJECT
 public:
  explicit WasLoggedModalWidget(WasLoggedModalWidgetProvider* provider, QWidget* parent = nullptr);

  WasLoggedModalWidgetProvider& provider() const { return *provider_; }
  ButtonApp* tutorialButton() const { return tutorial_; }
  ButtonApp* understoodButton() const { return understood_; }
  // The steps' texts, in order.
  QStringList steps() const { return steps_; }

 private:
  WasLoggedModalWidgetProvider* provider_{};
  ButtonApp* tutorial_{};
  ButtonApp* understood_{};
  QStringList steps_;
};

class NotificationSettingsModalWidget : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationSettingsModalWidget(QWidget* parent = nullptr);
};

// One legend row: a colour square, a title and a description under it.
class LegendItem : public QWidget {
  Q_OBJECT
 public:
  LegendItem(const QColor& color, const QString& title, const QString& description,
             QWidget* parent = nullptr);
  QColor color() const { return color_; }
  QString title() const;
  QString description() const;

 private:
  QColor color_;
  QLabel* title_{};
  QLabel* description_{};
};

// The colour legend of the order cards: the band colours of the same rule
// the cards follow, with the undelivered-items row only when the company
// flags undelivered orders.
class OrderSubtitleModal : public QWidget {
  Q_OBJECT
 public:
  explicit OrderSubtitleModal(bool notifyUndeliveredOrders, QWidget* parent = nullptr);

  // Opens the legend sheet over the window of `context` for the company of
  // `auth` (none: the plain legend) and returns at once.
  static BottomSheetDialog* show(const AuthProvider* auth, QWidget* context);

  QList<LegendItem*> rows() const { return rows_; }

 private:
  QList<LegendItem*> rows_;
};

}  // namespace zunaro
