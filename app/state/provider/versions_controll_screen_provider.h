#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/version.h"
#include "provider/record_list_provider.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// What the version form hands back: the stored version, or none when the
// server stored it without answering it (the list then reloads).
using VersionOnSave = std::function<void(const std::optional<Version>& saved)>;

struct VersionsDeps {
  Api* api{};
  Feedback* feedback{};
  // Shows the form for `version` (none: a new one); the form calls
  // `onSave`, the opener closes it after.
  std::function<void(const std::optional<Version>& version, VersionOnSave onSave)> openForm{};
};

// The staff's versions screen: the published versions page by page, the
// form's saves (a new one or a copy on top, an edited one in place) and the
// optimistic delete.
class VersionsControllScreenProvider : public RecordListProvider<Version> {
  Q_DISABLE_COPY(VersionsControllScreenProvider)

 public:
  static constexpr int kPageSize = 45;

  explicit VersionsControllScreenProvider(VersionsDeps deps, bool startAtOnce = true,
                                          QObject* parent = nullptr);
  ~VersionsControllScreenProvider() override;

  QList<Version> items() const { return rows(); }

  [[nodiscard]] QCoro::Task<bool> loadItens();
  // The error view's button: the same page again.
  void retry();
  void reload() override { retry(); }

  // The form for a new version (none), a copy (id 0) or `version`.
  void openRegister(const std::optional<Version>& version = std::nullopt);
  // A copy of `version` with id 0 in the form: saving it creates a new one.
  void copyVersion(const Version& version);
  // A new version or a copy on top, an edited one in place (by id); none:
  // page 1 again.
  void onSaved(const std::optional<Version>& saved, std::optional<qint64> editedId);

  // Asks, then deletes.
  [[nodiscard]] QCoro::Task<void> alertDelete(Version version);
  // Takes the row off at once; a refusal or an exception puts it back.
  [[nodiscard]] QCoro::Task<void> deleteVersion(Version version);

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Version>>> fetchPage(int page);

  int indexOfId(qint64 id) const;

  VersionsDeps deps_;
};

}  // namespace zunaro
