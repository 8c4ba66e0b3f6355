#pragma once

#include <QString>

namespace zunaro {

// The application's own version as the build made it ("1.14.8"), the one
// source every holder, header and log reads: the update check's installed
// version, the session's "app-version", the error log.
QString buildVersion();
// With the build number ("1.14.8+103").
QString buildFullVersion();

}  // namespace zunaro
