#pragma once

#include "models/version.h"
#include "service/api/record_service.h"

namespace zunaro {

inline constexpr RecordPaths kVersionPaths{"versions/list", "versions/", "versions/"};

// The published versions of the client apps: the staff's versions screen
// lists (by `query`) and edits them; the start-up update check asks for the
// latest one of its operating system.
class VersionsService : public RecordService<Version, kVersionPaths> {
 public:
  // POST versions/check-for-update with the caller's body
  // ({"operating_system": ...}): `data` as it came (the latest record when
  // it is a map).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> checkUpdate(Api& api, Json body,
                                                               ApiCallOptions options = {});
};

}  // namespace zunaro
