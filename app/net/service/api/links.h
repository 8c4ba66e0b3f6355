#pragma once

#include <QString>

namespace zunaro {

// Where the maker's API server is. The origin is a deployment setting (the
// ZUNARO_API_ORIGIN CMake option); the ZUNARO_API_ORIGIN environment variable
// wins, as it does for tests and the demo run against the stand-in.
class Links {
 public:
  // Scheme and host (and port), without a trailing slash.
  static QString serverOrigin();
  // The REST base: origin + "/api/v1/".
  static QString apiBaseUrl();
  // The maker's public web site (the ZUNARO_SITE_ORIGIN CMake option),
  // without a trailing slash: the terms of use and the privacy policy.
  static QString siteOrigin();
};

}  // namespace zunaro
