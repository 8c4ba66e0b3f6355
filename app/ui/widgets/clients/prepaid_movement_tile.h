#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "models/client_prepaid_statement.h"
#include "widgets/kit/painted_row.h"

namespace zunaro {

// One movement of a prepaid balance, painted as one light row: a white
// rounded card with the type's icon, then the type's label, the details
// (method · user · date, two lines at most), the observations (three lines
// at most) and "ver_pedido" when it opens an order, and at the right the
// signed value over the balance after it. Sign and colour follow the credit
// flag; the icon follows the type. The whole card is its one action, and
// only when given `onTap`: a tap, or Space or Enter once Tab reached it.
// A row without `onTap` takes no focus.
class PrepaidMovementTile : public PaintedRow {
  Q_OBJECT

 public:
  explicit PrepaidMovementTile(const ClientPrepaidMovement& movement,
                               std::function<void()> onTap = {}, QWidget* parent = nullptr);
  ~PrepaidMovementTile() override;

  // The texts as they show; empty where the row shows none.
  const QString& typeText() const { return type_; }
  const QString& detailsText() const { return details_; }
  const QString& observationsText() const { return observations_; }
  const QString& valueText() const { return value_; }
  const QString& balanceText() const { return balance_; }
  // "ver_pedido" when the row opens an order, else empty.
  const QString& orderLinkText() const { return orderLink_; }
  QString iconName() const { return iconName_; }
  QColor accent() const { return accent_; }

  static QString iconFor(PrepaidMovementTypeEnum type);
  // "+ R$ 10,00" for a credit, "- R$ 10,00" otherwise.
  static QString signedValue(const ClientPrepaidMovement& movement);
  // Method, user and local date ("dd/MM/yy HH:mm") joined by " · ".
  static QString details(const ClientPrepaidMovement& movement);

  QList<Target> targets() const override;
  int heightForWidth(int width) const override;

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  QString toolTipAt(const QPoint& pos) const override;
  double focusRadius(int target) const override;

 private:
  struct Placed;
  // The row laid out at `width`, kept until the width changes.
  const Placed& placed(int width) const;

  std::function<void()> onTap_;
  QString iconName_;
  QColor accent_;
  QString type_;
  QString details_;
  QString observations_;
  QString orderLink_;
  QString value_;
  QString balance_;
  mutable std::unique_ptr<Placed> placed_;
};

}  // namespace zunaro
