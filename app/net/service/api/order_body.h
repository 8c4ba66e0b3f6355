#pragma once

#include <QList>

#include "utils/json.h"

namespace zunaro {

// The body of a list's update-order call: under `key`, every row's `id`
// with its position from 0, in the order given.
template <typename T>
Json idOrderBody(const char* key, const QList<T>& rows) {
  JsonArray entries;
  entries.reserve(std::size_t(rows.size()));
  qint64 order = 0;
  for (const T& row : rows) {
    JsonObject entry;
    entry.reserve(2);
    entry["id"] = row.id;
    entry["order"] = order++;
    entries.emplace_back(std::move(entry));
  }
  JsonObject body;
  body[key] = std::move(entries);
  return Json(std::move(body));
}

}  // namespace zunaro
