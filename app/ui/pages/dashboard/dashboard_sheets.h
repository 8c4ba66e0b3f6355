#pragma once

#include <QList>
#include <QWidget>

#include "models/printer.h"
#include "widgets/kit/holder_link.h"

class QAbstractButton;
class QLabel;

namespace zunaro {

class AuthProvider;
class BottomSheetDialog;
class ButtonApp;
class NotificationSettingsModalProvider;
class WasLoggedModalWidgetProvider;

// The bodies of the sheets the dashboard opens.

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

// The new-order sound of this computer: six sound tiles with a preview
// button each, the repeat count from 1 to 20 and the save button. It takes
// its holder over; closing the sheet releases the preview player.
class NotificationSettingsModalWidget : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationSettingsModalWidget(NotificationSettingsModalProvider* provider,
                                           QWidget* parent = nullptr);

  NotificationSettingsModalProvider& provider() const { return *provider_; }
  // One tile per sound, in the table's order; each is named after its file.
  QList<QWidget*> tiles() const { return tiles_; }
  // The play button of the tile of `fileName`, or null.
  QAbstractButton* previewButton(const QString& fileName) const;
  ButtonApp* minusButton() const { return minus_; }
  ButtonApp* plusButton() const { return plus_; }
  QLabel* timesLabel() const { return times_; }
  ButtonApp* saveButton() const { return save_; }

 private:
  void refresh();

  NotificationSettingsModalProvider* provider_{};
  QList<QWidget*> tiles_;
  ButtonApp* minus_{};
  ButtonApp* plus_{};
  QLabel* times_{};
  ButtonApp* save_{};
  HolderLink holderLink_;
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
