#pragma once

#include <QList>
#include <QStringList>

#include "models/client.h"
#include "widgets/kit/painted_row.h"

namespace zunaro {

// One client in the list, painted: the tick (multiple picker), the
// initial's tile, the name with its chips (phone, e-mail, document) and
// badges, and, for users who manage registrations, the action buttons. A
// tap on the card (or Return on it) opens or ticks the client; Tab reaches
// the tick and each action button.
class ClientCardList : public PaintedRow {
  Q_OBJECT

 public:
  ClientCardList(const Client& client, bool multiSelect, bool canManage, bool canSeeCredit,
                 QWidget* parent = nullptr);

  const Client& client() const { return client_; }
  // The tick of the multiple picker: whether there is one, whether it is
  // ticked and where it is drawn (empty without one).
  bool hasCheck() const { return multiSelect_; }
  bool isChecked() const { return client_.isSelected; }
  QRect checkRect() const;
  // The chip and badge texts in order (tests).
  QStringList chipTexts() const;
  QStringList badgeTexts() const;
  // The action buttons in order ("view_credit", "view_prepaid", "addresses",
  // "update", "delete"); none without the permission.
  const QStringList& actions() const { return actions_; }
  // Where the button of `action` is drawn; empty when the row has none.
  QRect actionRect(const QString& action) const;

  // The card, then the tick, then the action buttons.
  QList<Target> targets() const override;

 Q_SIGNALS:
  void tapped();
  void menuChosen(const QString& action);
  void addressesChosen();

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  QString toolTipAt(const QPoint& pos) const override;
  double focusRadius(int target) const override;

 private:
  struct Chip {
    QString icon;
    QString text;
  };
  struct Badge {
    QString icon;
    QString text;
    QColor colour;
  };
  // Where the chips sit, measured on the first paint: a row never painted
  // (most of a long list) never shapes their texts.
  struct ChipPlace {
    QRect box;
    QString shown;
  };
  void onActivated(int target);
  int columnLeft() const;
  void placeChips() const;

  Client client_;
  bool multiSelect_{false};
  QString initial_;
  QList<Chip> chips_;
  QList<Badge> badges_;
  QStringList actions_;
  mutable QList<ChipPlace> chipPlaces_;
};

}  // namespace zunaro
