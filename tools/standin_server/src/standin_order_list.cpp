/*
 * Builds the paged order lists. The request body is read into one filter, the rows of summaries_
 * are tested against it, and the indexes of the matches are sorted just far enough for the asked
 * page, whose full JSON then comes from orders_. This needs summaries_ and orders_ to stay
 * parallel: one index must mean the same order in both. The kind of list decides which filters and
 * which sort order apply.
 */
#include <QTimeZone>
#include <QSet>

#include <algorithm>
#include <optional>

#include "standin_orders.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// A list request's filter keys, read once per request.
struct OrderListFilter {
  // Only "opened_order" and "online_order" have an effect in page(); other texts filter nothing.
  QString orderClass;
  QString status;  // lower case; empty: none
  QString origin;  // lower case
  QSet<QString> orderTypes;
  // Three states: open, not open, or empty when the request does not ask.
  std::optional<bool> isOpen;
  bool showNeedsCleaning{false};
  QString name;  // lower case
  QSet<QString> clientIds;
  QSet<qint64> paymentIds;  // an order matches with a payment by one of them
  QDateTime from;
  QDateTime until;
  QString sortBy;

  // Never refuses a request: a missing key or a value of the wrong type leaves its filter unset.
  static OrderListFilter fromBody(const QJsonObject& body) {
    OrderListFilter filter;
    filter.orderClass = body.value("class"_L1).toString();
    filter.status = body.value("status"_L1).toString().toLower();
    filter.origin = body.value("origin"_L1).toString().toLower();
    for (const QJsonValue& type : body.value("order_types"_L1).toArray()) {
      if (type.isString()) filter.orderTypes.insert(type.toString());
    }
    const QJsonValue isOpen = body.value("is_open"_L1);
    if (isOpen.isBool()) filter.isOpen = isOpen.toBool();
    // Numbers count as flags too: 0 asks for rows that are not open, 1 for open ones.
    if (isOpen.isDouble()) filter.isOpen = isOpen.toInt() != 0;
    filter.showNeedsCleaning = body.value("show_needs_cleaning"_L1).toBool();
    filter.name = body.value("name"_L1).toString().trimmed().toLower();
    for (const QJsonValue& id : body.value("client_ids"_L1).toArray()) {
      if (id.isString()) filter.clientIds.insert(id.toString());
    }
    for (const QJsonValue& id : body.value("payment_ids"_L1).toArray()) {
      // Payment ids are taken only as numbers, client ids above only as text; other entries are
      // skipped.
      if (id.isDouble()) filter.paymentIds.insert(id.toInteger());
    }
    filter.from = filterMoment(body.value("date_ini"_L1));
    // The text has whole seconds, so an end of 23:59:59 becomes 23:59:59.999 and an order made at
    // 23:59:59.500 is still inside.
    filter.until = filterMoment(body.value("date_end"_L1));
    // The end is inclusive to its whole second.
    if (filter.until.isValid()) filter.until = filter.until.addMSecs(999);
    filter.sortBy = body.value("sort_by"_L1).toString();
    return filter;
  }

  // "yyyy-MM-dd HH:mm:ss" in UTC; any other text is no bound.
  static QDateTime filterMoment(const QJsonValue& value) {
    QDateTime moment = QDateTime::fromString(value.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
    if (!moment.isValid()) return {};
    // Relabels the parsed clock time as UTC. Converting with toUTC() would instead shift it by the
    // machine's own offset.
    moment.setTimeZone(QTimeZone::utc());
    return moment;
  }

  // With no bounds everything passes. Once either bound is set, a row without a date fails.
  bool inDates(const QDateTime& moment) const {
    if (from.isValid() && (!moment.isValid() || moment < from)) return false;
    if (until.isValid() && (!moment.isValid() || moment > until)) return false;
    return true;
  }

  // One match is enough, in the order's name or the client's. The search text is in lower case and
  // contains() minds case, so the row keys must be lower case too.
  bool matchesText(const QString& nameKey, const QString& clientNameKey) const {
    return name.isEmpty() || nameKey.contains(name) || clientNameKey.contains(name);
  }
};

// Decides what the "opened" filter accepts; a pending order is not among them.
bool isOpenStatus(const QString& status) {
  return status == u"opened" || status == u"delivering" || status == u"withdrawal";
}

}  // namespace

QJsonObject StandinOrders::list(qint64 companyId, const QJsonObject& body) const {
  return page(companyId, body, ListKind::Orders);
}

// Deleted lists filter by text, client and deletion date, and table lists by text alone; the
// remaining filters apply to ordinary lists only.
QJsonObject StandinOrders::page(qint64 companyId, const QJsonObject& body, ListKind kind) const {
  const OrderListFilter filter = OrderListFilter::fromBody(body);
  auto passes = [&](const Summary& row) {
    if (row.companyId != companyId) return false;
    if (kind == ListKind::Deleted) {
      return row.deleted && filter.matchesText(row.nameKey, row.clientNameKey) &&
             (filter.clientIds.isEmpty() || filter.clientIds.contains(row.clientId)) &&
             filter.inDates(row.deletedAt);
    }
    if (row.deleted) return false;
    if (kind == ListKind::Tables) {
      return row.orderType == u"table" && !row.closed && !row.archived &&
             row.status != u"canceled" && filter.matchesText(row.nameKey, row.clientNameKey);
    }
    const QString& status = filter.status;
    // The branch order matters. No status hides archived, closed and canceled rows; "archived"
    // must be tested before the branch that drops archived rows; "closed" goes by the flag, not
    // the status text.
    if (status.isEmpty()) {
      if (row.archived || row.closed || row.status == u"canceled") return false;
    } else if (status == u"archived") {
      if (!row.archived) return false;
    } else if (row.archived) {
      return false;
    } else if (status == u"closed") {
      if (!row.closed) return false;
    } else if (status == u"opened") {
      if (row.closed || !isOpenStatus(row.status)) return false;
    } else if (row.status != status) {
      return false;
    }
    // Narrows the status result further, so both conditions must hold.
    if (filter.orderClass == u"opened_order" &&
        (row.closed || row.status == u"canceled" || row.status == u"pending")) {
      return false;
    }
    if (filter.orderClass == u"online_order" && row.origin != u"online_menu") return false;
    if (!filter.origin.isEmpty() && row.origin != filter.origin) return false;
    if (!filter.orderTypes.isEmpty() && !filter.orderTypes.contains(row.orderType)) return false;
    // Rows that need cleaning pass whatever is_open asks, if the request wants them shown.
    if (filter.isOpen && row.isOpen != *filter.isOpen &&
        !(filter.showNeedsCleaning && row.needsCleaning)) {
      return false;
    }
    if (!filter.matchesText(row.nameKey, row.clientNameKey)) return false;
    if (!filter.clientIds.isEmpty() && !filter.clientIds.contains(row.clientId)) return false;
    if (!filter.paymentIds.isEmpty()) {
      bool paidWith = false;
      for (const qint64 method : row.paymentMethodIds)
        paidWith |= filter.paymentIds.contains(method);
      if (!paidWith) return false;
    }
    // Closed lists are dated by closing, the others by creation.
    return filter.inDates(status == u"closed" ? row.closeDate : row.createdAt);
  };

  // Holds indexes, so sorting moves numbers and not whole summaries.
  std::vector<size_t> found;
  for (size_t i = 0; i < summaries_.size(); ++i) {
    if (passes(summaries_[i])) found.push_back(i);
  }

  auto alphabetical = [this](size_t a, size_t b) {
    const Summary& x = summaries_[a];
    const Summary& y = summaries_[b];
    // The id breaks ties. partial_sort is not stable, so without it rows with equal keys could
    // change places between two page requests.
    if (x.sortKey != y.sortKey) return x.sortKey < y.sortKey;
    return x.id < y.id;
  };
  // Later first; orders without the date last.
  auto later = [this, alphabetical](const QDateTime Summary::*date) {
    // The member pointer lets one comparison serve the deletion, creation and closing dates.
    return [this, alphabetical, date](size_t a, size_t b) {
      const QDateTime& x = summaries_[a].*date;
      const QDateTime& y = summaries_[b].*date;
      if (x.isValid() != y.isValid()) return x.isValid();
      if (x != y) return x > y;
      return alphabetical(a, b);
    };
  };
  // Only the rows up to the asked page need their place.
  const PageRequest request = PageRequest::fromBody(body);
  // Page 1 of 20 sorts 20 places even if 5000 rows match; page 3 with 45 matches is capped at 45.
  const size_t needed = std::min(found.size(), size_t(request.page) * size_t(request.perPage));
  auto sortRows = [&](auto&& less) {
    std::partial_sort(found.begin(), found.begin() + qsizetype(needed), found.end(), less);
  };
  // Table lists ignore the request's sort_by.
  const QString sortBy = kind == ListKind::Tables ? u"alphabetical"_s : filter.sortBy;
  if (kind == ListKind::Deleted) {
    sortRows(later(&Summary::deletedAt));
  } else if (sortBy == u"createdAt") {
    sortRows([this, alphabetical](size_t a, size_t b) {
      const Summary& x = summaries_[a];
      const Summary& y = summaries_[b];
      if (x.createdAt != y.createdAt) return x.createdAt < y.createdAt;
      return alphabetical(a, b);
    });
  } else if (sortBy == u"createdAtDesc") {
    sortRows(later(&Summary::createdAt));
  } else if (sortBy == u"closeDateDesc") {
    sortRows(later(&Summary::closeDate));
  } else if (sortBy == u"tablesFirst") {
    sortRows([this, alphabetical](size_t a, size_t b) {
      const bool x = summaries_[a].orderType == u"table";
      const bool y = summaries_[b].orderType == u"table";
      if (x != y) return x;
      return alphabetical(a, b);
    });
  } else {
    // Also the fallback for an empty or unknown sort_by.
    sortRows(alphabetical);
  }

  // Only the asked page is put into JSON.
  const qsizetype total = qsizetype(found.size());
  // Rounds up: 45 rows at 20 a page give 64 / 20 = 3. No rows would give 0, so it is raised to 1.
  // perPage must not be 0.
  const qsizetype lastPage =
      std::max<qsizetype>(1, (total + request.perPage - 1) / request.perPage);
  const qsizetype first = qsizetype(request.page - 1) * request.perPage;
  QJsonArray rows;
  // For page 3 of those 45 rows, first is 40 and rows 40 to 44 are sent. A page past the end gives
  // an empty list, not an error.
  for (qsizetype i = first; i < total && i < first + request.perPage; ++i) {
    rows.append(orders_[found[size_t(i)]]);
  }
  const QJsonObject pagination{{u"current_page"_s, request.page},
                               {u"last_page"_s, qint64(lastPage)},
                               {u"per_page"_s, request.perPage},
                               {u"total"_s, qint64(total)}};
  return {{u"data"_s, rows}, {u"pagination"_s, pagination}};
}

}  // namespace standin
