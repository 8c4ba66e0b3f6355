#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <vector>

#include "routes/route_table.h"

namespace zunaro {

class RoutePage;

// A route request as the navigator hands it over.
struct RouteSettings {
  QString name;
  QVariant arguments;
};

// What the table decided for a request, before any widget exists.
struct RouteDecision {
  enum class Kind { matched, notFound, accessDenied };
  Kind kind{Kind::notFound};
  QString pageName;  // the page's name: the request's, "/not-found", "/access-denied" or "/login"
  QVariantMap arguments;
  const RouteRow* row{};  // the matched row (the sign-in redirect's is "/login")
};

// The arguments of the order view, converted as the table says.
struct OrderViewRouteArgs {
  QString id;            // absent: ""
  bool readOnly{false};  // only the boolean true
  QVariant order;        // an Order, when given
};

// The arguments of the map picker: numbers widened, anything else absent.
struct MapPickerRouteArgs {
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<QString> title;
};

// Where a route name becomes a page. Every navigation by name arrives at
// generateRoute, which always answers a page: the row's screen, or the
// not-found or access-denied page. Names starting with "/versions" or
// "/permissions", and "/permission-groups", are the maker's staff's only;
// other routes need a session and, where the side menu checks a permission,
// the same permission.
class RouteGenerator {
 public:
  static const std::vector<RouteRow>& table();
  static const RouteRow* findRow(const QString& name);

  // The decision alone (tests and the navigator's log).
  static RouteDecision decide(const RouteSettings& settings);
  // A new page for the request; the caller owns it.
  static RoutePage* generateRoute(const RouteSettings& settings);
  static RoutePage* unknownRoute();
  static RoutePage* permissionDenied();

  // The request's arguments when they are a map with text keys; otherwise an
  // empty map.
  static QVariantMap argumentsMap(const QVariant& arguments);
  static OrderViewRouteArgs orderViewArgs(const QVariantMap& arguments);
  static MapPickerRouteArgs mapPickerArgs(const QVariantMap& arguments);
  // "balance": a number, or 0 when absent or unreadable.
  static double prepaidDebitBalance(const QVariantMap& arguments);
  // An optional text argument: absent when missing or not text.
  static std::optional<QString> optionalText(const QVariantMap& arguments, const QString& key);
  // An optional bool argument: absent when missing or not a bool.
  static std::optional<bool> optionalBool(const QVariantMap& arguments, const QString& key);

 private:
  // "/access-denied" when the name is reserved to staff and the user is not
  // staff (or there is no context yet); nothing otherwise.
  static std::optional<QString> _guard(const QString& name);
  static QString _redirectTo();
};

}  // namespace zunaro
