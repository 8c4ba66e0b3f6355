#pragma once

namespace standin {

class StandinServer;
class StandinStore;

// The company's employees and the permission catalogue the employee form
// reads. The demo company gets sixty users (the seed's four and generated
// admins and waiters) when the routes are added.
//   POST   users/employee/list            {page, per_page}: the caller's company's
//                                         users, by id, without passwords
//   POST   users/employee                 create ({name, email, password, type,
//                                         status, permissions?}) or change (with
//                                         `id`); a missing `permissions` keeps a
//                                         waiter's grants, a list is the whole set;
//                                         only owners, admins and staff may save an
//                                         admin or change an admin's row (403)
//   POST   users/employee/active/{id}     status 1
//   POST   users/employee/inactive/{id}   status 2
//   DELETE users/employee/{id}
//   POST   users/transfer-ownership/{id}  {password}: only the owner, the
//                                         password compared exactly, to an admin
//                                         of the company; answers previous_owner
//                                         and new_owner. The store value
//                                         "transfer_without_owners" true makes a
//                                         success that carries neither.
//   POST   permission-groups/list-with-my-permissions  {page, per_page, user_id?}:
//                                         the stored permission groups (by order)
//                                         with their stored permissions, each
//                                         marked with user_permission_for_user when
//                                         user_id holds it; an employee's
//                                         permissions must be stored aliases
// Every call needs a session and `manage_registrations` (owners, admins and
// staff always).
void addEmployeeRoutes(StandinServer& server);

// Adds `count` waiters "Funcionário 00001" … to the demo company
// (benchmarks and the demo at scale).
void generateEmployees(StandinStore& store, int count);

}  // namespace standin
