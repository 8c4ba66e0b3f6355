// The stock movements: the history's pages and the movement form's save,
// which moves the product's stock.
#include <QDateTime>
#include <QJsonValue>
#include <QTimeZone>

#include <cmath>

#include "standin_catalog.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace stock_routes {

// The quoted 'Z' is plain text and nothing is converted, so the time passed in must already be
// UTC.
QString stamp(const QDateTime& utc) {
  return utc.toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s);
}

// A filter's "yyyy-MM-dd HH:mm:ss" (UTC), or none when it does not read.
std::optional<QDateTime> filterTime(const QJsonValue& value) {
  if (!value.isString()) return std::nullopt;
  QDateTime time = QDateTime::fromString(value.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
  if (!time.isValid()) return std::nullopt;
  // Relabels the time without shifting it: "10:00:00" was read as local time and becomes 10:00:00
  // UTC.
  time.setTimeSpec(Qt::UTC);
  return time;
}

}  // namespace stock_routes

// Starts list and ids afresh and takes each product's present stock as the result of its movement,
// so the products must be in place first.
void StandinCatalog::seedMovements() {
  movements_ = {};
  nextMovementId_ = 1;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  struct Seeded {
    qint64 product;
    const char16_t* type;
    double quantity;
    const char16_t* reason;
    bool withUser;
  };
  // Each product appears once. A second row for the same product would also end at its present
  // stock, and the two would not add up.
  const Seeded seeded[] = {
      {101, u"entry", 24, u"Compra do fornecedor", true},
      {116, u"entry", 2, u"", true},
      {113, u"exit", 2, u"Quebra no transporte", true},
      {104, u"entry", 1.5, u"Ajuste de inventário", false},
      {102, u"exit", 0.5, u"Consumo interno", true},
  };
  // Oldest first, so the list (newest first) ends with the first one.
  int hoursAgo = int(std::size(seeded)) * 3;
  for (const Seeded& s : seeded) {
    const QJsonObject product = this->product(s.product);
    const double stock = product.value("stock"_L1).toDouble();
    const bool entry = QStringView(s.type) == u"entry";
    // The stock before is worked out backwards: an entry of 24 that ends at 30 began at 6, an exit
    // of 2 that ends at 30 began at 32.
    QJsonObject row{
        {u"id"_s, nextMovementId_++},
        {u"product_id"_s, s.product},
        {u"product_name"_s, product.value("name"_L1)},
        {u"type"_s, QString::fromUtf16(s.type)},
        {u"quantity"_s, s.quantity},
        {u"previous_stock"_s, entry ? stock - s.quantity : stock + s.quantity},
        {u"new_stock"_s, stock},
        {u"reason"_s, QString::fromUtf16(s.reason)},
        {u"created_at"_s, stock_routes::stamp(now.addSecs(-3600 * hoursAgo))},
        {u"user"_s, s.withUser ? QJsonValue(QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Dono Demo"_s}})
                               : QJsonValue(QJsonValue::Null)}};
    movements_.prepend(row);
    // Five rows give ages of 15, 12, 9, 6 and 3 hours, and prepending leaves the youngest in
    // front.
    hoursAgo -= 3;
  }
}

// Adds bulk history behind the existing rows, one minute apart and going back from a day ago. The
// seeded rows are at most 15 hours old, so newest first still holds. The products' stock is not
// touched. At least one product is needed, since the list's size is the divisor.
void StandinCatalog::generateMovements(int count) {
  const QDateTime oldest = QDateTime::currentDateTimeUtc().addDays(-1);
  for (int i = 0; i < count; ++i) {
    const QJsonObject product = products_.at(i % products_.size()).toObject();
    // Every third row is an exit, and quantities run 1, 1.5, 2, 2.5, 3: i = 3 is an exit of 2.5
    // (10 to 7.5), i = 4 an entry of 3 (10 to 13).
    const bool entry = i % 3 != 0;
    const double quantity = 1 + (i % 5) * 0.5;
    movements_.append(
        QJsonObject{{u"id"_s, nextMovementId_++},
                    {u"product_id"_s, product.value("id"_L1)},
                    {u"product_name"_s, product.value("name"_L1)},
                    {u"type"_s, entry ? u"entry"_s : u"exit"_s},
                    {u"quantity"_s, quantity},
                    {u"previous_stock"_s, 10.0},
                    {u"new_stock"_s, entry ? 10.0 + quantity : 10.0 - quantity},
                    {u"reason"_s, u"Movimento %1"_s.arg(i + 1)},
                    {u"created_at"_s, stock_routes::stamp(oldest.addSecs(-60 * i))},
                    {u"user"_s, QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Dono Demo"_s}}}});
  }
}

void StandinCatalog::addStockRoutes(StandinServer& server) {
  using namespace stock_routes;
  const QString alias = u"manage_stock_movimentations"_s;
  // Wraps a handler so that it runs only for a signed-in user who holds the permission. The alias
  // is captured by value because the wrapper outlives this function.
  auto guarded = [&server, alias](auto handler) {
    return [&server, alias, handler](const StandinRequest& r) {
      // Looked up on each request, so the session routes may be added after these. Without them
      // the answer is 401.
      auto* sessions = server.findChild<StandinSessions*>();
      if (!sessions || sessions->userFor(r) == 0) {
        return StandinReply::error(401, u"Unauthenticated."_s);
      }
      if (!userMay(server, r, alias)) return StandinReply::error(403, u"Sem permissão"_s);
      return handler(r);
    };
  };

  server.route(
      "POST", u"stock-movimentations/list"_s, guarded([this, &server](const StandinRequest& r) {
        const QJsonObject body = r.json().toObject();
        // A filter that is missing or of the wrong type narrows nothing, and neither does an
        // unreadable date; the request is not refused for it.
        const QString type = body.value("type"_L1).toString();
        const QJsonValue productId = body.value("product_id"_L1);
        const auto from = filterTime(body.value("date_ini"_L1));
        const auto to = filterTime(body.value("date_end"_L1));
        QJsonArray rows;
        for (const QJsonValue& value : movements_) {
          const QJsonObject row = value.toObject();
          if (!type.isEmpty() && row.value("type"_L1).toString() != type) continue;
          // Only a JSON number filters: the text "101" is ignored.
          if (productId.isDouble() &&
              row.value("product_id"_L1).toInteger() != productId.toInteger()) {
            continue;
          }
          const QDateTime at =
              QDateTime::fromString(row.value("created_at"_L1).toString(), Qt::ISODateWithMs);
          if (from && at < *from) continue;
          // The filter has whole seconds while the rows carry milliseconds: an end of 23:59:59
          // must still keep a row stamped 23:59:59.750.
          if (to && at > to->addMSecs(999)) continue;
          // Comes after the date filters, so they work on rows whose date is then left out. Only
          // the copy loses it.
          if (server.undatedPostings()) {
            QJsonObject undated = row;
            undated.remove(u"created_at"_s);
            rows.append(undated);
            continue;
          }
          rows.append(row);
        }
        PageRequest page = PageRequest::fromBody(body);
        // Set after reading the body, so a page size sent by the client has no effect.
        page.perPage = kMovementsPerPage;
        return StandinReply::envelope(pagedData(rows, page));
      }));

  server.route(
      "POST", u"stock-movimentations/"_s, guarded([this, &server](const StandinRequest& r) {
        const QJsonObject body = r.json().toObject();
        QStringList errors;
        const QJsonValue productId = body.value("product_id"_L1);
        // -1 covers both a product_id that is no number and an unknown product. Either one adds an
        // error, so the index is valid once the errors have been answered.
        const int at = productId.isDouble() ? indexOfProduct(productId.toInteger()) : -1;
        if (at < 0) errors.append(u"O produto informado não existe."_s);
        const QJsonValue quantity = body.value("quantity"_L1);
        // The quantity is always positive; the direction comes from the type alone.
        if (!quantity.isDouble() || !std::isfinite(quantity.toDouble()) ||
            quantity.toDouble() <= 0) {
          errors.append(u"A quantidade deve ser maior que zero."_s);
        }
        const QString type = body.value("type"_L1).toString();
        if (type != u"entry" && type != u"exit") errors.append(u"Tipo de movimento inválido."_s);
        // The reason must be sent as text, but it may be empty.
        if (!body.value("reason"_L1).isString()) errors.append(u"O motivo deve ser um texto."_s);
        // The faults are gathered first, so the answer lists them together and uses the first as
        // its message.
        if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);

        QJsonObject product = products_.at(at).toObject();
        const double previous = product.value("stock"_L1).toDouble();
        const double moved = type == u"entry" ? quantity.toDouble() : -quantity.toDouble();
        // Rounds to three decimals so that binary remainders do not pile up: 0.3 - 0.1 gives
        // 0.19999999999999998, stored as 0.2.
        const double next = std::round((previous + moved) * 1000.0) / 1000.0;
        // Taking out exactly what is there is allowed. A refusal comes before any write, so stock
        // and history stay as they were.
        if (next < 0) {
          return StandinReply::validation(
              u"Estoque insuficiente"_s,
              {u"Estoque insuficiente: há %1 em estoque."_s.arg(previous)});
        }
        product.insert(u"stock"_s, next);
        // The product above is a copy, so the new stock counts only once it is written back.
        products()[at] = product;

        auto* sessions = server.findChild<StandinSessions*>();
        const qint64 userId = sessions ? sessions->userFor(r) : 0;
        const QJsonObject user = server.store().row(u"users"_s, userId);
        QJsonObject row{
            {u"id"_s, nextMovementId_++},
            {u"product_id"_s, product.value("id"_L1)},
            {u"product_name"_s, product.value("name"_L1)},
            {u"type"_s, type},
            {u"quantity"_s, quantity.toDouble()},
            {u"previous_stock"_s, previous},
            {u"new_stock"_s, next},
            {u"reason"_s, body.value("reason"_L1).toString()},
            {u"created_at"_s, stamp(server.now())},
            {u"user"_s, QJsonObject{{u"id"_s, userId}, {u"name"_s, user.value("name"_L1)}}}};
        // The list route does not sort; newest first depends on adding at the front.
        movements_.prepend(row);
        // Only the answer changes here: the stock has moved and the record is already in the
        // history.
        if (movementWithoutRecord_) {
          return StandinReply::envelope(QJsonValue(), 201, u"Movimentação registrada"_s);
        }
        return StandinReply::envelope(row, 201, u"Movimentação registrada"_s);
      }));
}

}  // namespace standin
