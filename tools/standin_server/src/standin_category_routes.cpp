// The category writes and the add-ons of the stand-in's catalogue.
#include <QDateTime>
#include <QJsonValue>

#include <algorithm>
#include <optional>

#include "standin_catalog.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Reduces a text to a form in which case and accents no longer count: normalization splits an
// accented letter into base and mark, the marks are dropped and the rest is lowercased, so "Limão"
// becomes "limao". The search text and the stored names must both pass through it, or they would
// not compare.
QString foldedAddOnText(const QString& text) {
  QString out;
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  out.reserve(decomposed.size());
  for (QChar c : decomposed) {
    if (c.category() != QChar::Mark_NonSpacing) out.append(c.toLower());
  }
  return out;
}

QString catalogNowText() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// A number sent as a number or as its text ("12.50"); none otherwise.
std::optional<double> addOnNumber(const QJsonValue& value) {
  if (value.isDouble()) return value.toDouble();
  // A boolean, a null or a missing key ends here as nullopt, which callers must keep apart from a
  // real 0.
  if (!value.isString()) return std::nullopt;
  bool ok = false;
  const double number = value.toString().trimmed().toDouble(&ok);
  return ok ? std::optional<double>(number) : std::nullopt;
}

// Starts at 0, so an empty list gives 0 and the first row created in it gets id 1.
qint64 highestRowId(const QJsonArray& rows) {
  qint64 highest = 0;
  for (const QJsonValue& row : rows) highest = std::max(highest, row[u"id"_s].toInteger());
  return highest;
}

// The position holds only while the array is unchanged, so the routes look it up again for each
// request. An entry without a numeric id reads as 0, which gives -1 as long as no row has that id.
int indexOfRowId(const QJsonArray& rows, qint64 id) {
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (rows.at(i)[u"id"_s].toInteger() == id) return int(i);
  }
  return -1;
}

// Seeded and generated rows both come from here, with a fixed date, so they differ only in the
// arguments. categoryId is a QJsonValue and not a number because null is a valid value: an add-on
// without a category.
QJsonObject seedAddOn(qint64 id, const QString& name, double value, double cost,
                      QJsonValue categoryId, qint64 place) {
  return {{u"id"_s, id},
          {u"name"_s, name},
          {u"value"_s, value},
          {u"cost"_s, cost},
          {u"category_id"_s, categoryId},
          {u"order"_s, place},
          {u"company_id"_s, 1},
          {u"users_id"_s, 1},
          {u"created_at"_s, u"2026-01-05T12:00:00.000000Z"_s},
          {u"updated_at"_s, u"2026-01-05T12:00:00.000000Z"_s},
          {u"deleted_at"_s, QJsonValue::Null}};
}

}  // namespace

// The last argument runs from 0 to 7 and gives the sequence under the default sorting. The last
// row has a null category, which the category filter reads as 0.
QJsonArray seededAdditionals() {
  return {seedAddOn(1, u"Bacon"_s, 4, 1.5, 3, 0),
          seedAddOn(2, u"Queijo extra"_s, 3, 1, 3, 1),
          seedAddOn(3, u"Ovo"_s, 2.5, 0.6, 3, 2),
          seedAddOn(4, u"Gelo e limão"_s, 1, 0.2, 2, 3),
          seedAddOn(5, u"Borda recheada"_s, 8, 2.5, 1, 4),
          seedAddOn(6, u"Catupiry extra"_s, 6, 2, 1, 5),
          seedAddOn(7, u"Calda de chocolate"_s, 3.5, 1, 4, 6),
          seedAddOn(8, u"Embalagem para viagem"_s, 1.5, 0.5, QJsonValue::Null, 7)};
}

// Appends count rows that follow the existing ones both in id and in order; zero or less appends
// nothing. The contents depend only on i, so they can be predicted: with just the eight seeded
// rows in place, i = 1 gives id 9, "Adicional 00001", value 1.5, cost 0.5, category 1 and order 8.
void StandinCatalog::generateAdditionals(int count) {
  const qint64 next = highestRowId(additionals_);
  // Ends one past the highest order in use. Starting at 0 keeps it from going below that when the
  // rows hold negative orders, as those created through POST do.
  qint64 place = 0;
  for (const QJsonValue& row : additionals_) {
    place = std::max(place, row[u"order"_s].toInteger() + 1);
  }
  for (int i = 1; i <= count; ++i) {
    const int category = i % 5;  // 0: none
    // The value cycles from 1 to 10.5 in steps of 0.5 and the cost from 0.25 to 1.75 in steps of
    // 0.25. The order takes i - 1 because i starts at 1.
    additionals_.append(seedAddOn(
        next + i, u"Adicional %1"_s.arg(i, 5, 10, QChar(u'0')), 1 + (i % 20) * 0.5,
        0.25 + (i % 7) * 0.25, category == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(category),
        place + i - 1));
  }
}

// Makes the reply form of an add-on: a copy of the stored row with its category object added. The
// category is looked up at each call, and the routes store only category_id.
QJsonObject StandinCatalog::additionalRow(const QJsonObject& stored) const {
  QJsonObject row = stored;
  // A null category_id is looked up as 0. An empty result becomes an explicit null, so the
  // category key is present either way.
  const QJsonObject category = categoryRow(stored.value("category_id"_L1).toInteger());
  row.insert(u"category"_s, category.isEmpty() ? QJsonValue(QJsonValue::Null) : category);
  return row;
}

// Filters first, then sorts, and returns the rows without their category object. A row has to pass
// both the name and the category filter. An absent or blank filter lets everything through, so an
// empty body returns the whole list in user order.
QJsonArray StandinCatalog::filteredAdditionals(const QJsonObject& body) const {
  const QString name = foldedAddOnText(body.value("name"_L1).toString().trimmed());
  QList<qint64> categoryIds;
  for (const QJsonValue& id : body.value("category_ids"_L1).toArray()) {
    categoryIds.append(id.toInteger());
  }
  QList<QJsonObject> rows;
  for (const QJsonValue& value : additionals_) {
    const QJsonObject row = value.toObject();
    // Matches anywhere in the name: "limao" finds "Gelo e limão".
    if (!name.isEmpty() && !foldedAddOnText(row.value("name"_L1).toString()).contains(name))
      continue;
    // The ids are alternatives: [1, 3] keeps the add-ons of either category. A null category_id
    // reads as 0, so add-ons without a category drop out unless the list holds a 0.
    if (!categoryIds.isEmpty() && !categoryIds.contains(row.value("category_id"_L1).toInteger())) {
      continue;
    }
    rows.append(row);
  }
  // The value userOrder is not compared below: like an unknown text, it falls through to the last
  // branch.
  const QString order = body.value("order_by"_L1).toString(u"userOrder"_s);
  const auto nameOf = [](const QJsonObject& row) {
    return foldedAddOnText(row.value("name"_L1).toString());
  };
  if (order == u"nameAsc") {
    // Rows whose folded names are equal keep their stored sequence, so the same request pages the
    // same way twice. Comparing folded names puts an initial "Á" among the names in A instead of
    // after Z.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return nameOf(a) < nameOf(b); });
  } else if (order == u"nameDesc") {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return nameOf(a) > nameOf(b); });
  } else {
    // Orders can be negative, or shared by several rows after an update-order; shared ones stay in
    // stored sequence.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
      return a.value("order"_L1).toInteger() < b.value("order"_L1).toInteger();
    });
  }
  QJsonArray out;
  for (const QJsonObject& row : rows) out.append(row);
  return out;
}

// The write handlers are wrapped in guarded, and create and update share apply so that both accept
// the same form. The lambdas are copied into the routes and outlive this call, while server and
// this are held by address and must stay alive as long as requests arrive.
void StandinCatalog::addCategoryWriteRoutes(StandinServer& server) {
  auto guarded = [&server](auto handler) {
    return [&server, handler](const StandinRequest& r) {
      // Looked up at each request and not captured, so the sessions object may join the server
      // after these routes. Without one, the request counts as signed out.
      auto* sessions = server.findChild<StandinSessions*>();
      if (!sessions || sessions->userFor(r) == 0) {
        return StandinReply::error(401, u"Unauthenticated."_s);
      }
      // Comes after the session check, so a caller who is not signed in gets 401 and never 403.
      // Handlers may take both checks as passed.
      if (!mayManageCatalog(server, r)) return StandinReply::error(403, u"Sem permissão"_s);
      return handler(r);
    };
  };
  // The form's keys written into the row; the refusals, empty when none.
  auto apply = [](QJsonObject& row, const QJsonObject& body) {
    // The checks all run before the first insert, so one reply can list the refusals together and
    // a refused row stays as it was.
    QStringList errors;
    const QString name = body.value("name"_L1).toString().trimmed();
    if (name.size() < 2) errors.append(u"O nome deve ter pelo menos 2 caracteres."_s);
    if (body.value("icon"_L1).toString().trimmed().isEmpty()) {
      errors.append(u"O ícone é obrigatório."_s);
    }
    for (const QString& key :
         {u"active_on_menu"_s, u"show_on_online_menu"_s, u"show_on_menu_table"_s}) {
      // A flag may be absent, but one that is present must be a real boolean: null, 1 and "true"
      // are refused.
      if (body.contains(key) && !body.value(key).isBool()) {
        errors.append(u"O campo %1 deve ser verdadeiro ou falso."_s.arg(key));
      }
    }
    if (!errors.isEmpty()) return errors;
    row.insert(u"name"_s, name);
    row.insert(u"icon"_s, body.value("icon"_L1).toString().trimmed());
    for (const QString& key :
         {u"active_on_menu"_s, u"show_on_online_menu"_s, u"show_on_menu_table"_s}) {
      // An absent flag keeps what the row already has, which is true on create and the stored
      // value on update.
      if (body.contains(key)) row.insert(key, body.value(key).toBool());
    }
    row.insert(u"updated_at"_s, catalogNowText());
    return errors;
  };

  server.route("POST", u"categories/"_s, guarded([this, apply](const StandinRequest& r) {
                 const QJsonObject body = r.json().toObject();
                 // The defaults go in before apply, which then overrides the flags the body
                 // carries. Without a numeric order the category gets the current count: with
                 // orders 0 to 3 in use it gets 4 and sorts last.
                 QJsonObject row{{u"id"_s, highestRowId(categories_) + 1},
                                 {u"order"_s, body.value("order"_L1).toInteger(categories_.size())},
                                 {u"company_id"_s, 1},
                                 {u"users_id"_s, 1},
                                 {u"show_on_online_menu"_s, true},
                                 {u"show_on_menu_table"_s, true},
                                 {u"active_on_menu"_s, true},
                                 {u"created_at"_s, catalogNowText()},
                                 {u"deleted_at"_s, QJsonValue::Null}};
                 const QStringList errors = apply(row, body);
                 // Nothing has reached categories_ at this point. The first refusal doubles as the
                 // reply's message.
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 categories_.append(row);
                 return StandinReply::envelope(row, 201, u"Categoria cadastrada"_s);
               }));

  server.route("PUT", u"categories/{id}"_s, guarded([this, apply](const StandinRequest& r) {
                 const int at = indexOfRowId(categories_, r.args.value(0).toLongLong());
                 if (at < 0) return StandinReply::error(404, u"Categoria não encontrada"_s);
                 // Works on a copy, so keys that apply does not write, such as order and
                 // created_at, survive, and a refused body leaves the stored row untouched.
                 QJsonObject row = categories_.at(at).toObject();
                 const QStringList errors = apply(row, r.json().toObject());
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 categories_[at] = row;
                 return StandinReply::envelope(row, 200, u"Categoria atualizada"_s);
               }));

  server.route("DELETE", u"categories/{id}"_s, guarded([this](const StandinRequest& r) {
                 const int at = indexOfRowId(categories_, r.args.value(0).toLongLong());
                 if (at < 0) return StandinReply::error(404, u"Categoria não encontrada"_s);
                 // Takes the row out of the list and does not fill deleted_at. The other rows keep
                 // their order values, which may leave a gap in the sequence.
                 categories_.removeAt(at);
                 return StandinReply::envelope(QJsonValue(), 200, u"Categoria excluída"_s);
               }));

  server.route("POST", u"categories/update-order"_s, guarded([this](const StandinRequest& r) {
                 const QJsonValue list = r.field(u"categories"_s);
                 if (!list.isArray()) {
                   return StandinReply::validation(u"Envie a lista de categorias"_s,
                                                   {u"O campo categories é obrigatório."_s});
                 }
                 // Only the listed categories change; the others keep their order. The array
                 // itself is not rearranged.
                 for (const QJsonValue& entry : list.toArray()) {
                   const int at = indexOfRowId(categories_, entry[u"id"_s].toInteger());
                   // An unknown id is skipped and the remaining entries still apply, with the same
                   // 200 reply.
                   if (at < 0) continue;
                   QJsonObject row = categories_.at(at).toObject();
                   row.insert(u"order"_s, entry[u"order"_s].toInteger());
                   // The array hands out copies of its elements, so the changed row has to be
                   // written back.
                   categories_[at] = row;
                 }
                 return StandinReply::envelope(QJsonValue(), 200, u"Ordem atualizada"_s);
               }));

  // Registered without guarded, so it answers without a session. The total is the size of the list
  // afterwards, not the number added.
  server.route("POST", u"_test/categories/generate"_s, [this](const StandinRequest& r) {
    generateCategories(r.field(u"count"_s).toInt());
    return StandinReply::envelope(QJsonObject{{u"total"_s, categories_.size()}});
  });
}

void StandinCatalog::addAdditionalRoutes(StandinServer& server) {
  // Kept apart from guarded because the list route asks only for a session, while the writes also
  // need the right to manage the catalogue.
  auto signedIn = [&server](const StandinRequest& request) {
    auto* sessions = server.findChild<StandinSessions*>();
    return sessions && sessions->userFor(request) != 0;
  };
  auto guarded = [&server, signedIn](auto handler) {
    // Captures signedIn by value, since that local is gone by the time a request arrives.
    return [&server, signedIn, handler](const StandinRequest& r) {
      if (!signedIn(r)) return StandinReply::error(401, u"Unauthenticated."_s);
      if (!mayManageCatalog(server, r)) return StandinReply::error(403, u"Sem permissão"_s);
      return handler(r);
    };
  };
  auto apply = [this](QJsonObject& row, const QJsonObject& body) {
    QStringList errors;
    const QString name = body.value("name"_L1).toString().trimmed();
    if (name.size() < 2) errors.append(u"O nome deve ter pelo menos 2 caracteres."_s);
    const std::optional<double> value = addOnNumber(body.value("value"_L1));
    // The value is required and may be 0. Text is accepted and stored as a number: "12.50" becomes
    // 12.5.
    if (!value || *value < 0) errors.append(u"Informe um valor válido."_s);
    const QJsonValue cost = body.value("cost"_L1);
    // A missing cost means 0, but a null or unreadable one is refused, because addOnNumber returns
    // none for it.
    const std::optional<double> costValue = cost.isUndefined() ? 0.0 : addOnNumber(cost);
    if (!costValue) errors.append(u"Informe um custo válido."_s);
    const QJsonValue category = body.value("category_id"_L1);
    // Null and a missing key both mean no category; anything else must name a category that
    // categoryRow finds.
    if (!category.isNull() && !category.isUndefined() &&
        categoryRow(category.toInteger()).isEmpty()) {
      errors.append(u"Categoria não encontrada."_s);
    }
    if (!errors.isEmpty()) return errors;
    // The form replaces these fields as a whole: on update too, a missing cost is stored as 0 and
    // a missing category_id as null.
    row.insert(u"name"_s, name);
    row.insert(u"value"_s, *value);
    row.insert(u"cost"_s, *costValue);
    row.insert(u"category_id"_s, category.isUndefined() ? QJsonValue(QJsonValue::Null) : category);
    row.insert(u"updated_at"_s, catalogNowText());
    return errors;
  };

  server.route("POST", u"additionals/list"_s, [this, signedIn](const StandinRequest& r) {
    if (!signedIn(r)) return StandinReply::error(401, u"Unauthenticated."_s);
    const QJsonArray rows = filteredAdditionals(r.json().toObject());
    // Paging comes after filtering and sorting, so a page is a slice of the final sequence.
    const PageRequest page = PageRequest::fromBody(r.json());
    // Only the asked page gets its category embedded.
    QJsonObject data = pagedData(rows, page);
    QJsonArray shown;
    for (const QJsonValue& row : data.value("data"_L1).toArray()) {
      shown.append(additionalRow(row.toObject()));
    }
    data.insert(u"data"_s, shown);
    return StandinReply::envelope(data);
  });

  server.route("POST", u"additionals/"_s, guarded([this, apply](const StandinRequest& r) {
                 // A new add-on goes before every other one, as the list shows it.
                 qint64 first = 0;
                 // Starting from 0, the result is at most 0 and the new order at most -1. With the
                 // seeded orders 0 to 7, the first new add-on gets -1 and the next -2.
                 for (const QJsonValue& row : additionals_) {
                   first = std::min(first, row[u"order"_s].toInteger());
                 }
                 QJsonObject row{{u"id"_s, highestRowId(additionals_) + 1},
                                 {u"order"_s, first - 1},
                                 {u"company_id"_s, 1},
                                 {u"users_id"_s, 1},
                                 {u"created_at"_s, catalogNowText()},
                                 {u"deleted_at"_s, QJsonValue::Null}};
                 const QStringList errors = apply(row, r.json().toObject());
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 additionals_.append(row);
                 // The reply carries the category object, while the row just appended holds only
                 // category_id.
                 return StandinReply::envelope(additionalRow(row), 201, u"Adicional cadastrado"_s);
               }));

  server.route("PUT", u"additionals/{id}"_s, guarded([this, apply](const StandinRequest& r) {
                 const int at = indexOfRowId(additionals_, r.args.value(0).toLongLong());
                 if (at < 0) return StandinReply::error(404, u"Adicional não encontrado"_s);
                 QJsonObject row = additionals_.at(at).toObject();
                 const QStringList errors = apply(row, r.json().toObject());
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 // Written back only after apply accepted the copy; id, order and created_at are
                 // still those of the stored row.
                 additionals_[at] = row;
                 return StandinReply::envelope(additionalRow(row), 200, u"Adicional atualizado"_s);
               }));

  server.route("DELETE", u"additionals/{id}"_s, guarded([this](const StandinRequest& r) {
                 const int at = indexOfRowId(additionals_, r.args.value(0).toLongLong());
                 if (at < 0) return StandinReply::error(404, u"Adicional não encontrado"_s);
                 additionals_.removeAt(at);
                 return StandinReply::envelope(QJsonValue(), 200, u"Adicional excluído"_s);
               }));

  server.route("POST", u"additionals/update-order"_s, guarded([this](const StandinRequest& r) {
                 const QJsonValue list = r.field(u"additionals"_s);
                 if (!list.isArray()) {
                   return StandinReply::validation(u"Envie a lista de adicionais"_s,
                                                   {u"O campo additionals é obrigatório."_s});
                 }
                 // Entries apply one by one: an unknown id is passed over, an entry without a
                 // numeric order gets 0, and add-ons not listed keep their place.
                 for (const QJsonValue& entry : list.toArray()) {
                   const int at = indexOfRowId(additionals_, entry[u"id"_s].toInteger());
                   if (at < 0) continue;
                   QJsonObject row = additionals_.at(at).toObject();
                   row.insert(u"order"_s, entry[u"order"_s].toInteger());
                   additionals_[at] = row;
                 }
                 return StandinReply::envelope(QJsonValue(), 200, u"Ordem atualizada"_s);
               }));

  // Needs no session. A count that is not a number reads as 0 and adds nothing, so the reply then
  // just tells the current total.
  server.route("POST", u"_test/additionals/generate"_s, [this](const StandinRequest& r) {
    generateAdditionals(r.field(u"count"_s).toInt());
    return StandinReply::envelope(QJsonObject{{u"total"_s, additionals_.size()}});
  });
}

}  // namespace standin
