#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/category.h"
#include "models/product.h"
#include "models/product_filter.h"
#include "provider/paged_list_holder.h"
#include "provider/optimistic_removal.h"
#include "service/api/api_reply.h"
#include "service/api/reply_file.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class ConfigurationsSingleton;
class Feedback;

// What the product list's holder works with. The form, the sort dialog and
// the save dialog are the screen's: unset, the action does nothing.
struct ProductsListDeps {
  Api* api{};
  Feedback* feedback{};
  // Where the stored sort order is read; null: none is read.
  ConfigurationsSingleton* configurations{};
  // hasAdminPermission of the signed-in user.
  std::function<bool(const QString& alias)> can{};
  // The export's file name; default: the clock.
  std::function<QDateTime()> now{};
  // Shows the product form for `product` (none: a new product). The form
  // calls `onSaved` with what the server saved (the opener closes the form
  // after it), and `reloadList` when a create's reply was lost.
  std::function<void(std::optional<Product> product, std::function<void(const Product&)> onSaved,
                     std::function<void()> reloadList)>
      openForm{};
  // Shows the sort dialog; the chosen order goes to `onChosen`, after which
  // the opener closes it.
  std::function<void(std::function<void(const QString& orderBy)> onChosen)> openSort{};
  // Asks where to save the export and writes it there.
  std::function<QCoro::Task<void>(ReplyFile file, QString suggestedName)> saveFile{};
};

// The product list's state: the catalogue 45 rows a page under the filter
// (name, categories, sort order), the reorder of the loaded rows while the
// list is in the user's own order and unfiltered, the optimistic delete,
// the form's saves (a new product or copy on top, an edited one in place),
// and the export to a workbook.
class ProductsListScreenProvider : public PagedListHolder<Product> {
  Q_OBJECT
  Q_DISABLE_COPY(ProductsListScreenProvider)

 public:
  // With `startAtOnce` the stored sort order is read and page 1 loads now;
  // otherwise init() does it (tests, benchmark).
  explicit ProductsListScreenProvider(ProductsListDeps deps, bool startAtOnce = true,
                                      QObject* parent = nullptr);
  ~ProductsListScreenProvider() override;

  // Reads the stored sort order, records the filter as it starts, loads
  // page 1.
  [[nodiscard]] QCoro::Task<void> init();

  const QList<Product>& products() const { return products_; }
  // Counts every change of the rows other than a page appended at the end
  // (a view that sees it unchanged only adds the new rows).
  quint64 rowsRevision() const { return rowsRevision_; }
  const ProductFilter& filter() const { return filter_; }
  // The name field's text: the filter's name at once, no request.
  void setNameText(const QString& text);
  // The category field's confirmed choice: the filter's categories, no
  // request.
  void setCategories(const QList<Category>& categories);
  // The sort dialog's choice: the filter's order, then page 1.
  void setOrderBy(const QString& orderBy);
  // The filter's map without `order_by`, as text, when the list started.
  const QString& initialFilterText() const { return initialFilterText_; }

  // "manage_registrations": the add button, the row actions, the handles.
  bool canManage() const;
  // The filter as it stands (searched or not) equals the starting filter
  // and the order is exactly "userOrder".
  bool canReorder() const;
  // An export is running: the list shows its skeleton.
  bool isExporting() const { return exporting_; }
  // A page is on its way.
  bool isPageLoading() const { return loader_.loadingPage() != 0; }

  // A row dragged from `from` to `to` (positions as the list reports them,
  // `to` counted before the row leaves): moved at once, then the order of
  // every loaded row is sent.
  void moveRow(int from, int to);
  [[nodiscard]] QCoro::Task<void> updateOrder();
  // `products`: every row's id with its place from 0.
  static Json reorderBody(const QList<Product>& rows);

  // The form for a new product (none) or for the row at `index`.
  void openRegister(const std::optional<Product>& product = std::nullopt,
                    std::optional<int> index = std::nullopt);
  // The form for a new product filled from a copy of this one: no id, no
  // photos, no option groups.
  void openRegisterCopy(const Product& product);
  static Product copyOf(const Product& product);
  // What the form saved: a product opened without an index goes on top;
  // one opened for a row replaces that row (found by its id).
  void onSaved(const Product& saved, std::optional<int> index, qint64 editedId);

  // Asks, then deletes.
  [[nodiscard]] QCoro::Task<void> alertDelete(Product product, int index);
  // Takes the row off at once; a refusal or a failure puts it back where
  // it was.
  [[nodiscard]] QCoro::Task<void> deleteProduct(Product product);

  // Asks, then exports.
  [[nodiscard]] QCoro::Task<void> alertDownloadReport();
  // Saves only a workbook: a 2xx, non-empty reply that starts as a zip.
  [[nodiscard]] QCoro::Task<void> downloadReport();
  static QString exportFileName(const QDateTime& moment);

  // The sort dialog.
  void openOrderProduct();

  // The list request's body for `page`.
  Json listBody(int page) const;

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Product>>> fetchPage(int page);
  static QString filterText(const ProductFilter& filter);

  ProductsListDeps deps_;
  ProductFilter filter_;
  QString initialFilterText_;
  QList<Product> products_;
  OptimisticRemoval<Product, qint64> removal_;
  bool exporting_{false};
  quint64 rowsRevision_{0};
};

}  // namespace zunaro
