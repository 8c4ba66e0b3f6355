#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// An order's `status` (held as text on the order; this serves filters and
// labels).
enum class OrderStatusEnum { pending, opened, canceled, archived, closed, delivering, withdrawal };

inline constexpr std::array<enum_table::Entry<OrderStatusEnum>, 7> kOrderStatusEnumTable{{
    {OrderStatusEnum::pending, "pending", "pending", "status_pendente"},
    {OrderStatusEnum::opened, "opened", "opened", "status_em_preparo"},
    {OrderStatusEnum::canceled, "canceled", "canceled", "status_cancelado"},
    {OrderStatusEnum::archived, "archived", "archived", "arquivados"},
    {OrderStatusEnum::closed, "closed", "closed", "fechado"},
    {OrderStatusEnum::delivering, "delivering", "delivering", "status_saiu_para_entrega"},
    {OrderStatusEnum::withdrawal, "withdrawal", "withdrawal", "aguardando_retirada"},
}};

template <>
struct EnumTraits<OrderStatusEnum> : enum_table::Traits<"OrderStatusEnum", kOrderStatusEnumTable> {
};

// Shown, untranslated, for an order without a known status.
inline constexpr const char* kUnknownOrderStatusText = "Status Desconhecido";

// Exact, case-sensitive match of the member name; null and unknown texts give
// nothing.
inline std::optional<OrderStatusEnum> orderStatusEnumFromString(
    const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  return enum_table::byName(kOrderStatusEnumTable, *text);
}

// Label keys of the order's status panel (`OrderStatusEnumClientNames`); the
// report screens and filters (`OrderStatusEnumNames`) use labelKey. A
// closed order reads as finished to the client.
inline QString clientLabelKey(OrderStatusEnum v) {
  if (v == OrderStatusEnum::closed) return QStringLiteral("status_finalizado");
  return labelKey(v);
}

namespace order_status_detail {
// The label under the key `keyOf` gives; the untranslated unknown-status
// text for none.
inline QString nameOf(std::optional<OrderStatusEnum> status, QString (*keyOf)(OrderStatusEnum)) {
  if (!status) return QString::fromLatin1(kUnknownOrderStatusText);
  return Translations::tr(keyOf(*status));
}
}  // namespace order_status_detail

// Labels of the report screens and filters. Plain objects without state.
class OrderStatusEnumNames {
 public:
  // The translated label; the untranslated unknown-status text for none.
  static QString getName(std::optional<OrderStatusEnum> status) {
    return order_status_detail::nameOf(status, &labelKey<OrderStatusEnum>);
  }
  // The label of a status text, read with orderStatusEnumFromString.
  static QString getNameFromString(const std::optional<QString>& text) {
    return getName(orderStatusEnumFromString(text));
  }
};

// Labels of the order's status panel: as above, except that a closed order
// reads as finished.
class OrderStatusEnumClientNames {
 public:
  static QString getName(std::optional<OrderStatusEnum> status) {
    return order_status_detail::nameOf(status, &clientLabelKey);
  }
  static QString getNameClientFromString(const std::optional<QString>& text) {
    return getName(orderStatusEnumFromString(text));
  }
};

}  // namespace zunaro
