/*
 * Holds the product list's rows and filter and carries out the screen's actions on them. The
 * paging base calls fetchPage and hands the rows to a callback that stores them in products_,
 * while filter_ feeds the list request, the export and the test for reordering. Changes to the
 * rows other than an appended page raise rowsRevision_ before listeners are told. Deletes and
 * drags show at once and are sent afterwards. Coroutines check a QPointer after waiting, because
 * the holder may be gone by then.
 */
#include "provider/products_list_screen_provider.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <chrono>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/product_filter_providers.h"
#include "provider/reports/report_export.h"
#include "service/api/api.h"
#include "service/api/product_service.h"
#include "singleton/filter_preferences.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// The base is built before products_ and deps_, so the lambdas passed to it may only capture
// `this` here and must not run until construction is over. deps.feedback is likewise read before
// deps is moved.
ProductsListScreenProvider::ProductsListScreenProvider(ProductsListDeps deps, bool startAtOnce,
                                                       QObject* parent)
    : PagedListHolder(
          deps.feedback, parent, [this](int page) { return fetchPage(page); },
          [this](QList<Product> rows, bool replace) {
            // A replacing page drops the old rows and raises the revision. A later page is only
            // appended and leaves it alone, so a view can add the new rows without rebuilding.
            if (replace) {
              products_.clear();
              ++rowsRevision_;
            }
            products_.append(std::move(rows));
          },
          PagedListRules::warnOnLaterPage(Translations::tr("erro_nao_foi_possivel_carregar"))),
      deps_(std::move(deps)),
      removal_(products_, [](const Product& product) { return product.id; }) {
  // Gives canReorder a starting text to compare with until init records the final one.
  initialFilterText_ = filterText(filter_);
  if (startAtOnce) fireAndForget(init());
}

ProductsListScreenProvider::~ProductsListScreenProvider() = default;

QCoro::Task<void> ProductsListScreenProvider::init() {
  QPointer<ProductsListScreenProvider> self(this);
  if (deps_.configurations) {
    QCoro::Task<void> read = filter_preferences::initProductFilter(&filter_, deps_.configurations);
    co_await std::move(read);
    if (!self || isDisposed()) co_return;
  }
  // Taken after the stored preferences are in filter_, so they count as the starting state and not
  // as a filter the user applied.
  initialFilterText_ = filterText(filter_);
  co_await loadPage();
}

QString ProductsListScreenProvider::filterText(const ProductFilter& filter) {
  Json map = filter.toMap();
  // The sort order is left out so that changing it does not make the list look filtered;
  // canReorder tests the order separately.
  map.as_object().erase("order_by");
  return writeJsonString(map);
}

bool ProductsListScreenProvider::canManage() const {
  // Without a permission callback the answer is no.
  return deps_.can && deps_.can(QStringLiteral("manage_registrations"));
}

bool ProductsListScreenProvider::canReorder() const {
  // Dragged positions make sense only for the unfiltered list in the user's order. The live
  // filter_ is compared, so a typed name turns reordering off before any search is sent. An unset
  // order becomes an empty string and fails the test.
  return filterText(filter_) == initialFilterText_ &&
         filter_.orderBy.value_or(QString()) == QLatin1String("userOrder");
}

Json ProductsListScreenProvider::listBody(int page) const {
  return productFilterPageBody(filter_, page, kPageSize);
}

// This is a plain function that returns the service's task, so a null api throws at the call
// itself and not when the task is awaited.
QCoro::Task<ApiReply<ApiPage<Product>>> ProductsListScreenProvider::fetchPage(int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  return ProductService::list(*deps_.api, listBody(page));
}

void ProductsListScreenProvider::setNameText(const QString& text) {
  filter_.name = text;
  notifyListeners();
}

void ProductsListScreenProvider::setCategories(const QList<Category>& categories) {
  filter_.categories = categories;
  QList<qint64> ids;
  ids.reserve(categories.size());
  for (const Category& category : categories) ids.append(category.id);
  // Keeps categoryIds in step with categories: ids 4 and 9 give [4, 9], and no categories give an
  // empty list.
  filter_.categoryIds = ids;
  notifyListeners();
}

void ProductsListScreenProvider::setOrderBy(const QString& orderBy) {
  filter_.orderBy = orderBy;
  loader_.reload();
}

// Numbers the rows by their place: ids 7, 3, 9 get orders 0, 1, 2. Only the rows passed in are
// numbered, so updateOrder sends nothing about pages not loaded yet.
Json ProductsListScreenProvider::reorderBody(const QList<Product>& rows) {
  JsonArray list;
  list.reserve(std::size_t(rows.size()));
  qint64 order = 0;
  for (const Product& row : rows) {
    JsonObject entry;
    entry.reserve(2);
    entry["id"] = row.id;
    entry["order"] = order++;
    list.emplace_back(std::move(entry));
  }
  JsonObject body;
  body["products"] = std::move(list);
  return Json(std::move(body));
}

void ProductsListScreenProvider::moveRow(int from, int to) {
  if (from < 0 || from >= products_.size()) return;
  // Taking the row out shifts the later ones up by one. Row 1 dropped at 4 ends at 3; dropped at 2
  // it becomes 1, its old place, and the function returns without a request.
  if (from < to) --to;
  to = std::clamp(to, 0, int(products_.size()) - 1);
  if (from == to) return;
  products_.move(from, to);
  ++rowsRevision_;
  notifyListeners();
  fireAndForget(updateOrder());
}

QCoro::Task<void> ProductsListScreenProvider::updateOrder() {
  QPointer<ProductsListScreenProvider> self(this);
  try {
    if (Feedback* out = feedback(); out != nullptr && !isDisposed()) {
      ToastOptions options;
      options.type = ToastOverlayTypeEnum::ok;
      options.duration = std::chrono::seconds(2);
      out->toast(Translations::tr("atualizando_ordem"), std::move(options));
    }
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent =
        ProductService::updateOrder(*deps_.api, reorderBody(products_));
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || reply.ok()) co_return;
    const ApiError& error = reply.error();
    // Handled and cancelled errors stay silent; the rows keep their new order after any failure.
    if (error.handled || error.kind == ApiErrorKind::Cancelled) co_return;
    // Only a refusal without a server message gets the general text; other errors show their own.
    const bool own = error.kind != ApiErrorKind::Refused || error.serverMessage;
    toast(own ? error.message : Translations::tr("erro_atualizar_ordem_tente_mais_tarde"),
          ToastOverlayTypeEnum::error);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), std::nullopt);
  }
}

// Copies through the map form, so the copy holds what toMap and fromMap carry. Id 0 marks it as
// not yet saved, and the source product is left untouched.
Product ProductsListScreenProvider::copyOf(const Product& product) {
  Product copy = Product::fromMap(product.toMap());
  copy.id = 0;
  copy.photos.clear();
  copy.optionGroups.clear();
  copy.isSelected = false;
  return copy;
}

void ProductsListScreenProvider::openRegister(const std::optional<Product>& product,
                                              std::optional<int> index) {
  if (!deps_.openForm) return;
  try {
    QPointer<ProductsListScreenProvider> self(this);
    // The id is remembered because the index can go stale while the form is open. It is 0 unless
    // both a product and an index were given.
    const qint64 editedId = index && product ? product->id : 0;
    deps_.openForm(
        product,
        [self, index, editedId](const Product& saved) {
          if (self) self->onSaved(saved, index, editedId);
        },
        [self] {
          if (self && !self->isDisposed()) self->reload();
        });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void ProductsListScreenProvider::openRegisterCopy(const Product& product) {
  // Guards copyOf, which runs before openRegister and its own try block.
  try {
    openRegister(copyOf(product));
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void ProductsListScreenProvider::onSaved(const Product& saved, std::optional<int> index,
                                         qint64 editedId) {
  if (isDisposed()) return;
  ++rowsRevision_;
  // The index only tells an edit from a new product; its value is never used as a position.
  if (!index) {
    products_.prepend(saved);
    notifyListeners();
    return;
  }
  // The row is found by id: the list may have been reloaded while the form
  // was open. A row no longer listed comes back on top.
  const int at = removal_.indexOf(editedId);
  if (at >= 0) {
    products_[at] = saved;
  } else {
    products_.prepend(saved);
  }
  notifyListeners();
}

QCoro::Task<void> ProductsListScreenProvider::alertDelete(Product product, int index) {
  Q_UNUSED(index);
  // Checked before asking, so a user without the permission never sees the question.
  if (!canManage()) co_return;
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<ProductsListScreenProvider> self(this);
  QCoro::Task<AlertAnswer> asked = out->confirm(
      QStringLiteral("Deseja realmente excluir o produto ") + product.name +
          QStringLiteral("? Essa ação é irreversível!"),
      QStringLiteral("Excluir"), QStringLiteral("Cancelar"), QStringLiteral("Excluir produto"),
      /*destructive=*/true);
  const AlertAnswer answer = co_await std::move(asked);
  if (!self || self->isDisposed() || answer != AlertAnswer::Confirmed) co_return;
  co_await deleteProduct(std::move(product));
}

QCoro::Task<void> ProductsListScreenProvider::deleteProduct(Product product) {
  // Found by id: the list may have changed since the alert opened.
  auto taken = removal_.take(product.id);
  // No longer listed: there is nothing to take off, and no request is sent.
  if (!taken) co_return;
  QPointer<ProductsListScreenProvider> self(this);
  ++rowsRevision_;
  notifyListeners();
  // The outcome is collected here and acted on after the try block, so a refusal and an exception
  // share one path for putting the row back.
  QString text;
  std::optional<ToastOverlayTypeEnum> type;
  bool failed = false;
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = ProductService::remove(*deps_.api, product.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || reply.ok()) co_return;
    failed = true;
    const ApiError& error = reply.error();
    // For a handled or cancelled error the text stays empty: the row still comes back, but no
    // toast is shown.
    if (!error.handled && error.kind != ApiErrorKind::Cancelled) {
      if (error.kind == ApiErrorKind::Refused) {
        text = error.serverMessage ? error.message : QStringLiteral("Falha ao excluir produto");
      } else {
        // No answer from the server: shown as the failure it is.
        text = error.message;
        type = ToastOverlayTypeEnum::error;
      }
    }
  } catch (const std::exception& error) {
    failed = true;
    text = QString::fromUtf8(error.what());
    type = ToastOverlayTypeEnum::error;
  }
  if (!self || isDisposed() || !failed) co_return;
  // Back on a refusal and on a failure alike: the server may still hold
  // the product.
  if (removal_.putBack(std::move(*taken))) {
    ++rowsRevision_;
    notifyListeners();
  }
  if (!text.isEmpty()) toast(text, type);
}

QCoro::Task<void> ProductsListScreenProvider::alertDownloadReport() {
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<ProductsListScreenProvider> self(this);
  QCoro::Task<bool> asked = ReportExport::confirmExport(out);
  const bool confirmed = co_await std::move(asked);
  if (!self || self->isDisposed() || !confirmed) co_return;
  co_await downloadReport();
}

QString ProductsListScreenProvider::exportFileName(const QDateTime& moment) {
  // Case matters in the pattern: MM is the month, mm the minutes, and HH counts hours up to 23.
  return QStringLiteral("products_") + moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
         QStringLiteral(".xlsx");
}

QCoro::Task<void> ProductsListScreenProvider::downloadReport() {
  // One export at a time. The flag must be cleared on every path where the holder lives on, so
  // failures only fill alertText and fall through to the shared ending.
  if (exporting_) co_return;
  QPointer<ProductsListScreenProvider> self(this);
  exporting_ = true;
  notifyListeners();
  QString alertText;
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    // Exports under the filter as it stands, including a name typed but not yet searched; no page
    // is set here.
    Json body = filter_.toMap();
    body.as_object()["export"] = true;
    QCoro::Task<ApiReply<ProductDownload>> sent =
        ProductService::listDownload(*deps_.api, std::move(body));
    const ApiReply<ProductDownload> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (!reply.ok()) {
      // Already shown (session, maintenance), or cancelled: nothing more.
      if (!reply.error().handled && reply.error().kind != ApiErrorKind::Cancelled) {
        alertText = reply.error().message;
      }
    } else {
      const ProductDownload& download = reply.value();
      // A successful reply may still be JSON with a message, so that is tried first. Workbook
      // bytes do not parse as JSON, which leaves the message empty and passes the reply on to the
      // spreadsheet test.
      const QJsonDocument document = QJsonDocument::fromJson(download.bytes);
      const QString message = document.isObject()
                                  ? document.object().value(QStringLiteral("message")).toString()
                                  : QString();
      if (!message.isEmpty()) {
        alertText = message;
      } else if (download.isSpreadsheet()) {
        const QDateTime now = deps_.now ? deps_.now() : QDateTime::currentDateTime();
        if (deps_.saveFile) {
          QCoro::Task<void> saved = deps_.saveFile(download.file, exportFileName(now));
          co_await std::move(saved);
          // Saving is a second wait, so the holder must be checked again.
          if (!self || isDisposed()) co_return;
        }
      } else {
        // An HTML page, an empty body or anything else is never saved as a
        // workbook.
        alertText = Translations::tr("falha_ao_executar_operacao");
      }
    }
  } catch (const std::exception& error) {
    alertText = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed()) co_return;
  // Cleared before the alert is awaited, so the list does not stay in its exporting state while
  // the alert is open.
  exporting_ = false;
  notifyListeners();
  if (Feedback* out = feedback(); out != nullptr && !alertText.isEmpty()) {
    QCoro::Task<AlertAnswer> shown = out->alert(alertText);
    co_await std::move(shown);
  }
}

void ProductsListScreenProvider::openOrderProduct() {
  if (!deps_.openSort) return;
  try {
    QPointer<ProductsListScreenProvider> self(this);
    // The choice may arrive after the screen has closed, so it is dropped unless the holder is
    // still alive and not disposed.
    deps_.openSort([self](const QString& orderBy) {
      if (self && !self->isDisposed()) self->setOrderBy(orderBy);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
