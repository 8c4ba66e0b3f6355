/*
 * Turns the reason text of an order-updated live event into an enum member, with a catch-all
 * member so that the reader gets a value for every input.
 */
#pragma once

#include "utils/enum/enum_table.h"

namespace zunaro {

// The `reason` of an order-updated live event.
enum class OrderUpdateReasonEnum {
  itemsAdded,
  itemsEdited,
  itemsRemoved,
  paymentAdded,
  closed,
  deleted,
  statusChanged,
  edited,
  itemsTransferredOut,
  itemsTransferredIn,
  tableServiceStarted,
  tableClosed,
  tableCleaningFinished,
  // Both the fallback and a real row of the table, so the text "unknown" and an unrecognised text
  // give the same member.
  unknown,
};

// A new member needs a row at the same position and a larger array size, since entry() uses the
// member's value as the row index without a bounds check.
inline constexpr std::array<enum_table::Entry<OrderUpdateReasonEnum>, 14>
    kOrderUpdateReasonEnumTable{{
        {OrderUpdateReasonEnum::itemsAdded, "itemsAdded", "items_added"},
        {OrderUpdateReasonEnum::itemsEdited, "itemsEdited", "items_edited"},
        {OrderUpdateReasonEnum::itemsRemoved, "itemsRemoved", "items_removed"},
        {OrderUpdateReasonEnum::paymentAdded, "paymentAdded", "payment_added"},
        {OrderUpdateReasonEnum::closed, "closed", "closed"},
        {OrderUpdateReasonEnum::deleted, "deleted", "deleted"},
        {OrderUpdateReasonEnum::statusChanged, "statusChanged", "status_changed"},
        {OrderUpdateReasonEnum::edited, "edited", "edited"},
        {OrderUpdateReasonEnum::itemsTransferredOut, "itemsTransferredOut",
         "items_transferred_out"},
        {OrderUpdateReasonEnum::itemsTransferredIn, "itemsTransferredIn", "items_transferred_in"},
        {OrderUpdateReasonEnum::tableServiceStarted, "tableServiceStarted",
         "table_service_started"},
        {OrderUpdateReasonEnum::tableClosed, "tableClosed", "table_closed"},
        {OrderUpdateReasonEnum::tableCleaningFinished, "tableCleaningFinished",
         "table_cleaning_finished"},
        {OrderUpdateReasonEnum::unknown, "unknown", "unknown"},
    }};

template <>
struct EnumTraits<OrderUpdateReasonEnum>
    : enum_table::Traits<"OrderUpdateReasonEnum", kOrderUpdateReasonEnumTable> {};

// Exact wire value; null and unknown texts give `unknown`.
inline OrderUpdateReasonEnum orderUpdateReasonEnumFromString(const std::optional<QString>& text) {
  // A null text and an unmatched one both arrive as an empty optional, which value_or turns into
  // unknown. "items_added" gives itemsAdded, but the member name "itemsAdded" gives unknown.
  return enum_table::fromOptionalWire<OrderUpdateReasonEnum>(text).value_or(
      OrderUpdateReasonEnum::unknown);
}

}  // namespace zunaro
