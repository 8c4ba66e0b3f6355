#pragma once

#include "models/printer.h"
#include "utils/enum/auto_print_items_scope_enum.h"
#include "utils/enum/auto_print_layout_enum.h"
#include "utils/enum/auto_print_order_filter_enum.h"
#include "utils/enum/auto_print_origin_filter_enum.h"
#include "utils/json.h"

#include <QList>

#include <optional>

namespace zunaro {

// One automatic printing rule, kept only on the machine (preferences key
// "autoPrintRules", a list of toMap maps).
class AutoPrintRule {
 public:
  qint64 id{};  // creation time in ms
  Printer printer;
  AutoPrintLayoutEnum layout{AutoPrintLayoutEnum::receipt};
  AutoPrintOrderFilterEnum orderFilter{AutoPrintOrderFilterEnum::all};
  AutoPrintOriginFilterEnum originFilter{AutoPrintOriginFilterEnum::all};
  AutoPrintItemsScopeEnum itemsScope{AutoPrintItemsScopeEnum::all};

  // Never throws: a `printer` that is not a map reads as a printer with
  // every key absent. Use tryFromMap to tell such a rule apart.
  static AutoPrintRule fromMap(const Json& map);
  // Nothing when the value is not a map or its `printer` is present and not
  // a map.
  static std::optional<AutoPrintRule> tryFromMap(const Json& map);
  // The stored list: malformed rules are skipped and reported as one problem
  // (record_problems.h), so one bad rule never disables the others.
  static QList<AutoPrintRule> listFromStored(const Json& list);
  Json toMap() const;
};

}  // namespace zunaro
