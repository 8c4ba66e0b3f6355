#pragma once

#include "models/additional.h"
#include "service/api/record_service.h"

namespace zunaro {

inline constexpr RecordPaths kAdditionalPaths{"additionals/list", "additionals/", "additionals/",
                                              "additionals/update-order", "additionals"};

// The catalogue's add-ons: the list takes the product filter's keys (`name`,
// `category_ids`, `order_by`); save keeps the slash of "additionals/". Used
// by the add-on list and form and by the add-on picker of the order screens.
class AdditionalService : public ReorderedRecordService<Additional, kAdditionalPaths> {};

}  // namespace zunaro
