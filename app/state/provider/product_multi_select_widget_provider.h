#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>

#include "models/product.h"
#include "provider/paged_list_holder.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// The multi-product selector's state: the catalogue 45 rows a page, searched
// by name, and the ticked products. The selection is kept by id in the order
// the ids were first ticked, across pages and searches; a row shows ticked
// whenever its id is in it.
class ProductMultiSelectWidgetProvider : public PagedListHolder<Product> {
  Q_OBJECT
  Q_DISABLE_COPY(ProductMultiSelectWidgetProvider)

 public:
  using OnSelect = std::function<void(const QList<Product>& products)>;

  // The picked products start ticked. With `startAtOnce` page 1 loads now.
  ProductMultiSelectWidgetProvider(Api* api, Feedback* feedback, OnSelect onSelect,
                                   const QList<Product>& picked, bool startAtOnce = true,
                                   QObject* parent = nullptr);
  ~ProductMultiSelectWidgetProvider() override;

  const QString& searchText() const { return searchText_; }
  void setSearchText(const QString& text) { searchText_ = text; }

  const QList<Product>& products() const { return products_; }
  void addItems(QList<Product> rows);
  // The row at `index` ticked or not; the selection follows.
  void selectProduct(bool value, int index);
  // The selection's products in the order they were first ticked.
  QList<Product> selection() const;
  bool isPicked(qint64 id) const { return selected_.contains(id); }
  // Hands the selection to the opener (who closes the selector).
  void confirmSelection();

  // Marks each row by whether its id is in the selection.
  void markRows(QList<Product>& rows) const;
  // The list request's body for `page`: `name` only when its trim is not
  // empty.
  Json listBody(int page) const;

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Product>>> fetchPage(int page);

  Api* api_{};
  OnSelect onSelect_;
  QString searchText_;
  QHash<qint64, Product> selected_;
  QList<qint64> selectionOrder_;
  QList<Product> products_;
};

}  // namespace zunaro
