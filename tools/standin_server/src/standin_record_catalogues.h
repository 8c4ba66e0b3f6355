#pragma once

namespace standin {

class StandinServer;

// The company's delivery fees by neighbourhood (store "delivery-neighborhood-prices"):
//   POST   delivery-neighborhood-prices/list    the caller's company's rows, paged,
//                                               `query` matching city or neighbourhood
//   POST   delivery-neighborhood-prices/        a new entry; 422 with `errors`
//   PUT    delivery-neighborhood-prices/{uuid}  changes an entry of the company (404 otherwise)
//   DELETE delivery-neighborhood-prices/{uuid}
// Writes need an owner, an admin or the maker's staff (403 for waiters).
// _test/delivery-neighborhood-prices/generate {count}: `count` more entries
// "Bairro 0001" … of the demo city (paging tests and benchmarks).
void addNeighborhoodPriceRoutes(StandinServer& server);

// The permission catalogue the maker's staff keep, global to every company
// (stores "permission_groups" and "permissions"; a permission names its
// group by `permission_group_id`):
//   POST   permission-groups/list   paged; an empty body answers every group
//   POST   permission-groups/, PUT and DELETE permission-groups/{id}
//   POST   permissions/list         paged, each row with its `permission_group`
//   POST   permissions/, PUT and DELETE permissions/{id}
// Every call needs the maker's staff (403 for anybody else); writes answer
// 422 with `errors` for what the forms check and for an alias in use or
// with blanks; a group that still has permissions is not deleted (422).
// _test/permissions/generate {count}: `count` more permissions (paging).
void addPermissionCatalogueRoutes(StandinServer& server);

}  // namespace standin
