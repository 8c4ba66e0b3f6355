/*
 * Loads permission groups page by page, lets single permissions or a whole group be switched, and
 * reports the granted aliases through a callback. A load gathers its pages in a local list and
 * replaces the stored groups only once the last page has arrived. Switches change the stored
 * groups in place and then report again. The callback gets nullopt when a load starts and a list
 * only while loaded_ is true.
 */
#include "provider/user_permissions_register_list_widget_provider.h"

#include <QPointer>
#include <QSet>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api_envelope.h"
#include "service/api/permissions_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

UserPermissionsRegisterListWidgetProvider::UserPermissionsRegisterListWidgetProvider(
    Api* api, Feedback* feedback, OnUpdateState onUpdateState, std::optional<User> user,
    QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      onUpdateState_(std::move(onUpdateState)),
      user_(std::move(user)) {
  // The coroutine runs at once up to its first suspension, so onUpdateState_ can be called with
  // nullopt before this constructor returns.
  fireAndForget(loadPermissions());
}

void UserPermissionsRegisterListWidgetProvider::dispose() {
  ++generation_;
  NotifierDefault::dispose();
}

void UserPermissionsRegisterListWidgetProvider::retry() {
  fireAndForget(loadPermissions());
}

QCoro::Task<void> UserPermissionsRegisterListWidgetProvider::loadPermissions() {
  const quint64 generation = ++generation_;
  QPointer<UserPermissionsRegisterListWidgetProvider> self(this);
  loaded_ = false;
  if (onUpdateState_) onUpdateState_(std::nullopt);
  setHasError(false);
  setIsLoading(true);
  QList<PermissionGroup> loaded;
  bool failed = false;
  bool complete = false;
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    int page = 1;
    int lastPage = 1;
    // Every page: a grant on a later page would otherwise be dropped by a
    // save that sends the whole set.
    while (!complete && !failed) {
      JsonObject body;
      body["page"] = page;
      body["per_page"] = 70;
      if (user_ && user_->id > 0) body["user_id"] = user_->id;
      QCoro::Task<ApiReply<ApiPage<PermissionGroup>>> sent =
          PermissionsService::listGroups(*api_, Json(std::move(body)));
      ApiReply<ApiPage<PermissionGroup>> reply = co_await std::move(sent);
      // self is tested first because generation_ cannot be read once the object is gone. A
      // differing number means a retry or dispose() came in between; the old load then leaves the
      // flags alone, as they belong to the newer one.
      if (!self || generation != generation_) co_return;
      if (!reply.ok()) {
        const ApiError& error = reply.error();
        if (error.kind == ApiErrorKind::Malformed && isSuccessEnvelope(error.body)) {
          // A success without a group list.
          if (Feedback* out = feedback()) {
            out->toast(Translations::tr(QStringLiteral("data_null")), ToastOverlayTypeEnum::error);
          }
        } else if (!error.handled && error.kind != ApiErrorKind::Cancelled) {
          if (Feedback* out = feedback()) {
            JsonObject plain;
            plain["message"] = error.message.toStdString();
            fireAndForget(out->alertErrors(error.body.is_object() ? error.body : Json(plain)));
          }
        }
        failed = true;
      } else {
        for (PermissionGroup& group : reply.value().rows) loaded.append(std::move(group));
        updatePaginationFrom(reply->pagination);
        lastPage = pagination().lastPage;
        // With a last page of 3, pages 1 and 2 leave this false and page 3 ends the loop. The test
        // on page is a second stop: replies that kept naming page 1 as current would still end
        // after three requests.
        complete = pagination().currentPage >= lastPage || page >= lastPage;
        ++page;
      }
    }
  } catch (const std::exception& error) {
    if (!self || generation != generation_) co_return;
    failed = true;
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
  if (!self || generation != generation_) co_return;
  // A failed load keeps the earlier groups_ but leaves loaded_ false, so their aliases are not
  // reported.
  if (complete) {
    groups_ = std::move(loaded);
    loaded_ = true;
    ++timesLoaded_;
  }
  {
    const QSignalBlocker quiet(this);
    setHasError(failed);
    setIsLoading(false);
  }
  notifyListeners();
  if (loaded_) notifyUpdatePermission();
}

void UserPermissionsRegisterListWidgetProvider::checkOption(int group, int permission, bool value) {
  if (group < 0 || group >= groups_.size()) return;
  QList<Permissions>& permissions = groups_[group].permissions;
  if (permission < 0 || permission >= permissions.size()) return;
  permissions[permission].granted = value;
  // QSignalBlocker holds back Qt signals only; onUpdateState_ is a plain function, so toggleGroup
  // needs this flag to keep it from running once per permission.
  if (batching_) return;
  notifyListeners();
  notifyUpdatePermission();
}

bool UserPermissionsRegisterListWidgetProvider::allOn(const PermissionGroup& group) {
  // Without this an empty group would count as fully on, since the loop finds nothing off.
  if (group.permissions.isEmpty()) return false;
  for (const Permissions& permission : group.permissions) {
    if (!permission.granted) return false;
  }
  return true;
}

int UserPermissionsRegisterListWidgetProvider::countOn(const PermissionGroup& group) {
  int on = 0;
  for (const Permissions& permission : group.permissions) on += permission.granted ? 1 : 0;
  return on;
}

void UserPermissionsRegisterListWidgetProvider::toggleGroup(int group) {
  if (group < 0 || group >= groups_.size()) return;
  // With two of three on, target is true and only the third changes; a second press finds all on
  // and turns all three off.
  const bool target = !allOn(groups_[group]);
  // Each change goes through checkOption; the listeners hear of them once.
  bool changed = false;
  {
    const QSignalBlocker quiet(this);
    batching_ = true;
    for (int i = 0; i < groups_[group].permissions.size(); ++i) {
      if (groups_[group].permissions[i].granted != target) {
        checkOption(group, i, target);
        changed = true;
      }
    }
    batching_ = false;
  }
  if (!changed) return;
  notifyListeners();
  notifyUpdatePermission();
}

QStringList UserPermissionsRegisterListWidgetProvider::grantedAliases() const {
  QStringList aliases;
  QSet<QString> seen;
  for (const PermissionGroup& group : groups_) {
    for (const Permissions& permission : group.permissions) {
      // A grant in one group is enough, even if the same alias is off in another. Permissions with
      // an empty alias are left out.
      if (!permission.granted || permission.alias.isEmpty() || seen.contains(permission.alias)) {
        continue;
      }
      seen.insert(permission.alias);
      aliases << permission.alias;
    }
  }
  return aliases;
}

void UserPermissionsRegisterListWidgetProvider::notifyUpdatePermission() {
  // During a reload loaded_ is false, so a switch pressed then changes groups_ but does not
  // overrule the nullopt already given.
  if (onUpdateState_ && loaded_) onUpdateState_(grantedAliases());
}

}  // namespace zunaro
