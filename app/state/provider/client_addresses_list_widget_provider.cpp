/*
 * Loads one client's addresses, keeps them for display or picking, and takes in one added through
 * the form. The constructor, retry and an addition stored without a record all lead to
 * loadAddresses, which replaces the list on success and leaves it alone on failure. Overlapping
 * loads share loadGeneration_, so the answer to an overtaken load is dropped. An added address
 * that comes back whole is placed on top without another request.
 */
#include "provider/client_addresses_list_widget_provider.h"

#include <QPointer>
#include <QSignalBlocker>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/refusal_alert.h"
#include "service/api/client_address_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

ClientAddressesListWidgetProvider::ClientAddressesListWidgetProvider(Client client, bool selectMode,
                                                                     OnSelect onSelect, Deps deps,
                                                                     QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      client_(std::move(client)),
      selectMode_(selectMode),
      onSelect_(std::move(onSelect)),
      deps_(std::move(deps)) {
  fireAndForget(loadAddresses());
}

QCoro::Task<void> ClientAddressesListWidgetProvider::loadAddresses() {
  QPointer<ClientAddressesListWidgetProvider> self(this);
  // A second call, say a retry during the first load, raises the counter from 1 to 2; the first
  // then resumes holding 1, sees the mismatch and leaves the list and the loading flag to the
  // second.
  const quint64 generation = ++loadGeneration_;
  setIsLoading(true);
  notifyListeners();
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = ClientAddressService::byClientId(*deps_.api, client_.uuid);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed() || generation != loadGeneration_) co_return;
    Feedback* out = feedback();
    if (reply.ok() && reply.value().is_array()) {
      // Signals of this object stay blocked to the end of this block, so listeners can't see the
      // error flag cleared while addresses_ still holds the previous list.
      const QSignalBlocker quiet(this);
      setHasError(false);
      QList<ClientAddress> read;
      for (const Json& element : reply.value().as_array()) {
        if (element.is_object()) read.append(ClientAddress::fromMap(element));
      }
      addresses_ = std::move(read);
    } else {
      setHasError(true);
      if (!reply.handled() && !reply.cancelled()) {
        alertRefusal(out, reply.ok() ? Json() : reply.error().body, reply.message());
      }
    }
  } catch (const std::exception& error) {
    if (!self || generation != loadGeneration_) co_return;
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (!self || generation != loadGeneration_) co_return;
  setIsLoading(false);
}

QCoro::Task<void> ClientAddressesListWidgetProvider::retry() {
  resetPagination();
  co_await loadAddresses();
}

void ClientAddressesListWidgetProvider::addAddress() {
  try {
    if (!deps_.openAddForm) return;
    QPointer<ClientAddressesListWidgetProvider> self(this);
    // The form may outlive this provider; the guarded pointer turns a late answer into nothing
    // instead of a call on a destroyed object.
    deps_.openAddForm(client_, [self](std::optional<ClientAddress> stored) {
      if (self && !self->isDisposed()) self->addressAdded(std::move(stored));
    });
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

void ClientAddressesListWidgetProvider::selectAddress(const ClientAddress& address) {
  if (selectMode_ && onSelect_) onSelect_(address);
}

void ClientAddressesListWidgetProvider::addressAdded(std::optional<ClientAddress> stored) {
  if (!stored) {
    fireAndForget(loadAddresses());
    return;
  }
  // The flag is cleared on the held rows before the new one is prepended, so the new row keeps its
  // own.
  if (stored->principal) {
    for (ClientAddress& address : addresses_) address.principal = false;
  }
  addresses_.prepend(std::move(*stored));
  notifyListeners();
}

}  // namespace zunaro
