/*
 * Answers the coupon requests: list, create, read, replace, delete and a report of uses, all from
 * the store's "coupons" and "coupon_uses" rows. Each route first finds the caller through the
 * session, and those that change coupons then ask for a permission. The caller's company limits
 * everything that follows, so another company's coupons look as if they did not exist. Create and
 * replace share one path: couponFields normalises the body, couponBodyProblem judges the result,
 * and couponCodeTaken looks for a clash, in that order, because the later steps rely on the
 * normalised code.
 */
#include "standin_coupon_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <optional>

#include "standin_catalog.h"
#include "standin_orders.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"
#include "standin_store.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Who asks and for which company. The company comes from the user's row and never from the request
// body; it is 0 for a user without one.
struct CouponCaller {
  qint64 userId{0};
  qint64 companyId{0};
};

// The signed-in caller and their company; none without a session.
std::optional<CouponCaller> couponCaller(StandinServer& server, const StandinRequest& request) {
  auto* sessions = server.findChild<StandinSessions*>();
  // No session object and no session both give 0, which becomes an empty optional; the routes turn
  // that into a 401.
  const qint64 userId = sessions ? sessions->userFor(request) : 0;
  if (userId == 0) return std::nullopt;
  CouponCaller caller;
  caller.userId = userId;
  caller.companyId = server.store().row(u"users"_s, userId).value("company_id"_L1).toInteger();
  return caller;
}

// The caller's coupon of that id (path argument), or an empty object.
QJsonObject callersCoupon(StandinServer& server, const StandinRequest& request,
                          const CouponCaller& caller) {
  // An id that is no number, an unknown id and another company's coupon all give the same empty
  // object, so the caller cannot tell them apart and the routes answer 404 for each.
  bool number = false;
  const qint64 id = request.args.value(0).toLongLong(&number);
  const QJsonObject coupon = number ? server.store().row(u"coupons"_s, id) : QJsonObject();
  if (coupon.isEmpty() || coupon.value("company_id"_L1).toInteger() != caller.companyId) return {};
  return coupon;
}

// Another coupon of the company already has this code (case ignored).
bool couponCodeTaken(StandinServer& server, qint64 companyId, const QString& code,
                     qint64 exceptId) {
  // Codes need to be unique only within a company. Create passes 0 as `exceptId`; replace passes
  // the coupon's own id, since otherwise saving a coupon without changing its code would clash
  // with itself.
  for (const QJsonValue& value : server.store().rows(u"coupons"_s)) {
    const QJsonObject row = value.toObject();
    if (row.value("company_id"_L1).toInteger() != companyId) continue;
    if (row.value("id"_L1).toInteger() == exceptId) continue;
    if (row.value("code"_L1).toString().compare(code, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// The savable keys of a body, each missing optional one as null (a PUT
// replaces the whole coupon).
QJsonObject couponFields(const QJsonObject& body) {
  // Only the keys named here are taken from the body, so an id, company or usage count sent by the
  // client is dropped.
  QJsonObject out;
  // Trimmed and upper-cased before any check: " promo10 " is stored as "PROMO10".
  out.insert(u"code"_s, body.value("code"_L1).toString().trimmed().toUpper());
  out.insert(u"benefit_type"_s, body.value("benefit_type"_L1).toString(u"percent"_s));
  // These values are kept as sent, without conversion or range check.
  for (const char* key : {"benefit_value", "max_discount_value", "min_order_value", "starts_at",
                          "ends_at", "usage_limit", "usage_limit_per_client"}) {
    const QString name = QString::fromLatin1(key);
    out.insert(name, body.contains(name) ? body.value(name) : QJsonValue(QJsonValue::Null));
  }
  // Missing flags, or flags that are no booleans, take the defaults: not limited to a first
  // purchase, and active.
  out.insert(u"first_purchase_only"_s, body.value("first_purchase_only"_L1).toBool(false));
  out.insert(u"is_active"_s, body.value("is_active"_L1).toBool(true));
  return out;
}

// Why a coupon body cannot be stored; empty when it can.
QString couponBodyProblem(const QJsonObject& fields) {
  // Expects the output of couponFields, as lower-case letters do not match. The code needs 2 to 30
  // characters, so a missing code, which reads as empty, fails here.
  static const QRegularExpression codeShape(u"^[A-Z0-9_-]{2,30}$"_s);
  if (!codeShape.match(fields.value("code"_L1).toString()).hasMatch()) {
    return u"O código do cupom é inválido"_s;
  }
  const QString type = fields.value("benefit_type"_L1).toString();
  if (type != u"percent" && type != u"fixed" && type != u"free_shipping") {
    return u"Tipo de benefício inválido"_s;
  }
  return {};
}

// "now", "now-3d", "today-2h" (minutes, hours, days): that far from `now`;
// "today…" never before today's local midnight. Any other text is read as
// a date.
QDateTime couponUseMoment(const QString& text, const QDateTime& now) {
  // The groups are base, sign, amount and unit: "now-3d" gives "now", "-", "3" and "d", that is 3
  // * 86400 = 259200 seconds back.
  static const QRegularExpression relative(u"^(now|today)(?:([+-])(\\d+)([mhd]))?$"_s);
  const QRegularExpressionMatch match = relative.match(text);
  if (!match.hasMatch()) return standinDate(text);
  qint64 seconds = 0;
  // The offset is optional as a whole; a plain "now" or "today" keeps 0 seconds.
  if (match.hasCaptured(3)) {
    const qint64 unit = match.captured(4) == u"m" ? 60 : match.captured(4) == u"h" ? 3600 : 86400;
    seconds = match.captured(3).toLongLong() * unit;
    if (match.captured(2) == u"-") seconds = -seconds;
  }
  QDateTime moment = now.addSecs(seconds);
  if (match.captured(1) == u"today") {
    // Keeps "today" moments between local midnight and now: at 01:30, "today-2h" would fall on the
    // day before and becomes 00:00, while "today+2h" becomes 01:30. The bounds may be in different
    // time zones because QDateTime compares instants.
    const QDateTime midnight = QDateTime(now.toLocalTime().date(), QTime(0, 0));
    moment = std::clamp(moment, midnight, now);
  }
  return moment;
}

// A report bound: "yyyy-MM-dd HH:mm:ss" in UTC; invalid when absent.
QDateTime couponReportBound(const QJsonValue& value) {
  // The text is parsed as local time first. setTimeZone then keeps the clock reading and only
  // relabels it as UTC; a conversion would shift the bound by the local offset.
  QDateTime moment = QDateTime::fromString(value.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
  if (moment.isValid()) moment.setTimeZone(QTimeZone::utc());
  return moment;
}

// Groups the company's uses by coupon in one pass, then sorts and rounds. It starts from the uses,
// so coupons without a use in the period do not appear, and deleted coupons still do.
StandinReply couponReport(StandinServer& server, const CouponCaller& caller,
                          const QJsonObject& body) {
  const QDateTime from = couponReportBound(body.value("date_ini"_L1));
  const QDateTime to = couponReportBound(body.value("date_end"_L1));
  // Taken once, so that all relative use times in a report are measured from the same moment.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // `item` holds the describing keys fixed at the first use; the other two are running sums, kept
  // unrounded until the output.
  struct Line {
    QJsonObject item;
    qint64 uses{0};
    double discount{0};
  };
  QMap<qint64, Line> lines;
  // Coupon ids in the order of their first counted use. The map sorts by id, so the ranking needs
  // this separate list.
  QList<qint64> order;
  qint64 totalUses = 0;
  double totalDiscount = 0;
  for (const QJsonValue& value : server.store().rows(u"coupon_uses"_s)) {
    const QJsonObject use = value.toObject();
    if (use.value("company_id"_L1).toInteger() != caller.companyId) continue;
    const QDateTime at = couponUseMoment(use.value("used_at"_L1).toString(), now);
    // Both bounds are inclusive, and an absent or unreadable one leaves its side open. Uses whose
    // own time cannot be read are left out.
    if (!at.isValid() || (from.isValid() && at < from) || (to.isValid() && at > to)) continue;
    const qint64 couponId = use.value("coupon_id"_L1).toInteger();
    if (!lines.contains(couponId)) {
      const QJsonObject coupon = server.store().row(u"coupons"_s, couponId);
      const bool deleted = coupon.isEmpty();
      Line line;
      // A coupon no longer in the store is described by the code and benefit type noted on the use
      // itself; otherwise the coupon's present values are shown.
      line.item = {{u"coupon_id"_s, couponId},
                   {u"code"_s, deleted ? use.value("code"_L1) : coupon.value("code"_L1)},
                   {u"deleted"_s, deleted},
                   {u"benefit_type"_s,
                    deleted ? use.value("benefit_type"_L1) : coupon.value("benefit_type"_L1)}};
      lines.insert(couponId, line);
      order.append(couponId);
    }
    Line& line = lines[couponId];
    line.uses += 1;
    line.discount += use.value("discount"_L1).toDouble();
    totalUses += 1;
    totalDiscount += use.value("discount"_L1).toDouble();
  }
  // Most used first, then the larger discount.
  std::stable_sort(order.begin(), order.end(), [&lines](qint64 a, qint64 b) {
    // For example, two coupons with 5 uses each and discounts of 10 and 12.5 put the second first.
    // Full ties keep the order of first use, as the sort is stable.
    if (lines[a].uses != lines[b].uses) return lines[a].uses > lines[b].uses;
    return lines[a].discount > lines[b].discount;
  });
  QJsonArray items;
  for (qint64 id : order) {
    QJsonObject item = lines[id].item;
    item.insert(u"uses"_s, lines[id].uses);
    // Rounded to cents only here: 0.1 + 0.2 adds up to slightly more than 0.3 as a double and
    // comes out as 0.3.
    item.insert(u"total_discount"_s, std::round(lines[id].discount * 100) / 100);
    items.append(item);
  }
  // The total is rounded from its own sum, not added up from the rounded items, so it can differ
  // from their sum by a cent or so.
  return StandinReply::envelope(QJsonObject{
      {u"items"_s, items},
      {u"total_uses"_s, totalUses},
      {u"total_discount"_s, std::round(totalDiscount * 100) / 100},
  });
}

}  // namespace

void addCouponRoutes(StandinServer& server) {
  server.route("POST", u"coupons/list"_s, [&server](const StandinRequest& request) {
    const auto caller = couponCaller(server, request);
    if (!caller) return StandinReply::error(401, u"Unauthenticated."_s);
    const QJsonObject body = request.json().toObject();
    const QString code = body.value("code"_L1).toString().trimmed();
    // Filters only when it is a real boolean; missing or null lists active and inactive coupons
    // alike.
    const QJsonValue active = body.value("is_active"_L1);
    QJsonArray rows;
    const QJsonArray all = server.store().rows(u"coupons"_s);
    // Newest first.
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
      const QJsonObject row = all.at(i).toObject();
      if (row.value("company_id"_L1).toInteger() != caller->companyId) continue;
      if (!code.isEmpty() && !row.value("code"_L1).toString().contains(code, Qt::CaseInsensitive))
        continue;
      // A row without the flag counts as active, the same default couponFields uses.
      if (active.isBool() && row.value("is_active"_L1).toBool(true) != active.toBool()) continue;
      rows.append(row);
    }
    // Paging comes last, so pages are cut from the matching rows and not from the whole table.
    return StandinReply::envelope(pagedData(rows, PageRequest::fromBody(body)));
  });

  server.route("POST", u"coupons"_s, [&server](const StandinRequest& request) {
    const auto caller = couponCaller(server, request);
    if (!caller) return StandinReply::error(401, u"Unauthenticated."_s);
    // Asked after the session check, so someone not signed in gets 401 and only a known user
    // without the permission gets 403.
    if (!userMay(server, request, u"manage_registrations"_s))
      return StandinReply::error(403, u"Sem permissão"_s);
    QJsonObject row = couponFields(request.json().toObject());
    if (const QString problem = couponBodyProblem(row); !problem.isEmpty())
      return StandinReply::validation(problem, {problem});
    if (couponCodeTaken(server, caller->companyId, row.value("code"_L1).toString(), 0)) {
      return StandinReply::validation(u"Código já utilizado"_s,
                                      {u"Já existe um cupom com este código"_s});
    }
    // Set after couponFields, which does not pass these keys on, so they come from the server
    // alone.
    row.insert(u"company_id"_s, caller->companyId);
    row.insert(u"usages_count"_s, 0);
    row.insert(u"created_at"_s, standinDateText(QDateTime::currentDateTimeUtc()));
    // Answers the row insertRow returns instead of `row`, which has been given no id here.
    return StandinReply::envelope(server.store().insertRow(u"coupons"_s, row), 201,
                                  u"Cupom criado"_s);
  });

  server.route("GET", u"coupons/{id}"_s, [&server](const StandinRequest& request) {
    const auto caller = couponCaller(server, request);
    if (!caller) return StandinReply::error(401, u"Unauthenticated."_s);
    const QJsonObject coupon = callersCoupon(server, request, *caller);
    if (coupon.isEmpty()) return StandinReply::error(404, u"Cupom não encontrado"_s);
    return StandinReply::envelope(coupon);
  });

  server.route("PUT", u"coupons/{id}"_s, [&server](const StandinRequest& request) {
    const auto caller = couponCaller(server, request);
    if (!caller) return StandinReply::error(401, u"Unauthenticated."_s);
    if (!userMay(server, request, u"manage_registrations"_s))
      return StandinReply::error(403, u"Sem permissão"_s);
    const QJsonObject stored = callersCoupon(server, request, *caller);
    if (stored.isEmpty()) return StandinReply::error(404, u"Cupom não encontrado"_s);
    // A full replacement, not a merge: a limit left out of the body becomes null, and a missing
    // is_active turns the coupon active.
    QJsonObject row = couponFields(request.json().toObject());
    if (const QString problem = couponBodyProblem(row); !problem.isEmpty())
      return StandinReply::validation(problem, {problem});
    const qint64 id = stored.value("id"_L1).toInteger();
    if (couponCodeTaken(server, caller->companyId, row.value("code"_L1).toString(), id)) {
      return StandinReply::validation(u"Código já utilizado"_s,
                                      {u"Já existe um cupom com este código"_s});
    }
    // Carries over what the body may not change. Without the id the new row could not be matched
    // to the stored one, and without the count the coupon would lose its usage history.
    for (const char* kept : {"id", "company_id", "usages_count", "created_at"}) {
      const QString key = QString::fromLatin1(kept);
      if (stored.contains(key)) row.insert(key, stored.value(key));
    }
    server.store().replaceRow(u"coupons"_s, row);
    return StandinReply::envelope(row, 200, u"Cupom atualizado"_s);
  });

  server.route("DELETE", u"coupons/{id}"_s, [&server](const StandinRequest& request) {
    const auto caller = couponCaller(server, request);
    if (!caller) return StandinReply::error(401, u"Unauthenticated."_s);
    if (!userMay(server, request, u"manage_registrations"_s))
      return StandinReply::error(403, u"Sem permissão"_s);
    const QJsonObject stored = callersCoupon(server, request, *caller);
    if (stored.isEmpty()) return StandinReply::error(404, u"Cupom não encontrado"_s);
    // Only the coupon's row goes; its uses are left in place, and couponReport lists them as
    // deleted.
    server.store().removeRow(u"coupons"_s, stored.value("id"_L1).toInteger());
    return StandinReply::envelope(QJsonValue(QJsonValue::Null), 200, u"Cupom excluído"_s);
  });

  // Open to any signed-in user, without the permission the changing routes ask for. The path does
  // not compete with coupons/{id}, as none of those routes is a POST.
  server.route("POST", u"coupons/report"_s, [&server](const StandinRequest& request) {
    const auto caller = couponCaller(server, request);
    if (!caller) return StandinReply::error(401, u"Unauthenticated."_s);
    return couponReport(server, *caller, request.json().toObject());
  });
}

}  // namespace standin
