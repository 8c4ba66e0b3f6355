#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace standin {

class StandinServer;
struct StandinReply;
struct StandinRequest;

// The demo company's catalogue: categories, products (plain, combos,
// half-and-half under each valuation and stock mode, option groups of the
// three kinds with their limits, fractional, zero and negative stocks) and
// the flavours of the half-and-half products. Serves products/list,
// products/{id}, products/flavors/{id} and categories/list to any signed-in
// caller, and the product form's and product list's writes (create and
// update from a multipart form, delete, photo removal, reorder, option-group
// links, the export) and the flavour writes to callers with
// `manage_registrations`. Reach it with
// server.findChild<StandinCatalog*>().
class StandinCatalog : public QObject {
  Q_OBJECT

 public:
  explicit StandinCatalog(StandinServer& server);

  // Puts the seeded catalogue back.
  void reset();
  // Adds `count` plain products "Produto 00001" … spread over the active
  // categories (benchmarks and paging tests).
  void generate(int count);
  // Adds `count` more active categories (paging of the strip).
  void generateCategories(int count);
  // Adds "Pizza da Filial" (kBranchProductId), a product of company 2: a
  // flavour may not be linked to it. Also _test/products/branch-product.
  void addBranchProduct();
  static constexpr qint64 kBranchProductId = 901;
  // Gives the product `count` flavours "Sabor 001" … in place of its own
  // (benchmarks).
  void generateFlavors(qint64 productId, int count);

  // Changing rows through products() needs an invalidated index (reset()
  // and generate() do it).
  QJsonArray& products() {
    indexDirty_ = true;
    return products_;
  }
  QJsonArray& categories() { return categories_; }
  QJsonObject product(qint64 id) const;
  // The stored flavours of that product, in the list's order.
  QJsonArray flavorsOf(qint64 productId) const {
    return flavors_.value(QString::number(productId)).toArray();
  }

  // The option groups by id as product-option-groups/{id} answers them
  // (options included, no product's pivot).
  const QJsonObject& optionGroups() const { return groups_; }
  // Adds `count` groups "Grupo 0001" … with `options` options each
  // (benchmarks and paging tests); answers the first new id.
  qint64 generateOptionGroups(int count, int options = 3);

  // The stored stock movements, newest first.
  const QJsonArray& movements() const { return movements_; }
  // Adds `count` movements of the seeded products, older than the seeded
  // ones (paging tests and benchmarks).
  void generateMovements(int count);
  // A movement save that succeeds without `data` (the stock still moves).
  // Back to the stored movement on reset().
  void setMovementReplyWithoutRecord(bool on) { movementWithoutRecord_ = on; }
  static constexpr int kMovementsPerPage = 20;

  // The rows products/list answers for a request body, before paging.
  QJsonArray filtered(const QJsonObject& body) const;

  // What products/list with `export` true answers: a small .xlsx of the
  // matching products, a JSON {message} refusal (422) or an HTML error page
  // (500). Back to the spreadsheet on reset().
  enum class ExportReply { Spreadsheet, Message, Html };
  void setExportReply(ExportReply reply) { exportReply_ = reply; }

 private:
  // What the list filters and sorts on, per product row, worked out once.
  struct IndexEntry {
    QString folded;  // the name in lower case without diacritics
    QString barcode;
    qint64 categoryId{};
    qint64 order{};
    QString createdAt;
    int at{};  // the row in products_
  };
  void refreshIndex() const;
  // Positions in products_ of the rows a request asks for, in its order.
  QList<int> matching(const QJsonObject& body) const;

  void addRoutes(StandinServer& server);
  void addWriteRoutes(StandinServer& server);
  // Flavour create (POST products/flavors/), update (PUT), delete and
  // update-order, to callers with `manage_registrations`; a linked flavour
  // is answered with its `linked_product` map.
  void addFlavorRoutes(StandinServer& server);
  // The stored flavour as the server answers it.
  QJsonObject flavorRow(const QJsonObject& stored) const;
  int indexOfFlavor(const QString& productKey, qint64 flavorId) const;
  QString productKeyOfFlavor(qint64 flavorId) const;
  // The flavour form's body written into the row; the refusals, empty when
  // none.
  QStringList applyFlavor(QJsonObject& row, const QJsonObject& body) const;
  StandinReply exportReply(const QJsonObject& body) const;
  // The product row as products/{id} and the writes answer it.
  QJsonObject fullRow(QJsonObject row, const QString& origin) const;
  QJsonObject categoryRow(qint64 id) const;
  // The seeded option group of that id (no pivot), or an empty object.
  QJsonObject knownGroup(qint64 id) const;
  int indexOfProduct(qint64 id) const;
  // The form's fields written into the row; the refusals, empty when none.
  QStringList applyForm(QJsonObject& row, const StandinRequest& request) const;

  // product-option-groups/… : list, get, create with options, update,
  // delete; options created, updated and deleted one by one. Writes need
  // `manage_registrations`.
  void addOptionGroupRoutes(StandinServer& server);
  // stock-movimentations/list and stock-movimentations/, for holders of
  // `manage_stock_movimentations`: pages of 20, filters, the product's stock
  // moved, an exit below zero refused.
  void addStockRoutes(StandinServer& server);
  // The product's option groups as stored in the registry now, each with
  // the product's pivot; groups deleted since are left out.
  QJsonArray currentGroups(const QJsonArray& linked) const;
  void seedMovements();

  QJsonArray categories_;
  QJsonArray products_;
  QJsonArray movements_;
  qint64 nextMovementId_{1};
  qint64 nextGroupId_{100};
  qint64 nextOptionId_{1000};
  bool movementWithoutRecord_{false};
  // Flavours by product id, as products/flavors/{id} answers them.
  QJsonObject flavors_;
  mutable QList<IndexEntry> index_;
  mutable bool indexDirty_{true};
  ExportReply exportReply_{ExportReply::Spreadsheet};
  // The seeded option groups by id (without a product's pivot): what a
  // product can be linked to.
  QJsonObject groups_;
};

void addCatalogRoutes(StandinServer& server);

// Whether the request's user may change the catalogue: owners, admins, the
// maker's staff and holders of `manage_registrations`.
bool mayManageCatalog(StandinServer& server, const StandinRequest& request);
// Whether the request's user is an owner, an admin, the maker's staff or
// holds that permission alias.
bool userMay(StandinServer& server, const StandinRequest& request, const QString& alias);

}  // namespace standin
