#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

class QWidget;

namespace zunaro {

class RoutePage;

struct RouteRow;

// What a route's screen is built from: its row and the request's arguments
// (a map, already checked by the table).
struct RouteArgs {
  const RouteRow& row;
  QVariantMap arguments;
};

// Builds a route's screen; the caller owns it.
using ScreenFactory = std::function<QWidget*(const RouteArgs&)>;

// One row of the route table.
struct RouteRow {
  enum class Access { all, staff };
  enum class Required { none, client, clientUuid };
  QString name;
  QString screen;
  QString holder;  // the screen's state holder; empty: none
  Access access{Access::all};
  Required required{Required::none};
  // The side menu's check for the same screen: empty none, "*" for
  // hasAdminPermission() without an alias, else the alias.
  QString permission;
  // The screen; every row has one (a placeholder until the screen exists).
  ScreenFactory build;
};

// The route table: one row per route, with what builds its screen, and the
// table's own pages. The rows are built once, on first use.
class RouteTable {
 public:
  static const std::vector<RouteRow>& rows();
  // The row named so; none when no row has the name.
  static const RouteRow* find(const QString& name);
  // The table's own pages, new each time; the caller owns them.
  static RoutePage* notFoundPage();
  static RoutePage* accessDeniedPage();
};

}  // namespace zunaro
