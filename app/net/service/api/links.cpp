/*
 * Builds the server and site addresses from the environment or build settings, trimming them so
 * that paths can be appended.
 */
#include "service/api/links.h"

#include "zunaro/version.h"

namespace zunaro {

QString Links::serverOrigin() {
  QString origin = qEnvironmentVariable("ZUNARO_API_ORIGIN").trimmed();
  // A variable holding only spaces counts as unset, because it was trimmed first.
  if (origin.isEmpty()) origin = QString::fromUtf8(version::kDefaultApiOrigin);
  while (origin.endsWith(u'/')) origin.chop(1);
  return origin;
}

QString Links::apiBaseUrl() {
  return serverOrigin() + QStringLiteral("/api/v1/");
}

QString Links::siteOrigin() {
  QString origin = QString::fromUtf8(version::kSiteOrigin).trimmed();
  while (origin.endsWith(u'/')) origin.chop(1);
  return origin;
}

}  // namespace zunaro
