#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace standin {

class StandinServer;

// The demo company's catalogue: categories, products (plain, combos,
// half-and-half under each valuation and stock mode, option groups of the
// three kinds with their limits, fractional, zero and negative stocks) and
// the flavours of the half-and-half products. Serves products/list,
// products/{id}, products/flavors/{id} and categories/list to any signed-in
// caller. Reach it with server.findChild<StandinCatalog*>().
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

  // Changing rows through products() needs an invalidated index (reset()
  // and generate() do it).
  QJsonArray& products() {
    indexDirty_ = true;
    return products_;
  }
  QJsonArray& categories() { return categories_; }
  QJsonObject product(qint64 id) const;

  // The rows products/list answers for a request body, before paging.
  QJsonArray filtered(const QJsonObject& body) const;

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

  QJsonArray categories_;
  QJsonArray products_;
  // Flavours by product id, as products/flavors/{id} answers them.
  QJsonObject flavors_;
  mutable QList<IndexEntry> index_;
  mutable bool indexDirty_{true};
};

void addCatalogRoutes(StandinServer& server);

}  // namespace standin
