/*
 * Handles writes to the product catalog: creating, updating, deleting and ordering products, and
 * setting their photos and option groups, plus the reply to an export. Form bodies go through
 * readForm, which sorts the parts into plain fields and indexed records, and then through
 * applyForm, which lays them over a product row and collects errors. A route works on a copy of
 * the row and puts it into products() only when there are no errors. The write routes are wrapped
 * so that session and permission are checked before the handler runs.
 */
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

#include "standin_catalog.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"
#include "standin_store.h"
#include "standin_xlsx.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace product_writes {

// The form's text parts by name, and its records (`key[i][member]`) by key
// and index.
struct FormFields {
  // A name sent twice keeps its last value, because insert() overwrites.
  QHash<QString, QString> scalars;
  // The inner QMap sorts by index, so records are read in index order however the parts arrived.
  QMap<QString, QMap<int, QHash<QString, QString>>> records;
  // Only tells whether a photo with content came; its bytes are not kept.
  bool hasPhoto{false};
};

// Files are set apart first, and only one named "photo" matters. An empty file part counts as no
// photo.
FormFields readForm(const QList<StandinFormPart>& parts) {
  FormFields fields;
  for (const StandinFormPart& part : parts) {
    const QString name = QString::fromUtf8(part.name);
    if (part.isFile) {
      if (name == u"photo") fields.hasPhoto = !part.value.isEmpty();
      continue;
    }
    const QString text = QString::fromUtf8(part.value);
    const qsizetype open = name.indexOf(u'[');
    if (open > 0 && name.endsWith(u']')) {
      // For "combo_items[0][product_id]" the text after the first bracket, less the last one, is
      // "0][product_id", which splits into index 0 and member "product_id". Names that do not give
      // exactly a number and a member, such as "tags[]", fall through and are kept whole as
      // scalars.
      const QStringList pieces = name.mid(open + 1).chopped(1).split(u"]["_s);
      bool isIndex = false;
      const int index = pieces.value(0).toInt(&isIndex);
      if (pieces.size() == 2 && isIndex) {
        fields.records[name.left(open)][index].insert(pieces.at(1), text);
        continue;
      }
    }
    fields.scalars.insert(name, text);
  }
  return fields;
}

// A number as the server's validation reads one: plain decimal text with a
// point; empty is none.
std::optional<double> number(const QString& text, bool* bad) {
  // Blank text yields nothing and is no error. Other text is read with a decimal point whatever
  // the locale: "12.5" gives 12.5, "12,5" sets *bad. The flag is never cleared here, so the caller
  // has to start it at false.
  if (text.trimmed().isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) {
    *bad = true;
    return std::nullopt;
  }
  return value;
}

QJsonValue orNull(const std::optional<double>& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace product_writes

// The permission that catalog writes ask for; the rule itself is in userMay.
bool mayManageCatalog(StandinServer& server, const StandinRequest& request) {
  return userMay(server, request, u"manage_registrations"_s);
}

// Goes from the request's session to the user's row. Owners and admins may do anything; other
// users need a permission entry with exactly this alias. It answers false both without a session
// and without the permission, so a caller that must tell them apart has to check the session
// itself.
bool userMay(StandinServer& server, const StandinRequest& request, const QString& alias) {
  auto* sessions = server.findChild<StandinSessions*>();
  const qint64 userId = sessions ? sessions->userFor(request) : 0;
  if (userId == 0) return false;
  const QJsonObject user = server.store().row(u"users"_s, userId);
  const QString type = user.value("type"_L1).toString();
  if (type == u"owner" || type == u"admin" || type == u"admin_app") return true;
  for (const QJsonValue& permission : user.value("permissions"_L1).toArray()) {
    if (permission.toObject().value("permission_alias"_L1).toString() == alias) {
      return true;
    }
  }
  return false;
}

// Linear search by id, -1 when there is none. The index holds only until a product is removed, so
// it should be used at once and not kept.
int StandinCatalog::indexOfProduct(qint64 id) const {
  for (qsizetype i = 0; i < products_.size(); ++i) {
    if (products_.at(i)[u"id"_s].toInteger() == id) return int(i);
  }
  return -1;
}

// groups_ is keyed by the id as text. An unknown id gives an empty object, which callers test with
// isEmpty(). The result is a copy, so adding a pivot to it leaves the group itself alone.
QJsonObject StandinCatalog::knownGroup(qint64 id) const {
  return groups_.value(QString::number(id)).toObject();
}

// Lays the form over `row` and returns the messages for what is wrong. Fields that were not sent
// mostly keep their value, so the same code serves create and update. It does not stop at an error
// and the row may then be half changed, so the caller must drop the row unless the list is empty.
// The row needs its id beforehand, because combo items and photo paths are built from it.
QStringList StandinCatalog::applyForm(QJsonObject& row, const StandinRequest& request) const {
  using namespace product_writes;
  const FormFields form = readForm(request.formParts());
  QStringList errors;
  const auto text = [&form](const QString& key) { return form.scalars.value(key); };
  const auto has = [&form](const QString& key) { return form.scalars.contains(key); };
  // An absent flag is left alone; a present one is true for "1" or "true" and false for anything
  // else, including empty text.
  const auto flag = [&](const QString& key) {
    if (has(key)) row.insert(key, text(key) == u"1" || text(key) == u"true");
  };

  // The name is the one field needed on each call: an update that leaves it out fails the length
  // check too.
  const QString name = text(u"name"_s).trimmed();
  if (name.size() < 2) errors.append(u"O campo nome deve ter pelo menos 2 caracteres."_s);
  row.insert(u"name"_s, name);
  for (const QString& key : {u"value"_s, u"cost"_s, u"delivery_value"_s, u"stock"_s}) {
    if (!has(key)) continue;
    bool bad = false;
    const std::optional<double> value = number(text(key), &bad);
    if (bad) {
      errors.append(u"O campo %1 deve ser um número."_s.arg(key));
    } else if (key == u"delivery_value") {
      // An empty delivery_value is stored as null, which keeps "no separate price" apart from a
      // price of 0. The other three numbers become 0 when empty.
      row.insert(key, orNull(value));
    } else {
      row.insert(key, value.value_or(0));
    }
  }
  if (has(u"description"_s)) {
    const QString description = text(u"description"_s).trimmed();
    row.insert(u"description"_s, description.isEmpty() ? QJsonValue() : description);
  }
  if (has(u"barcode"_s)) row.insert(u"barcode"_s, text(u"barcode"_s).trimmed());
  // Empty text takes the product out of its category. Any other text has to lead to an existing
  // category; otherwise the row keeps the one it had and an error is added.
  if (has(u"category_id"_s)) {
    const QString category = text(u"category_id"_s).trimmed();
    if (category.isEmpty()) {
      row.insert(u"category_id"_s, QJsonValue());
    } else if (categoryRow(category.toLongLong()).isEmpty()) {
      errors.append(u"A categoria selecionada é inválida."_s);
    } else {
      row.insert(u"category_id"_s, category.toLongLong());
    }
  }
  if (has(u"print_locale"_s)) {
    const QString sector = text(u"print_locale"_s);
    row.insert(u"print_locale"_s, sector.isEmpty() ? QJsonValue() : sector);
  }
  for (const QString& key : {u"considers_stock"_s, u"active_on_menu"_s, u"considers_undelivered"_s,
                             u"stock_by_main_product"_s, u"show_on_menu"_s, u"show_on_menu_table"_s,
                             u"use_category_additionals"_s, u"send_to_kitchen"_s,
                             u"half_and_half_product"_s, u"is_combo"_s}) {
    flag(key);
  }
  // Empty text is ignored here instead of clearing the field, so a created product keeps its
  // default of "greatest".
  if (has(u"half_and_half_product_valuation"_s) &&
      !text(u"half_and_half_product_valuation"_s).isEmpty()) {
    row.insert(u"half_and_half_product_valuation"_s, text(u"half_and_half_product_valuation"_s));
  }
  for (const QString& key :
       {u"product_variation_amount_limit"_s, u"product_variation_amount_min"_s}) {
    if (has(key)) row.insert(key, text(key).toLongLong());
  }

  // Reads the flag from the row, after the form's flags were applied, so a stored combo stays one
  // when the form does not mention is_combo. Its items are then rebuilt from the form alone: an
  // update of a combo has to send them again or it is refused for having none. A product that is
  // not a combo loses its items.
  if (row.value("is_combo"_L1).toBool()) {
    QJsonArray items;
    const auto records = form.records.value(u"combo_items"_s);
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
      const qint64 productId = it->value(u"product_id"_s).toLongLong();
      const QJsonObject component = product(productId);
      if (component.isEmpty()) {
        errors.append(u"O produto %1 do combo não existe."_s.arg(productId));
        continue;
      }
      // The item id is the record's index plus one, so index 0 becomes id 1. The component's name
      // is copied in as it is at this moment.
      items.append(QJsonObject{
          {u"id"_s, it.key() + 1},
          {u"combo_product_id"_s, row.value("id"_L1)},
          {u"product_id"_s, productId},
          {u"quantity"_s, it->value(u"quantity"_s).toDouble()},
          {u"product"_s,
           QJsonObject{{u"id"_s, productId}, {u"name"_s, component.value("name"_L1)}}}});
    }
    if (items.isEmpty()) errors.append(u"Um combo precisa de pelo menos um item."_s);
    row.insert(u"combo_items"_s, items);
  } else {
    row.insert(u"combo_items"_s, QJsonArray());
  }

  // Without `option_groups` the links stay as they were.
  if (form.records.contains(u"option_groups"_s)) {
    QJsonArray groups;
    const auto records = form.records.value(u"option_groups"_s);
    // A form cannot empty the links, since this block needs at least one record, and each record
    // gives a group or an error. The products/{id}/option-groups call with an empty list can.
    for (const auto& record : records) {
      QJsonObject group = knownGroup(record.value(u"group_id"_s).toLongLong());
      if (group.isEmpty()) {
        errors.append(u"O grupo %1 não existe."_s.arg(record.value(u"group_id"_s)));
        continue;
      }
      const qint64 place = record.value(u"display_order"_s).toLongLong();
      // The place belongs to this product's link and not to the group, so it goes on the copy held
      // by the row.
      group.insert(u"pivot"_s, QJsonObject{{u"display_order"_s, place}});
      groups.append(group);
    }
    row.insert(u"option_groups"_s, groups);
  }
  if (form.hasPhoto) {
    // Paths follow from the product id: product 7 gets /images/products/7.png and
    // /images/products/7_thumb.png. The new entry replaces the whole list, so a product has one
    // photo at most after an upload.
    const QString base = u"/images/products/%1"_s.arg(row.value("id"_L1).toInteger());
    row.insert(u"photos"_s, QJsonArray{QJsonObject{{u"id"_s, row.value("id"_L1)},
                                                   {u"product_id"_s, row.value("id"_L1)},
                                                   {u"path"_s, base + u".png"_s},
                                                   {u"path_thumbnail"_s, base + u"_thumb.png"_s}}});
  }
  row.insert(u"updated_at"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
  return errors;
}

// exportReply_ selects the answer: a JSON message with 422, an HTML page with 500, or a real
// spreadsheet of the products that pass the filter in `body`. The first two ignore the filter.
StandinReply StandinCatalog::exportReply(const QJsonObject& body) const {
  switch (exportReply_) {
    case ExportReply::Message:
      return StandinReply::json(
          QJsonObject{{u"message"_s, u"Nenhum produto encontrado para exportar"_s}}, 422);
    case ExportReply::Html:
      return StandinReply::raw(500, "<html><body><h1>500 Server Error</h1></body></html>",
                               "text/html");
    case ExportReply::Spreadsheet:
      break;
  }
  QList<QStringList> rows;
  for (const QJsonValue& value : filtered(body)) {
    const QJsonObject row = value.toObject();
    // The cells follow the order of the headings passed to buildXlsx. Prices get two decimals, 25
    // becoming "25.00", while a stock of 3 stays "3".
    rows.append({row.value("name"_L1).toString(),
                 QString::number(row.value("value"_L1).toDouble(), 'f', 2),
                 QString::number(row.value("stock"_L1).toDouble())});
  }
  return StandinReply::raw(200, buildXlsx({u"Nome"_s, u"Valor"_s, u"Estoque"_s}, rows),
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
}

// Writes go through products() while reads use products_. Handlers hold references to this catalog
// and to the server, so both have to live as long as the routes.
void StandinCatalog::addWriteRoutes(StandinServer& server) {
  // 401 without a session, 403 without the permission; else the handler.
  auto guarded = [&server](auto handler) {
    return [&server, handler](const StandinRequest& r) {
      // The session is checked apart from the permission because mayManageCatalog answers false in
      // both cases and could not tell a 401 from a 403.
      auto* sessions = server.findChild<StandinSessions*>();
      if (!sessions || sessions->userFor(r) == 0) {
        return StandinReply::error(401, u"Unauthenticated."_s);
      }
      if (!mayManageCatalog(server, r)) return StandinReply::error(403, u"Sem permissão"_s);
      return handler(r);
    };
  };

  server.route("POST", u"products/"_s, guarded([this, &server](const StandinRequest& r) {
                 // The new id is one above the highest in the list: with ids 3 and 9 it is 10, and
                 // 1 in an empty catalog. The same number serves as `order`.
                 qint64 next = 0;
                 for (const QJsonValue& row : products_) {
                   next = std::max(next, row[u"id"_s].toInteger());
                 }
                 // The id and the defaults are in place before applyForm runs, since it uses the
                 // id and leaves fields that were not sent untouched.
                 QJsonObject row{
                     {u"id"_s, next + 1},
                     {u"description"_s, QJsonValue()},
                     {u"value"_s, 0},
                     {u"delivery_value"_s, QJsonValue()},
                     {u"stock"_s, 0},
                     {u"order"_s, next + 1},
                     {u"barcode"_s, u""_s},
                     {u"cost"_s, 0},
                     {u"considers_stock"_s, false},
                     {u"half_and_half_product_valuation"_s, u"greatest"_s},
                     {u"product_variation_amount_limit"_s, 1},
                     {u"product_variation_amount_min"_s, 1},
                     {u"category_id"_s, QJsonValue()},
                     {u"company_id"_s, 1},
                     {u"users_id"_s, 1},
                     {u"photos"_s, QJsonArray()},
                     {u"option_groups"_s, QJsonArray()},
                     {u"created_at"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                     {u"deleted_at"_s, QJsonValue()}};
                 const QStringList errors = applyForm(row, r);
                 // Returning here drops the row, so a refused product leaves the catalog unchanged
                 // and its id free.
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 products().append(row);
                 return StandinReply::envelope(fullRow(row, server.origin()), 201,
                                               u"Produto cadastrado"_s);
               }));

  server.route("POST", u"products/update/{id}"_s, guarded([this, &server](const StandinRequest& r) {
                 const int at = indexOfProduct(r.args.value(0).toLongLong());
                 if (at < 0) return StandinReply::error(404, u"Produto não encontrado"_s);
                 // A copy; the stored product changes only when it is written back below, after
                 // the errors were checked.
                 QJsonObject row = products_.at(at).toObject();
                 const QStringList errors = applyForm(row, r);
                 if (!errors.isEmpty()) return StandinReply::validation(errors.first(), errors);
                 products()[at] = row;
                 return StandinReply::envelope(fullRow(row, server.origin()), 200,
                                               u"Produto atualizado"_s);
               }));

  server.route("DELETE", u"products/{id}"_s, guarded([this](const StandinRequest& r) {
                 const int at = indexOfProduct(r.args.value(0).toLongLong());
                 if (at < 0) return StandinReply::error(404, u"Produto não encontrado"_s);
                 // The row is removed outright, so a later call for this id answers 404.
                 products().removeAt(at);
                 return StandinReply::envelope(QJsonValue(), 200, u"Produto excluído"_s);
               }));

  server.route("DELETE", u"products/{id}/photo"_s, guarded([this](const StandinRequest& r) {
                 const int at = indexOfProduct(r.args.value(0).toLongLong());
                 if (at < 0) return StandinReply::error(404, u"Produto não encontrado"_s);
                 QJsonObject row = products_.at(at).toObject();
                 row.insert(u"photos"_s, QJsonArray());
                 products()[at] = row;
                 return StandinReply::envelope(QJsonValue(), 200, u"Foto excluída"_s);
               }));

  server.route("POST", u"products/update-order"_s, guarded([this](const StandinRequest& r) {
                 const QJsonValue list = r.field(u"products"_s);
                 if (!list.isArray()) {
                   return StandinReply::validation(u"Envie a lista de produtos"_s,
                                                   {u"O campo products é obrigatório."_s});
                 }
                 // Entries are stored one at a time. Unknown ids are skipped without an error, and
                 // when a product is listed twice its last entry counts.
                 for (const QJsonValue& entry : list.toArray()) {
                   const int at = indexOfProduct(entry[u"id"_s].toInteger());
                   if (at < 0) continue;
                   QJsonObject row = products_.at(at).toObject();
                   row.insert(u"order"_s, entry[u"order"_s].toInteger());
                   products()[at] = row;
                 }
                 return StandinReply::envelope(QJsonValue(), 200, u"Ordem atualizada"_s);
               }));

  server.route("POST", u"products/{id}/option-groups"_s, guarded([this](const StandinRequest& r) {
                 const int at = indexOfProduct(r.args.value(0).toLongLong());
                 if (at < 0) return StandinReply::error(404, u"Produto não encontrado"_s);
                 const QJsonValue list = r.field(u"groups"_s);
                 if (!list.isArray()) {
                   return StandinReply::validation(u"Envie os grupos"_s,
                                                   {u"O campo groups é obrigatório."_s});
                 }
                 // The list sent replaces the product's links completely, and an empty one removes
                 // them. Unlike applyForm, an unknown group is left out silently instead of being
                 // reported, so the groups in the answer show what was really linked.
                 QJsonArray groups;
                 for (const QJsonValue& entry : list.toArray()) {
                   QJsonObject group = knownGroup(entry[u"group_id"_s].toInteger());
                   if (group.isEmpty()) continue;
                   group.insert(u"pivot"_s, QJsonObject{{u"display_order"_s,
                                                         entry[u"display_order"_s].toInteger()}});
                   groups.append(group);
                 }
                 QJsonObject row = products_.at(at).toObject();
                 row.insert(u"option_groups"_s, groups);
                 products()[at] = row;
                 return StandinReply::envelope(groups);
               }));
}

}  // namespace standin
