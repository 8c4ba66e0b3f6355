/*
 * Pages through the product list while keeping the ticked products apart from the loaded rows.
 * Each loaded page is marked against the selection before it is stored, so ticks survive a new
 * search or a replaced list. Ticking a row updates both the row and the selection, and confirming
 * hands over the selection, including products no longer in the loaded rows.
 */
#include "provider/product_multi_select_widget_provider.h"

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/product_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ProductMultiSelectWidgetProvider::ProductMultiSelectWidgetProvider(Api* api, Feedback* feedback,
                                                                   OnSelect onSelect,
                                                                   const QList<Product>& picked,
                                                                   bool startAtOnce,
                                                                   QObject* parent)
    : PagedListHolder(
          feedback, parent, [this](int page) { return fetchPage(page); },
          [this](QList<Product> rows, bool replace) {
            markRows(rows);
            if (replace) {
              products_ = std::move(rows);
            } else {
              products_.append(std::move(rows));
            }
          },
          PagedListRules::warnOnLaterPage(
              Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar")))),
      api_(api),
      onSelect_(std::move(onSelect)) {
  for (Product product : picked) {
    // A repeated id would enter the order list twice and make selection() return that product
    // twice.
    if (selected_.contains(product.id)) continue;
    product.isSelected = true;
    selectionOrder_.append(product.id);
    selected_.insert(product.id, std::move(product));
  }
  // Comes last because the load works through callbacks that read members, which must be set and
  // hold the initial ticks first.
  if (startAtOnce) fireAndForget(loadPage());
}

ProductMultiSelectWidgetProvider::~ProductMultiSelectWidgetProvider() = default;

Json ProductMultiSelectWidgetProvider::listBody(int page) const {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  if (const QString name = searchText_.trimmed(); !name.isEmpty()) body["name"] = jsonString(name);
  return Json(std::move(body));
}

QCoro::Task<ApiReply<ApiPage<Product>>> ProductMultiSelectWidgetProvider::fetchPage(int page) {
  // This is a plain function, not a coroutine, so the exception leaves at the call itself, before
  // there is a task to await.
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  return ProductService::list(*api_, listBody(page));
}

void ProductMultiSelectWidgetProvider::markRows(QList<Product>& rows) const {
  for (Product& row : rows) row.isSelected = selected_.contains(row.id);
}

void ProductMultiSelectWidgetProvider::addItems(QList<Product> rows) {
  markRows(rows);
  products_.append(std::move(rows));
  notifyListeners();
}

void ProductMultiSelectWidgetProvider::selectProduct(bool value, int index) {
  if (index < 0 || index >= products_.size()) return;
  Product& row = products_[index];
  row.isSelected = value;
  if (value) {
    // An id already ticked keeps its place.
    if (!selected_.contains(row.id)) selectionOrder_.append(row.id);
    // Ticking again replaces the stored copy with the current row's data, while its place in the
    // order stays.
    selected_.insert(row.id, row);
  } else if (selected_.remove(row.id) > 0) {
    selectionOrder_.removeOne(row.id);
  }
  notifyListeners();
}

QList<Product> ProductMultiSelectWidgetProvider::selection() const {
  QList<Product> out;
  out.reserve(selectionOrder_.size());
  // Relies on every ordered id having a stored product. Ticking 5, 2, 9, then unticking 2 and
  // ticking it again gives 5, 9, 2.
  for (qint64 id : selectionOrder_) out.append(selected_.value(id));
  return out;
}

void ProductMultiSelectWidgetProvider::confirmSelection() {
  // An exception thrown by the opener's callback ends here as an error toast.
  try {
    if (onSelect_) onSelect_(selection());
  } catch (const std::exception& error) {
    if (Feedback* out = feedback())
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
