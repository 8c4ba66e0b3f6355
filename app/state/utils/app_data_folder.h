#pragma once

#include <QString>

namespace zunaro {

class ErrorLogger;

// The start screen's last recovery action: emptying the application-data
// folder, and only ever our own.
namespace app_data_folder {

// Whether a folder may be wiped: it ends with the application's own
// organisation and application segments, is not the home or root folder
// and is not a symbolic link.
bool isOwn(const QString& folder);
// Removes everything inside `folder` (a link itself, never what it points
// to). False (logged) when the folder is refused or cannot be read; an
// entry that resists removal is only warned about.
bool wipe(const QString& folder, ErrorLogger& logger);

}  // namespace app_data_folder
}  // namespace zunaro
