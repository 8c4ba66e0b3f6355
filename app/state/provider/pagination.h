#pragma once

#include "utils/json.h"

namespace zunaro {

// The paging of a list, read from a paged reply's `pagination` map.
// Invariant: page is currentPage + 1 while currentPage < lastPage, else
// currentPage.
struct Pagination {
  int currentPage{1};  // the page last received
  int page{1};         // the page to ask for next
  int total{0};        // rows on all pages
  int lastPage{1};

  static Pagination fromMap(const Json& map);
  bool operator==(const Pagination&) const = default;
};

}  // namespace zunaro
