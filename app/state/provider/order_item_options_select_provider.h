#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "models/order_item_option.h"
#include "models/product_option_group.h"
#include "provider/notifier_default.h"

namespace zunaro {

// The option chooser's state: the product's option groups, the amount
// chosen of each option under its key "<group id>_<option id>", each
// group's selection rules, and the confirmation that hands the picker the
// chosen options in group and option order. Starts empty at every opening.
class OrderItemOptionsSelectProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnConfirm = std::function<void(const QList<OrderItemOption>&)>;

  OrderItemOptionsSelectProvider(QList<ProductOptionGroup> groups, OnConfirm onConfirm,
                                 Feedback* feedback = nullptr, QObject* parent = nullptr);

  const QList<ProductOptionGroup>& groups() const { return groups_; }

  static QString _key(qint64 groupId, qint64 optionId);
  int amountFor(qint64 groupId, qint64 optionId) const;
  bool isSelected(qint64 groupId, qint64 optionId) const;
  int distinctSelectedInGroup(qint64 groupId) const;
  int totalAmountInGroup(qint64 groupId) const;
  double totalExtra() const;

  void selectSingle(const ProductOptionGroup& group, const ProductOption& option);
  void toggleMultiple(const ProductOptionGroup& group, const ProductOption& option);
  void incrementQuantity(const ProductOptionGroup& group, const ProductOption& option);
  void decrementQuantity(const ProductOptionGroup& group, const ProductOption& option);

  // The message that blocks confirming for this group, or none.
  std::optional<QString> _validateGroup(const ProductOptionGroup& group) const;
  // The grey line under the group's name.
  static QString _groupHint(const ProductOptionGroup& group);
  // The result as confirm builds it (no validation).
  QList<OrderItemOption> chosenOptions() const;
  // "adicionar": validates every group in order, then calls back.
  void confirm();

 private:
  void warn(const QString& text);

  QList<ProductOptionGroup> groups_;
  OnConfirm onConfirm_;
  QHash<QString, int> selection_;
};

}  // namespace zunaro
