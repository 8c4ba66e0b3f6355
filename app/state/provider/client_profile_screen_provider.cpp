/*
 * Loads one client's server profile and opens the credit and prepaid screens for that client,
 * loading the profile again when either one closes. Those screens are given a Client, not a
 * profile, so one is assembled from the loaded profile, and neither opens before a load has
 * succeeded. Permission questions go to the function handed in with the dependencies. Loads may
 * overlap, and loadGeneration_ lets only the newest one change the state.
 */
#include "provider/client_profile_screen_provider.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QVariantMap>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/refusal_alert.h"
#include "service/api/client_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// deps.feedback is read for the base before deps is moved into deps_, since bases are initialised
// ahead of members.
ClientProfileScreenProvider::ClientProfileScreenProvider(QString clientUuid, Deps deps,
                                                         QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      clientUuid_(std::move(clientUuid)),
      deps_(std::move(deps)) {
  fireAndForget(loadProfile());
}

// Without a permission function the answer is no; calling an empty std::function would throw.
bool ClientProfileScreenProvider::mayOpenCredit() const {
  return deps_.can && deps_.can(QStringLiteral("allow_credit_sales"));
}

bool ClientProfileScreenProvider::showsPrepaid() const {
  return deps_.can && deps_.can(QStringLiteral("manage_registrations"));
}

QCoro::Task<void> ClientProfileScreenProvider::loadProfile() {
  QPointer<ClientProfileScreenProvider> self(this);
  // With load 4 still waiting when load 5 starts, reply 4 finds 4 != 5 and leaves the profile and
  // both flags to load 5.
  const quint64 generation = ++loadGeneration_;
  setIsLoading(true);
  setHasError(false);
  notifyListeners();
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<ClientProfile>> sent = ClientProfileService::get(*deps_.api, clientUuid_);
    const ApiReply<ClientProfile> reply = co_await std::move(sent);
    if (!self || isDisposed() || generation != loadGeneration_) co_return;
    // Keeps the error flag from being signalled while loading is still on; the blocker is gone by
    // the time setIsLoading(false) runs.
    const QSignalBlocker quiet(this);
    if (reply.ok()) {
      profile_ = reply.value();
    } else {
      setHasError(true);
      // A success without the profile map decodes as malformed: the error
      // page alone, as the reply carries no errors to list.
      if (reply.error().kind != ApiErrorKind::Malformed && !reply.handled() && !reply.cancelled()) {
        alertRefusal(feedback(), reply.error().body, reply.message());
      }
    }
  } catch (const std::exception& error) {
    if (!self || generation != loadGeneration_) co_return;
    setHasError(true);
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (!self || generation != loadGeneration_) co_return;
  setIsLoading(false);
}

// Goes through Client::fromMap instead of setting fields. Optional values the profile lacks get no
// key at all, so a missing e-mail is not turned into an empty one. The map carries no credit limit
// and no order or credit switch, so for those the client has whatever fromMap gives for a missing
// key. Without a profile a default Client comes back.
Client ClientProfileScreenProvider::_clientFromProfile() const {
  if (!profile_) return {};
  JsonObject map;
  map["uuid"] = profile_->uuid.toStdString();
  map["name"] = profile_->name.toStdString();
  if (profile_->email) map["email"] = profile_->email->toStdString();
  if (profile_->phone) map["phone"] = profile_->phone->toStdString();
  map["country_code"] = profile_->countryCode.toStdString();
  if (profile_->cpf) map["cpf"] = profile_->cpf->toStdString();
  map["unpaid_credit_orders_count"] = profile_->unpaidCreditOrdersCount;
  map["prepaid_balance"] = profile_->prepaidBalance;
  return Client::fromMap(Json(std::move(map)));
}

QCoro::Task<void> ClientProfileScreenProvider::openThenReload(QString route) {
  // Without a profile the client argument would be an empty one, so the route is not opened.
  if (!profile_) co_return;
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<ClientProfileScreenProvider> self(this);
  QVariantMap arguments{{QStringLiteral("client"), QVariant::fromValue(_clientFromProfile())}};
  QCoro::Task<QVariant> opened = out->openRoute(std::move(route), std::move(arguments));
  co_await std::move(opened);
  if (!self || isDisposed()) co_return;
  co_await loadProfile();
}

QCoro::Task<void> ClientProfileScreenProvider::openCreditProfile() {
  // The permission is asked again at the moment of opening, so a caller that did not check it
  // first still opens nothing.
  if (!mayOpenCredit()) co_return;
  co_await openThenReload(QStringLiteral("/clients/credit-profile"));
}

QCoro::Task<void> ClientProfileScreenProvider::openPrepaidProfile() {
  co_await openThenReload(QStringLiteral("/clients/prepaid-profile"));
}

}  // namespace zunaro
