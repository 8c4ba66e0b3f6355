/*
 * Turns a route name and its arguments into a page in two steps. decide() settles the outcome
 * without creating a widget, and generateRoute() then builds the page from that decision. The
 * order of the checks fixes which refusal a user sees: staff prefix, known name, session, staff
 * row, required argument, permission. The auth provider is fetched anew for a decision, and a null
 * one counts as no session and no permission.
 */
#include "routes/routes_generator.h"

#include <QMetaType>

#include "main/app_access.h"
#include "provider/auth_provider.h"
#include "routes/route_page.h"
#include "routes/routes_enum.h"

namespace zunaro {
namespace {

using Access = RouteRow::Access;
using Required = RouteRow::Required;

// Goes by the stored type, not by whether a conversion would work: the text "12.5" and the boolean
// true are refused, although QVariant could turn both into a double.
bool isNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

const AuthProvider* contextAuth() {
  return contextAuthProvider();
}

// One of the table's own pages ("/login", "/not-found", "/access-denied"),
// shown without arguments.
RouteDecision ownPage(RouteDecision::Kind kind, const QString& name) {
  return RouteDecision{kind, name, QVariantMap(), RouteGenerator::findRow(name)};
}

}  // namespace

const std::vector<RouteRow>& RouteGenerator::table() {
  return RouteTable::rows();
}

const RouteRow* RouteGenerator::findRow(const QString& name) {
  return RouteTable::find(name);
}

RoutePage* RouteGenerator::unknownRoute() {
  return RouteTable::notFoundPage();
}

RoutePage* RouteGenerator::permissionDenied() {
  return RouteTable::accessDeniedPage();
}

QVariantMap RouteGenerator::argumentsMap(const QVariant& arguments) {
  if (arguments.typeId() == QMetaType::QVariantMap) return arguments.toMap();
  // A hash has text keys too, so it is copied into the ordered map the rest of the code reads. A
  // list or an invalid variant falls through to the empty map.
  if (arguments.typeId() == QMetaType::QVariantHash) {
    const QVariantHash hash = arguments.toHash();
    QVariantMap map;
    for (auto it = hash.begin(); it != hash.end(); ++it) map.insert(it.key(), it.value());
    return map;
  }
  return {};
}

std::optional<QString> RouteGenerator::optionalText(const QVariantMap& arguments,
                                                    const QString& key) {
  const QVariant value = arguments.value(key);
  // A missing key yields an invalid variant, so missing and wrongly typed values leave here
  // together. The number 12 is not turned into "12", while an empty text that is present is
  // returned as a value.
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

std::optional<bool> RouteGenerator::optionalBool(const QVariantMap& arguments, const QString& key) {
  const QVariant value = arguments.value(key);
  if (value.typeId() != QMetaType::Bool) return std::nullopt;
  return value.toBool();
}

OrderViewRouteArgs RouteGenerator::orderViewArgs(const QVariantMap& arguments) {
  OrderViewRouteArgs out;
  out.id = optionalText(arguments, QStringLiteral("id")).value_or(QString());
  out.readOnly = optionalBool(arguments, QStringLiteral("readOnly")).value_or(false);
  const QVariant order = arguments.value(QStringLiteral("order"));
  // A null order is dropped, so out.order stays invalid just as if the key were missing.
  if (order.isValid() && !order.isNull()) out.order = order;
  return out;
}

MapPickerRouteArgs RouteGenerator::mapPickerArgs(const QVariantMap& arguments) {
  MapPickerRouteArgs out;
  const QVariant latitude = arguments.value(QStringLiteral("latitude"));
  const QVariant longitude = arguments.value(QStringLiteral("longitude"));
  // Each coordinate is judged alone, so one may be set while the other stays empty. An integer 10
  // arrives as 10.0.
  if (isNumber(latitude)) out.latitude = latitude.toDouble();
  if (isNumber(longitude)) out.longitude = longitude.toDouble();
  out.title = optionalText(arguments, QStringLiteral("title"));
  return out;
}

double RouteGenerator::prepaidDebitBalance(const QVariantMap& arguments) {
  const QVariant balance = arguments.value(QStringLiteral("balance"));
  return isNumber(balance) ? balance.toDouble() : 0.0;
}

QString RouteGenerator::_redirectTo() {
  return RoutesEnum::accessDenied;
}

// Matches the requested name by prefix before any row lookup, so a user who isn't staff gets
// access denied even for an unknown name below a staff prefix.
std::optional<QString> RouteGenerator::_guard(const QString& name) {
  const AuthProvider* auth = contextAuth();
  const bool staff = auth && auth->hasTarvixPermission();
  for (const QString& prefix : RoutesEnum::adminRoutes) {
    if (name.startsWith(prefix) && !staff) return _redirectTo();
  }
  return std::nullopt;
}

RouteDecision RouteGenerator::decide(const RouteSettings& settings) {
  using Kind = RouteDecision::Kind;
  // The redirect target must not itself start with a staff prefix, or this call would recurse
  // without end. The second pass runs the remaining checks on the target, so its result need not
  // carry Kind::accessDenied.
  if (const std::optional<QString> redirect = _guard(settings.name)) {
    // Starts again with a request that holds only the target's name.
    return decide(RouteSettings{*redirect, QVariant()});
  }
  const QVariantMap arguments = argumentsMap(settings.arguments);
  const RouteRow* match = findRow(settings.name);
  // Comes before the session check: an unknown name without a staff prefix gives not-found even to
  // a signed-out user.
  if (!match) return ownPage(Kind::notFound, RoutesEnum::notFound);

  const AuthProvider* auth = contextAuth();
  // Without a session only the way in is open.
  if (!(auth && auth->isSignedIn()) && !RoutesEnum::signedOutRoutes.contains(match->name)) {
    // The kind is matched, so generateRoute() dereferences the row: the table must hold one for
    // the login name. The request's own name and arguments are dropped.
    return ownPage(Kind::matched, RoutesEnum::login);
  }
  // The guard above goes by name prefix; this one goes by the row, and so covers staff rows whose
  // names lie outside those prefixes.
  if (match->access == Access::staff && !(auth && auth->hasTarvixPermission())) {
    return ownPage(Kind::accessDenied, RoutesEnum::accessDenied);
  }
  if (match->required == Required::client) {
    const QVariant client = arguments.value(QStringLiteral("client"));
    if (!client.isValid() || client.isNull()) return ownPage(Kind::notFound, RoutesEnum::notFound);
  }
  if (match->required == Required::clientUuid &&
      optionalText(arguments, QStringLiteral("clientUuid")).value_or(QString()).isEmpty()) {
    return ownPage(Kind::notFound, RoutesEnum::notFound);
  }
  if (!match->permission.isEmpty()) {
    const QString alias = match->permission == QLatin1String("*") ? QString() : match->permission;
    if (!(auth && auth->hasAdminPermission(alias))) {
      return ownPage(Kind::accessDenied, RoutesEnum::accessDenied);
    }
  }
  return RouteDecision{Kind::matched, match->name, arguments, match};
}

RoutePage* RouteGenerator::generateRoute(const RouteSettings& settings) {
  const RouteDecision decision = decide(settings);
  switch (decision.kind) {
    case RouteDecision::Kind::notFound:
      return unknownRoute();
    case RouteDecision::Kind::accessDenied:
      return permissionDenied();
    case RouteDecision::Kind::matched:
      break;
  }
  // Both refusals have returned by now, which matters because their row may be null.
  const RouteRow& matched = *decision.row;
  QWidget* screen = matched.build(RouteArgs{matched, decision.arguments});
  return new RoutePage(decision.pageName, decision.arguments, screen);
}

}  // namespace zunaro
