/*
 * Seeds an in-memory product catalogue and answers the read requests on it: the paged product
 * list, one product, a product's flavours and the categories. Constructing StandinCatalog fills
 * the data through reset() and then registers the handlers, which work on the object's own JSON
 * arrays. A list request goes through matching(), which filters and sorts a side index of folded
 * names and sort keys and gives back row positions, so that only the rows of the asked page are
 * built into an answer. Code that changes product rows in place has to mark that index stale,
 * because the list filters on the index and not on the rows.
 */
#include <QDateTime>
#include <QJsonValue>
#include <QTimeZone>

#include <algorithm>

#include "standin_catalog.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_session.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Lower case without diacritics, as the server's search compares names.
QString foldedText(const QString& text) {
  QString out;
  // Form D splits an accented letter into its base letter and a combining mark, and the loop drops
  // the marks: "Açaí" becomes "acai". Without the split, "ç" would be a single character and pass
  // through unchanged.
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  out.reserve(decomposed.size());
  for (QChar c : decomposed) {
    if (c.category() != QChar::Mark_NonSpacing) out.append(c.toLower());
  }
  return out;
}

QJsonObject option(qint64 id, const QString& name, double extra,
                   QJsonValue maxPerItem = QJsonValue::Null) {
  return {{u"id"_s, id},
          {u"name"_s, name},
          {u"extra_value"_s, extra},
          {u"min_per_item"_s, QJsonValue::Null},
          {u"max_per_item"_s, maxPerItem}};
}

// Builds a group as a product carries it, with `place` written both as the group's own `order` and
// as the pivot's `display_order`. A null limit is stored as null, not as zero. reset() strips the
// pivot before a group goes into the registry, since the pivot belongs to one product's link.
QJsonObject group(qint64 id, const QString& name, const QString& kind, bool required,
                  QJsonValue minSelect, QJsonValue maxSelect, const QJsonArray& options,
                  qint64 place) {
  return {{u"id"_s, id},
          {u"name"_s, name},
          {u"order"_s, place},
          {u"selection_type"_s, kind},
          {u"is_required"_s, required},
          {u"min_select"_s, minSelect},
          {u"max_select"_s, maxSelect},
          {u"options"_s, options},
          {u"pivot"_s, QJsonObject{{u"display_order"_s, place}}}};
}

QJsonObject category(qint64 id, const QString& name, const QString& icon, bool active,
                     qint64 place) {
  return {{u"id"_s, id},
          {u"name"_s, name},
          {u"icon"_s, icon},
          {u"order"_s, place},
          {u"company_id"_s, 1},
          {u"users_id"_s, 1},
          {u"show_on_online_menu"_s, true},
          {u"show_on_menu_table"_s, true},
          {u"active_on_menu"_s, active},
          {u"created_at"_s, u"2026-01-05T12:00:00.000000Z"_s},
          {u"updated_at"_s, u"2026-01-05T12:00:00.000000Z"_s},
          {u"deleted_at"_s, QJsonValue::Null}};
}

// Filled by position in the seed lists, so the order of the fields matters: {101, name, 6, 2,
// true, 24, {}, barcode} is price 6, category 2, stock considered, 24 in stock, no description. A
// new field belongs at the end with a default, or the existing seeds shift.
struct ProductSeed {
  qint64 id;
  QString name;
  double value;
  qint64 categoryId;
  bool considersStock{false};
  double stock{0};
  QString description{};
  QString barcode{};
};

QJsonObject seedProduct(const ProductSeed& seed) {
  // `created_at` is noon plus one minute per id, so product 101 gets 13:41 and product 117 gets
  // 13:57. The distinct times give the "register" order something to sort on. An empty description
  // is stored as null, while an empty barcode stays an empty string.
  return {{u"id"_s, seed.id},
          {u"name"_s, seed.name},
          {u"description"_s, seed.description.isEmpty() ? QJsonValue() : seed.description},
          {u"value"_s, seed.value},
          {u"delivery_value"_s, QJsonValue::Null},
          {u"stock"_s, seed.stock},
          {u"order"_s, seed.id},
          {u"barcode"_s, seed.barcode},
          {u"cost"_s, seed.value * 0.4},
          {u"considers_stock"_s, seed.considersStock},
          {u"active_on_menu"_s, true},
          {u"half_and_half_product"_s, false},
          {u"half_and_half_product_valuation"_s, u"greatest"_s},
          {u"stock_by_main_product"_s, false},
          {u"product_variation_amount_limit"_s, 1},
          {u"product_variation_amount_min"_s, 1},
          {u"category_id"_s, seed.categoryId},
          {u"company_id"_s, 1},
          {u"users_id"_s, 1},
          {u"is_combo"_s, false},
          {u"combo_items"_s, QJsonArray()},
          {u"photos"_s, QJsonArray()},
          {u"option_groups"_s, QJsonArray()},
          {u"created_at"_s, QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC)
                                .addSecs(seed.id * 60)
                                .toString(Qt::ISODateWithMs)},
          {u"updated_at"_s, u"2026-01-05T12:00:00.000Z"_s},
          {u"deleted_at"_s, QJsonValue::Null}};
}

// Takes the row by value and returns the changed copy, so it can wrap a seedProduct() call
// directly. The four keys it writes already exist in the row and are replaced.
QJsonObject halfAndHalf(QJsonObject row, const QString& valuation, qint64 limit,
                        bool byMainProduct) {
  row.insert(u"half_and_half_product"_s, true);
  row.insert(u"half_and_half_product_valuation"_s, valuation);
  row.insert(u"product_variation_amount_limit"_s, limit);
  row.insert(u"stock_by_main_product"_s, byMainProduct);
  return row;
}

// `stock` is a JSON value and not a number so that a flavour can have null there, which is kept
// distinct from 0; Portuguesa considers stock and still has none recorded.
QJsonObject flavor(qint64 id, qint64 productId, const QString& name, double value,
                   bool considersStock, QJsonValue stock) {
  return {{u"id"_s, id},
          {u"name"_s, name},
          {u"description"_s, QJsonValue::Null},
          {u"value"_s, value},
          {u"stock"_s, stock},
          {u"active_on_menu"_s, true},
          {u"cost"_s, value * 0.35},
          {u"considers_stock"_s, considersStock},
          {u"product_id"_s, productId},
          {u"linked_product_id"_s, QJsonValue::Null},
          {u"created_at"_s, u"2026-01-05T12:00:00.000Z"_s},
          {u"updated_at"_s, u"2026-01-05T12:00:00.000Z"_s},
          {u"deleted_at"_s, QJsonValue::Null}};
}

QJsonObject photo(qint64 productId) {
  // The paths are stored relative to the server. photosWithOrigin() puts the origin in front when
  // a row is answered, so the seeds don't depend on the address the server runs on. The photo
  // borrows the product's id, which allows one seeded photo per product.
  const QString base = u"/images/products/%1"_s.arg(productId);
  return {{u"id"_s, productId},
          {u"product_id"_s, productId},
          {u"path"_s, base + u".png"_s},
          {u"path_thumbnail"_s, base + u"_thumb.png"_s}};
}

// The server hands out absolute addresses of its pictures.
QJsonArray photosWithOrigin(const QJsonArray& photos, const QString& origin) {
  QJsonArray out;
  for (const QJsonValue& value : photos) {
    // Works on a copy of each photo. Writing the origin into the stored rows would put it in front
    // again on the next request.
    QJsonObject photo = value.toObject();
    for (const QString& key : {u"path"_s, u"path_thumbnail"_s}) {
      photo.insert(key, origin + photo.value(key).toString());
    }
    out.append(photo);
  }
  return out;
}

}  // namespace

// The server is the QObject parent: it owns the catalogue and finds it with findChild(). The data
// is seeded before the routes are registered, so a handler has a full catalogue from its first
// request.
StandinCatalog::StandinCatalog(StandinServer& server) : QObject(&server) {
  setObjectName(u"catalog"_s);
  reset();
  addRoutes(server);
}

// The order matters in one place: groups_ is collected from the option groups inside products_, so
// the products must be rebuilt first. Flavours, the export reply, the movement switch and the id
// counters go back to their starting values too, which leaves nothing of an earlier test behind.
void StandinCatalog::reset() {
  indexDirty_ = true;
  exportReply_ = ExportReply::Spreadsheet;
  categories_ = {
      category(1, u"Pizzas"_s, u"🍕"_s, true, 1), category(2, u"Bebidas"_s, u"🥤"_s, true, 2),
      category(3, u"Lanches"_s, u"🍔"_s, true, 3), category(4, u"Sobremesas"_s, u"🍰"_s, true, 4),
      category(5, u"Fora do cardápio"_s, u"📦"_s, false, 5)};

  // These three groups cover the three selection types: a required single choice, a multiple
  // choice limited to 2, and a quantity group limited to 3 where Bacon extra also has its own
  // limit of 2 and Ovo of 1.
  const QJsonArray burgerGroups = {
      group(11, u"Ponto da carne"_s, u"single"_s, true, QJsonValue::Null, QJsonValue::Null,
            {option(111, u"Mal passado"_s, 0), option(112, u"Ao ponto"_s, 0),
             option(113, u"Bem passado"_s, 0)},
            1),
      group(12, u"Molhos"_s, u"multiple"_s, false, QJsonValue::Null, 2,
            {option(121, u"Ketchup"_s, 0), option(122, u"Mostarda"_s, 0),
             option(123, u"Maionese verde"_s, 1.5), option(124, u"Barbecue"_s, 2)},
            2),
      group(13, u"Adicionais"_s, u"quantity"_s, false, QJsonValue::Null, 3,
            {option(131, u"Bacon extra"_s, 4, 2), option(132, u"Queijo"_s, 2.5),
             option(133, u"Ovo"_s, 2, 1)},
            3)};
  const QJsonArray crustGroup = {group(
      21, u"Borda"_s, u"single"_s, false, QJsonValue::Null, QJsonValue::Null,
      {option(211, u"Sem borda"_s, 0), option(212, u"Catupiry"_s, 8), option(213, u"Cheddar"_s, 8)},
      1)};
  const QJsonArray acaiGroup = {
      group(31, u"Complementos"_s, u"quantity"_s, true, 1, 5,
            {option(311, u"Granola"_s, 0), option(312, u"Leite Ninho"_s, 2),
             option(313, u"Banana"_s, 1.5, 2)},
            1)};

  QJsonObject burger = seedProduct(
      {105, u"X-Burguer"_s, 28.9, 3, false, 0, u"Pão brioche, blend 180 g, queijo e salada"_s});
  burger.insert(u"option_groups"_s, burgerGroups);
  burger.insert(u"photos"_s, QJsonArray{photo(105)});

  QJsonObject coke =
      seedProduct({101, u"Coca-Cola 350ml"_s, 6, 2, true, 24, {}, u"7894900011517"_s});
  coke.insert(u"photos"_s, QJsonArray{photo(101)});

  QJsonObject combo = seedProduct({106, u"Combo Burguer + Refri"_s, 32, 3});
  combo.insert(u"is_combo"_s, true);
  combo.insert(
      u"combo_items"_s,
      QJsonArray{
          QJsonObject{{u"id"_s, 1},
                      {u"combo_product_id"_s, 106},
                      {u"product_id"_s, 105},
                      {u"quantity"_s, 1},
                      {u"product"_s, QJsonObject{{u"id"_s, 105}, {u"name"_s, u"X-Burguer"_s}}}},
          QJsonObject{
              {u"id"_s, 2},
              {u"combo_product_id"_s, 106},
              {u"product_id"_s, 101},
              {u"quantity"_s, 1},
              {u"product"_s, QJsonObject{{u"id"_s, 101}, {u"name"_s, u"Coca-Cola 350ml"_s}}}}});

  // The four half-and-half products each take a different valuation: greatest, average,
  // product_price and sum_with_product. Only Pizza Grande keeps its stock on the main product, so
  // it is the one seeded with `stock_by_main_product` on.
  QJsonObject halfPizza = halfAndHalf(
      seedProduct({107, u"Pizza Meio a Meio"_s, 0, 1, false, 0, u"Escolha até 2 sabores"_s}),
      u"greatest"_s, 2, false);
  halfPizza.insert(u"option_groups"_s, crustGroup);
  const QJsonObject bigPizza = halfAndHalf(
      seedProduct({108, u"Pizza Grande 3 Sabores"_s, 0, 1, true, 3}), u"average"_s, 3, true);
  const QJsonObject smallPizza = halfAndHalf(seedProduct({109, u"Pizza Broto"_s, 30, 1, true, 0}),
                                             u"product_price"_s, 2, false);
  const QJsonObject sumPizza = halfAndHalf(seedProduct({117, u"Pizza Família Somada"_s, 10, 1}),
                                           u"sum_with_product"_s, 2, false);

  QJsonObject acai = seedProduct({110, u"Açaí 500ml"_s, 19.9, 4});
  acai.insert(u"option_groups"_s, acaiGroup);
  QJsonObject mixed = seedProduct({115, u"Misto Quente"_s, 12, 3});
  mixed.insert(u"option_groups"_s, QJsonArray{group(41, u"Sem opções"_s, u"multiple"_s, false,
                                                    QJsonValue::Null, QJsonValue::Null, {}, 1)});

  // The stocks are picked for their edges: 0.5, 1 and 1.5 around a single unit, 0 for Pão de
  // Queijo and -2 for Café Espresso. Brigadeiro sits in category 5, the inactive one.
  products_ = {coke,
               seedProduct({102, u"Água com Gás"_s, 4.5, 2, true, 0.5}),
               seedProduct({103, u"Suco de Laranja"_s, 9, 2, true, 1}),
               seedProduct({104, u"Cerveja Artesanal"_s, 18, 2, true, 1.5}),
               burger,
               combo,
               halfPizza,
               bigPizza,
               smallPizza,
               acai,
               seedProduct({111, u"Pudim"_s, 9.5, 4, false, 0, u"Pudim de leite condensado"_s}),
               seedProduct({112, u"Pão de Queijo"_s, 3.5, 3, true, 0}),
               seedProduct({113, u"Café Espresso"_s, 5, 2, true, -2}),
               seedProduct({114, u"Brigadeiro"_s, 3, 5}),
               mixed,
               seedProduct({116, u"Água Mineral"_s, 3, 2, true, 2}),
               sumPizza};

  // JSON object keys are text, hence "107" and not 107; lookups convert the product id with
  // QString::number(). Flavour ids run on across the products, from 1 to 11, so an id names one
  // flavour in the whole catalogue.
  flavors_ = QJsonObject{
      {u"107"_s, QJsonArray{flavor(1, 107, u"Calabresa"_s, 45, true, 10),
                            flavor(2, 107, u"Margherita"_s, 42, true, 1),
                            flavor(3, 107, u"Portuguesa"_s, 48, true, QJsonValue::Null),
                            flavor(4, 107, u"Quatro Queijos"_s, 50, false, QJsonValue::Null)}},
      {u"108"_s, QJsonArray{flavor(5, 108, u"Calabresa"_s, 60, false, QJsonValue::Null),
                            flavor(6, 108, u"Frango com Catupiry"_s, 66, false, QJsonValue::Null),
                            flavor(7, 108, u"Napolitana"_s, 63, false, QJsonValue::Null)}},
      {u"109"_s, QJsonArray{flavor(8, 109, u"Mussarela"_s, 28, false, QJsonValue::Null),
                            flavor(9, 109, u"Chocolate"_s, 32, false, QJsonValue::Null)}},
      {u"117"_s, QJsonArray{flavor(10, 117, u"Atum"_s, 40, false, QJsonValue::Null),
                            flavor(11, 117, u"Bacon"_s, 44, false, QJsonValue::Null)}}};

  // Builds the registry of groups from what the products link, without the pivot. Two products
  // linking the same group id would leave one entry, the later one. The products keep their own
  // copies with the pivot, and fullRow() passes those through currentGroups() when it answers.
  groups_ = {};
  for (const QJsonValue& row : products_) {
    for (const QJsonValue& value : row[u"option_groups"_s].toArray()) {
      QJsonObject linked = value.toObject();
      linked.remove(u"pivot"_s);
      groups_.insert(QString::number(linked.value("id"_L1).toInteger()), linked);
    }
  }
  // Groups no product links yet, for the picker.
  for (const QJsonObject& spare :
       {group(51, u"Talheres"_s, u"single"_s, false, QJsonValue::Null, QJsonValue::Null,
              {option(511, u"Com talheres"_s, 0), option(512, u"Sem talheres"_s, 0)}, 4),
        group(52, u"Bebida do combo"_s, u"single"_s, true, QJsonValue::Null, QJsonValue::Null,
              {option(521, u"Refrigerante"_s, 0), option(522, u"Suco"_s, 3)}, 5),
        group(53, u"Coberturas"_s, u"multiple"_s, false, 0, 2,
              {option(531, u"Chocolate"_s, 2), option(532, u"Morango"_s, 2),
               option(533, u"Caramelo"_s, 2)},
              6)}) {
    QJsonObject stored = spare;
    stored.remove(u"pivot"_s);
    groups_.insert(QString::number(stored.value("id"_L1).toInteger()), stored);
  }
  // New ids start above the seeded ones, whose groups end at 53 and options at 533, so a created
  // group or option can't take a seeded id.
  nextGroupId_ = 100;
  nextOptionId_ = 1000;
  movementWithoutRecord_ = false;
  seedMovements();
}

void StandinCatalog::generate(int count) {
  indexDirty_ = true;
  qint64 next = 0;
  // Ids continue from the highest one present, so repeated calls don't collide with earlier rows;
  // on the seeded catalogue the first new product is 118. The names restart at "Produto 00001" on
  // every call.
  for (const QJsonValue& row : products_) next = std::max(next, row[u"id"_s].toInteger());
  for (int i = 1; i <= count; ++i) {
    const qint64 id = next + i;
    // The values follow from `i` alone, so runs are repeatable. For i = 7: price 5 + 7 × 1.25 =
    // 13.75, category 1 + 3 = 4, stock considered, 7 in stock, no description. Categories stay
    // within 1 to 4, which leaves the inactive fifth one out.
    QJsonObject row = seedProduct({id, u"Produto %1"_s.arg(i, 5, 10, QChar(u'0')),
                                   5 + (i % 40) * 1.25, 1 + (i % 4), i % 7 == 0, double(i % 9),
                                   i % 3 == 0 ? u"Descrição do produto %1"_s.arg(i) : QString()});
    products_.append(row);
  }
}

void StandinCatalog::generateCategories(int count) {
  // The next id is taken from the array's size, 6 after the five seeded categories. This relies on
  // the ids running from 1 without gaps.
  const qint64 first = categories_.size() + 1;
  for (int i = 0; i < count; ++i) {
    categories_.append(
        category(first + i, u"Categoria %1"_s.arg(first + i), u"🏷️"_s, true, first + i));
  }
}

QJsonObject StandinCatalog::categoryRow(qint64 id) const {
  for (const QJsonValue& row : categories_) {
    if (row[u"id"_s].toInteger() == id) return row.toObject();
  }
  return {};
}

// Works on its own copy, so the embedded category, flavours and absolute photo paths never reach
// the stored row. A category id that isn't found gives an empty object, not null.
QJsonObject StandinCatalog::fullRow(QJsonObject row, const QString& origin) const {
  row.insert(u"category"_s, categoryRow(row.value("category_id"_L1).toInteger()));
  row.insert(u"photos"_s, photosWithOrigin(row.value("photos"_L1).toArray(), origin));
  // For a product without an entry in flavors_ the looked-up value is undefined, and inserting an
  // undefined value removes the key: such a product is answered without `flavors` instead of with
  // an empty list.
  row.insert(u"flavors"_s, flavors_.value(QString::number(row.value("id"_L1).toInteger())));
  row.insert(u"option_groups"_s, currentGroups(row.value("option_groups"_L1).toArray()));
  return row;
}

// An unknown id gives an empty object, which the routes test with isEmpty() to answer 404. The
// result is a copy; changing it doesn't touch the catalogue.
QJsonObject StandinCatalog::product(qint64 id) const {
  for (const QJsonValue& row : products_) {
    if (row[u"id"_s].toInteger() == id) return row.toObject();
  }
  return {};
}

void StandinCatalog::refreshIndex() const {
  // The size check catches rows added or removed without the flag, but an edit that keeps the
  // count shows only through indexDirty_. products() sets the flag when it is called, so a
  // reference kept across a list request and changed afterwards goes unnoticed; call products()
  // again for each change.
  if (index_.size() == products_.size() && !indexDirty_) return;
  index_.clear();
  index_.reserve(products_.size());
  for (qsizetype i = 0; i < products_.size(); ++i) {
    const QJsonObject row = products_.at(i).toObject();
    index_.append({foldedText(row.value("name"_L1).toString()), row.value("barcode"_L1).toString(),
                   row.value("category_id"_L1).toInteger(), row.value("order"_L1).toInteger(),
                   row.value("created_at"_L1).toString(), int(i)});
  }
  indexDirty_ = false;
}

// The filters combine with "and", and an empty one lets everything through. The name matches
// anywhere in the folded text, the barcode must be equal, and the category must be one of those
// listed.
QList<int> StandinCatalog::matching(const QJsonObject& body) const {
  refreshIndex();
  // The search text is folded just as the index is, so "ACAI" and "açaí" both find "Açaí 500ml".
  // The two sides have to go through the same folding or accented names would stop matching.
  const QString name = foldedText(body.value("name"_L1).toString().trimmed());
  const QString barcode = body.value("barcode"_L1).toString().trimmed();
  QList<qint64> categoryIds;
  for (const QJsonValue& id : body.value("category_ids"_L1).toArray()) {
    // An id that isn't a JSON number, such as the text "3", turns into 0. It still makes the list
    // non-empty, so a request holding only such ids matches no seeded product.
    categoryIds.append(id.toInteger());
  }
  // Sorts pointers to avoid copying the strings. They stay valid because index_ isn't rebuilt
  // before the positions are copied out at the end.
  QList<const IndexEntry*> rows;
  for (const IndexEntry& entry : index_) {
    if (!name.isEmpty() && !entry.folded.contains(name)) continue;
    if (!barcode.isEmpty() && entry.barcode != barcode) continue;
    if (!categoryIds.isEmpty() && !categoryIds.contains(entry.categoryId)) continue;
    rows.append(&entry);
  }
  // A missing or unknown `order_by` ends in ascending name order. The sorts are stable, so rows
  // with equal keys keep their catalogue order and don't move between pages from one request to
  // the next.
  const QString order = body.value("order_by"_L1).toString(u"nameAsc"_s);
  using E = const IndexEntry*;
  if (order == u"nameDesc") {
    std::stable_sort(rows.begin(), rows.end(), [](E a, E b) { return a->folded > b->folded; });
  } else if (order == u"register") {
    // Newest first, comparing the dates as text. That works because seedProduct() writes them all
    // in the same ISO form in UTC; a row with another format or offset would sort wrongly.
    std::stable_sort(rows.begin(), rows.end(),
                     [](E a, E b) { return a->createdAt > b->createdAt; });
  } else if (order == u"userOrder") {
    std::stable_sort(rows.begin(), rows.end(), [](E a, E b) { return a->order < b->order; });
  } else {
    std::stable_sort(rows.begin(), rows.end(), [](E a, E b) { return a->folded < b->folded; });
  }
  QList<int> out;
  out.reserve(rows.size());
  for (E entry : rows) out.append(entry->at);
  return out;
}

QJsonArray StandinCatalog::filtered(const QJsonObject& body) const {
  QJsonArray out;
  for (int at : matching(body)) out.append(products_.at(at));
  return out;
}

void StandinCatalog::addRoutes(StandinServer& server) {
  // The session object is looked up on each request, so it may be created after the catalogue.
  // While there is none, every caller counts as signed out and gets 401.
  auto signedIn = [&server](const StandinRequest& request) {
    auto* sessions = server.findChild<StandinSessions*>();
    return sessions && sessions->userFor(request) != 0;
  };
  auto categoryById = [this](qint64 id) {
    for (const QJsonValue& row : categories_) {
      if (row[u"id"_s].toInteger() == id) return row.toObject();
    }
    return QJsonObject();
  };
  // A list row: the category embedded, the option groups left for the
  // product's own call, as the server's list does.
  auto listRow = [categoryById, &server](QJsonObject row) {
    row.insert(u"category"_s, categoryById(row.value("category_id"_L1).toInteger()));
    row.insert(u"option_groups"_s, QJsonArray());
    row.insert(u"photos"_s, photosWithOrigin(row.value("photos"_L1).toArray(), server.origin()));
    return row;
  };

  server.route(
      "POST", u"products/list"_s, [this, signedIn, listRow, &server](const StandinRequest& r) {
        if (!signedIn(r)) return StandinReply::error(401, u"Unauthenticated."_s);
        // The export shares the list's route but asks for more: any signed-in user may read the
        // list, while the file needs the right to manage the catalogue. It returns before paging,
        // so the page fields play no part here.
        if (r.field(u"export"_s).toBool()) {
          if (!mayManageCatalog(server, r)) return StandinReply::error(403, u"Sem permissão"_s);
          return exportReply(r.json().toObject());
        }
        const QList<int> rows = matching(r.json().toObject());
        const PageRequest page = PageRequest::fromBody(r.json());
        // Only the asked page is put into JSON, so a large catalogue stays cheap.
        const qsizetype total = rows.size();
        // With 45 rows and 20 per page, page 3 starts at 40 and shows the last 5. Page 4 starts at
        // 60, past the end, and answers an empty `data` with the same total. Page 0 would give -20
        // to 0, which is empty as well.
        const qsizetype first = qsizetype(page.page - 1) * page.perPage;
        QJsonArray shown;
        for (qsizetype i = std::max<qsizetype>(first, 0); i < total && i < first + page.perPage;
             ++i) {
          shown.append(listRow(products_.at(rows.at(i)).toObject()));
        }
        // The last page is rounded up, (45 + 19) / 20 = 3, and is at least 1, so an empty result
        // still reports one page. The division needs a `perPage` above zero.
        QJsonObject data{
            {u"pagination"_s,
             QJsonObject{{u"current_page"_s, page.page},
                         {u"last_page"_s, qint64(std::max<qsizetype>(
                                              1, (total + page.perPage - 1) / page.perPage))},
                         {u"per_page"_s, page.perPage},
                         {u"total"_s, qint64(total)}}}};
        data.insert(u"data"_s, shown);
        return StandinReply::envelope(data);
      });

  server.route("GET", u"products/{id}"_s, [this, signedIn, &server](const StandinRequest& r) {
    if (!signedIn(r)) return StandinReply::error(401, u"Unauthenticated."_s);
    // An id that isn't a number converts to 0, which no seeded product has, so it ends in the same
    // 404 as an unknown id.
    const QJsonObject row = product(r.args.value(0).toLongLong());
    if (row.isEmpty()) return StandinReply::error(404, u"Produto não encontrado"_s);
    return StandinReply::envelope(fullRow(row, server.origin()));
  });

  addFlavorRoutes(server);
  server.route("POST", u"products/flavors/{id}"_s, [this, signedIn](const StandinRequest& r) {
    if (!signedIn(r)) return StandinReply::error(401, u"Unauthenticated."_s);
    const QString id = r.args.value(0);
    // Checking the product first separates two cases: an unknown product is a 404, while a known
    // one without flavours answers an empty list.
    if (product(id.toLongLong()).isEmpty()) {
      return StandinReply::error(404, u"Produto não encontrado"_s);
    }
    QJsonArray rows;
    for (const QJsonValue& row : flavors_.value(id).toArray())
      rows.append(flavorRow(row.toObject()));
    return StandinReply::envelope(rows);
  });

  server.route("POST", u"categories/list"_s, [this, signedIn](const StandinRequest& r) {
    if (!signedIn(r)) return StandinReply::error(401, u"Unauthenticated."_s);
    // Filters only on a real JSON boolean; when the field is missing, null or text, all categories
    // are answered. With the seeds, true gives four categories and false gives just "Fora do
    // cardápio".
    const QJsonValue active = r.json()[u"active_on_menu"_s];
    QJsonArray rows;
    for (const QJsonValue& row : categories_) {
      if (active.isBool() && row[u"active_on_menu"_s].toBool() != active.toBool()) continue;
      rows.append(row);
    }
    return StandinReply::envelope(pagedData(rows, PageRequest::fromBody(r.json())));
  });

  server.route("POST", u"_test/products/generate"_s, [this](const StandinRequest& r) {
    generate(r.field(u"count"_s).toInt());
    // `total` is the size of the whole catalogue afterwards, not the number added: 50 on top of
    // the 17 seeded products answers 67.
    return StandinReply::envelope(QJsonObject{{u"total"_s, products_.size()}});
  });

  addWriteRoutes(server);
  addOptionGroupRoutes(server);
  addStockRoutes(server);
}

void addCatalogRoutes(StandinServer& server) {
  // The pointer isn't kept because the constructor hands the object to the server as its parent,
  // which deletes it.
  new StandinCatalog(server);
}

}  // namespace standin
