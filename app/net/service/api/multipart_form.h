#pragma once

#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

// A string-keyed map as a multipart form, in the map's key order: one text
// part per scalar (integers in decimal, reals in their shortest decimal with
// at least one decimal digit, so 1 is "1.0"; booleans 1 or 0; null an empty
// text); a list of records one part per member, named key[index][member]
// with the index from 0; a list of scalars one part per element, key[index].
ApiMultipart multipartFromMap(const JsonObject& map);

// One value's text in such a form.
QString multipartText(const Json& value);

}  // namespace zunaro
