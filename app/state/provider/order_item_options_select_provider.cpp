/*
 * Keeps the chosen amounts in one hash and derives the counts, the extra price and the result from
 * it. The select, toggle and quantity methods change the hash and then notify the listeners; a
 * change that would pass a group's maximum is refused with a warning. Minimums are checked only by
 * confirm, which stops at the first group that fails and otherwise calls back with the options
 * built from the hash.
 */
#include "provider/order_item_options_select_provider.h"

#include <algorithm>

#include "translations/translations.h"

namespace zunaro {
namespace {

QString countText(const char* key, qint64 count) {
  return Translations::tr(QString::fromUtf8(key))
      .replace(QStringLiteral("{count}"), QString::number(count));
}

// The underscore belongs to the prefix: "1_" matches the keys of group 1 only, while a bare "1"
// would also match "12_5" of group 12. It must stay in step with _key.
QString groupPrefix(qint64 groupId) {
  return QString::number(groupId) + u'_';
}

}  // namespace

OrderItemOptionsSelectProvider::OrderItemOptionsSelectProvider(QList<ProductOptionGroup> groups,
                                                               OnConfirm onConfirm,
                                                               Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent),
      groups_(std::move(groups)),
      onConfirm_(std::move(onConfirm)) {}

void OrderItemOptionsSelectProvider::warn(const QString& text) {
  if (Feedback* out = feedback()) out->toast(text, ToastOverlayTypeEnum::warn);
}

QString OrderItemOptionsSelectProvider::_key(qint64 groupId, qint64 optionId) {
  return QString::number(groupId) + u'_' + QString::number(optionId);
}

int OrderItemOptionsSelectProvider::amountFor(qint64 groupId, qint64 optionId) const {
  // The hash holds only amounts above zero, as an option that drops to zero is removed, so a
  // missing key means not chosen.
  return selection_.value(_key(groupId, optionId), 0);
}

bool OrderItemOptionsSelectProvider::isSelected(qint64 groupId, qint64 optionId) const {
  return amountFor(groupId, optionId) > 0;
}

int OrderItemOptionsSelectProvider::distinctSelectedInGroup(qint64 groupId) const {
  const QString prefix = groupPrefix(groupId);
  int count = 0;
  for (auto it = selection_.cbegin(); it != selection_.cend(); ++it) {
    if (it.key().startsWith(prefix) && it.value() > 0) ++count;
  }
  return count;
}

int OrderItemOptionsSelectProvider::totalAmountInGroup(qint64 groupId) const {
  const QString prefix = groupPrefix(groupId);
  int total = 0;
  for (auto it = selection_.cbegin(); it != selection_.cend(); ++it) {
    if (it.key().startsWith(prefix)) total += it.value();
  }
  return total;
}

// Walks the groups because the hash knows amounts but no prices. Two of an option at 1.50 and one
// at 3.00 give 6.00.
double OrderItemOptionsSelectProvider::totalExtra() const {
  double total = 0;
  for (const ProductOptionGroup& group : groups_) {
    for (const ProductOption& option : group.options) {
      total += option.extraValue * amountFor(group.id, option.id);
    }
  }
  return total;
}

// Clears the whole group before inserting, so at most one option stays chosen. Tapping the chosen
// option again keeps it chosen.
void OrderItemOptionsSelectProvider::selectSingle(const ProductOptionGroup& group,
                                                  const ProductOption& option) {
  const QString prefix = groupPrefix(group.id);
  for (auto it = selection_.begin(); it != selection_.end();) {
    // erase already returns the next entry, so the iterator is advanced only when the entry stays.
    it = it.key().startsWith(prefix) ? selection_.erase(it) : std::next(it);
  }
  selection_.insert(_key(group.id, option.id), 1);
  notifyListeners();
}

void OrderItemOptionsSelectProvider::toggleMultiple(const ProductOptionGroup& group,
                                                    const ProductOption& option) {
  const QString key = _key(group.id, option.id);
  if (isSelected(group.id, option.id)) {
    // Removing comes before the limit check, so a full group can still be reduced.
    selection_.remove(key);
  } else if (group.maxSelect && distinctSelectedInGroup(group.id) >= *group.maxSelect) {
    warn(countText("escolha_ate_x", *group.maxSelect));
    return;
  } else {
    selection_.insert(key, 1);
  }
  notifyListeners();
}

void OrderItemOptionsSelectProvider::incrementQuantity(const ProductOptionGroup& group,
                                                       const ProductOption& option) {
  const int amount = amountFor(group.id, option.id);
  // The option's own limit stops the tap silently; only the group's limit below gives a warning.
  if (option.maxPerItem && amount >= *option.maxPerItem) return;
  // The group limit counts pieces, not different options: with a maximum of 3, amounts of 2 and 1
  // fill the group, and a further tap on either is refused.
  if (group.maxSelect && totalAmountInGroup(group.id) >= *group.maxSelect) {
    warn(countText("escolha_ate_x", *group.maxSelect));
    return;
  }
  selection_.insert(_key(group.id, option.id), amount + 1);
  notifyListeners();
}

void OrderItemOptionsSelectProvider::decrementQuantity(const ProductOptionGroup& group,
                                                       const ProductOption& option) {
  const int amount = amountFor(group.id, option.id);
  if (amount <= 0) return;
  if (amount == 1) {
    selection_.remove(_key(group.id, option.id));
  } else {
    selection_.insert(_key(group.id, option.id), amount - 1);
  }
  notifyListeners();
}

std::optional<QString> OrderItemOptionsSelectProvider::_validateGroup(
    const ProductOptionGroup& group) const {
  // A quantity group is measured in pieces, the other kinds in different options: one option taken
  // three times counts as 3 in the first case and 1 in the second.
  const qint64 count = group.selectionType == OptionGroupSelectionTypeEnum::quantity
                           ? totalAmountInGroup(group.id)
                           : distinctSelectedInGroup(group.id);
  // A required group needs at least one choice even when its minimum is missing or 0, and a
  // minimum of 150 is lowered to 99. An optional group uses its minimum as given, or 0 when there
  // is none.
  const qint64 minimum = group.isRequired ? std::clamp<qint64>(group.minSelect.value_or(1), 1, 99)
                                          : group.minSelect.value_or(0);
  if (count < minimum) {
    return group.name + QStringLiteral(": ") + countText("escolha_pelo_menos_x", minimum);
  }
  if (group.maxSelect && count > *group.maxSelect) {
    return group.name + QStringLiteral(": ") + countText("escolha_ate_x", *group.maxSelect);
  }
  return std::nullopt;
}

// The most specific text wins: the single kind first, then both limits, then the maximum or the
// minimum alone. The plain text of the kind remains for a group without limits.
QString OrderItemOptionsSelectProvider::_groupHint(const ProductOptionGroup& group) {
  if (group.selectionType == OptionGroupSelectionTypeEnum::single) {
    return Translations::tr(QStringLiteral("escolha_uma_opcao"));
  }
  if (group.minSelect && group.maxSelect) {
    return Translations::tr(QStringLiteral("escolha_entre_x_e_y"))
        .replace(QStringLiteral("{min}"), QString::number(*group.minSelect))
        .replace(QStringLiteral("{max}"), QString::number(*group.maxSelect));
  }
  if (group.maxSelect) return countText("escolha_ate_x", *group.maxSelect);
  if (group.minSelect) return countText("escolha_pelo_menos_x", *group.minSelect);
  return Translations::tr(group.selectionType == OptionGroupSelectionTypeEnum::multiple
                              ? QStringLiteral("option_group_selection_multiple")
                              : QStringLiteral("option_group_selection_quantity"));
}

QList<OrderItemOption> OrderItemOptionsSelectProvider::chosenOptions() const {
  QList<OrderItemOption> result;
  for (const ProductOptionGroup& group : groups_) {
    for (const ProductOption& option : group.options) {
      const int amount = amountFor(group.id, option.id);
      if (amount <= 0) continue;
      OrderItemOption chosen;
      // The choice belongs to no stored order line yet, so both ids stay 0. Names and price are
      // copied from the group and the option.
      chosen.id = 0;
      chosen.orderItemsId = 0;
      chosen.groupId = group.id;
      chosen.optionId = option.id;
      chosen.groupName = group.name;
      chosen.optionName = option.name;
      chosen.extraValue = option.extraValue;
      chosen.amount = amount;
      result.append(chosen);
    }
  }
  return result;
}

void OrderItemOptionsSelectProvider::confirm() {
  for (const ProductOptionGroup& group : groups_) {
    // Stops at the first failing group, so one warning is shown at a time and the callback never
    // gets a partly valid choice.
    if (std::optional<QString> message = _validateGroup(group)) {
      warn(*message);
      return;
    }
  }
  if (onConfirm_) onConfirm_(chosenOptions());
}

}  // namespace zunaro
