/*
 * Holds the pages of tables for a QR screen and gets a table its reference the first time its card
 * is wanted. Pages arrive through the two callbacks handed to the base class and end in items_.
 * generateQrCode opens the card at once when a reference exists; otherwise it marks the row busy,
 * requests one and writes the reply back. Rows are looked up by id again after a wait, since
 * items_ may have changed meanwhile.
 */
#include "provider/generate_table_qr_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/order_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// Bases are initialised before members, so deps.feedback is read for the base while deps is still
// whole; only then is it moved into deps_.
GenerateTableQrScreenProvider::GenerateTableQrScreenProvider(TableQrDeps deps, bool startAtOnce,
                                                             QObject* parent)
    : PagedListHolder(
          deps.feedback, parent, [this](int page) { return fetchPage(page); },
          [this](QList<Order> rows, bool replace) {
            if (replace) items_.clear();
            for (Order& row : rows) row.isBusy = false;
            items_.append(std::move(rows));
          },
          PagedListRules::errorPageOnAnyPage()),
      deps_(std::move(deps)) {
  // Must stay in the constructor body: the load reaches fetchPage, which reads deps_.
  if (startAtOnce) fireAndForget(loadPage());
}

GenerateTableQrScreenProvider::~GenerateTableQrScreenProvider() = default;

QCoro::Task<ApiReply<ApiPage<Order>>> GenerateTableQrScreenProvider::fetchPage(int page) {
  // This is a plain function returning a task, not a coroutine, so the throw leaves from the call
  // itself rather than from a later co_await.
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  return OrderService::listTables(*deps_.api, Json(std::move(body)));
}

int GenerateTableQrScreenProvider::indexOf(const QString& id) const {
  for (qsizetype i = 0; i < items_.size(); ++i)
    if (items_[i].id == id) return int(i);
  return -1;
}

void GenerateTableQrScreenProvider::setBusy(const QString& id, bool busy) {
  const int at = indexOf(id);
  if (at >= 0) items_[at].isBusy = busy;
  // Listeners are told even when the id is no longer in the list.
  notifyListeners();
}

void GenerateTableQrScreenProvider::openQrCode(const Order& table) {
  try {
    // A missing function is thrown so that it ends in the same toast as a failure inside either of
    // them.
    if (!deps_.tableLink || !deps_.openQrCard) throw std::runtime_error("Cartão indisponível");
    deps_.openQrCard(deps_.tableLink(table.tableRef), table.name);
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> GenerateTableQrScreenProvider::generateQrCode(Order table) {
  const int at = indexOf(table.id);
  // The list's own record: the card may show an older copy.
  if (at >= 0) table = items_[at];
  if (!table.tableRef.isEmpty()) {
    openQrCode(table);
    setBusy(table.id, false);
    co_return;
  }
  // One reference request per table at a time.
  if (table.isBusy) co_return;
  const QString id = table.id;
  // Set before the request is sent, so a second call for the same listed table finds the mark on
  // the list's record and returns.
  setBusy(id, true);
  QPointer<GenerateTableQrScreenProvider> self(this);
  std::optional<QString> failure;
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Order>> sent = OrderService::generateTableRef(*deps_.api, id);
    const ApiReply<Order> reply = co_await std::move(sent);
    // The holder may have been deleted or disposed during the request, so no member may be used
    // before this test.
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      Order updated = reply.value();
      updated.isBusy = false;
      // The reply lands where the table is now; a table gone meanwhile is
      // not put back.
      const int now = indexOf(id);
      if (now >= 0) items_[now] = updated;
      // The card opens from the reply, even when the table has left the list.
      openQrCode(updated);
    } else {
      const ApiError& error = reply.error();
      if (!error.handled && error.kind != ApiErrorKind::Cancelled) {
        // The fixed text is used for one case only: a Refused error without a server message. Any
        // other error shows its own message.
        const bool own = error.serverMessage || error.kind != ApiErrorKind::Refused;
        toast(own ? error.message : QStringLiteral("Erro ao gerar QR Code"),
              ToastOverlayTypeEnum::error);
      }
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  // Repeated here for the exception path, which arrives without having checked the holder since
  // the wait.
  if (!self || isDisposed()) co_return;
  if (failure) toast(*failure, ToastOverlayTypeEnum::error);
  setBusy(id, false);
}

void GenerateTableQrScreenProvider::newtable(const std::optional<Order>& table) {
  try {
    if (!deps_.openSheet) throw std::runtime_error("Pedido indisponível");
    QPointer<GenerateTableQrScreenProvider> self(this);
    // The id is copied because the sheet calls back later, when the `table` reference may no
    // longer be valid.
    std::optional<QString> editedId = table ? std::optional<QString>(table->id) : std::nullopt;
    deps_.openSheet(table, [self, editedId](const std::optional<Order>& saved) {
      if (self) self->onSaved(saved, editedId);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void GenerateTableQrScreenProvider::onSaved(const std::optional<Order>& saved,
                                            std::optional<QString> editedId) {
  if (isDisposed() || !saved) return;
  Order table = *saved;
  table.isBusy = false;
  // An edited table that has left the list is not added again, and a new one whose id is already
  // listed is not added twice.
  const int edited = editedId ? indexOf(*editedId) : -1;
  if (edited >= 0) {
    items_[edited] = table;
  } else if (!editedId && indexOf(table.id) < 0) {
    items_.append(table);
  }
  notifyListeners();
}

}  // namespace zunaro
