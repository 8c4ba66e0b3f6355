/*
 * Turns a reply's paging map into the page to ask for next, with 1 for a page number that cannot
 * be read.
 */
#include "provider/pagination.h"

#include "utils/convert.h"

namespace zunaro {

Pagination Pagination::fromMap(const Json& map) {
  Pagination pagination;
  pagination.currentPage =
      int(Convert::toIntOrNull(Convert::valueAt(map, "current_page")).value_or(1));
  pagination.lastPage = int(Convert::toIntOrNull(Convert::valueAt(map, "last_page")).value_or(1));
  pagination.total = int(Convert::toIntOrZero(Convert::valueAt(map, "total")));
  // Page 2 of 5 asks for 3; 5 of 5 stays at 5.
  pagination.page = pagination.currentPage < pagination.lastPage ? pagination.currentPage + 1
                                                                 : pagination.currentPage;
  return pagination;
}

}  // namespace zunaro
