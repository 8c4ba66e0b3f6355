/*
 * Hands the build's version constants to callers as QStrings made on each call.
 */
#include "utils/build_version.h"

#include "zunaro/version.h"

namespace zunaro {

QString buildVersion() {
  return QString::fromLatin1(version::kVersion);
}

QString buildFullVersion() {
  return QString::fromLatin1(version::kFullVersion);
}

}  // namespace zunaro
