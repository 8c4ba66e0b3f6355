#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "models/printer.h"
#include "models/user.h"

namespace zunaro {

class ErrorLogger;
class PreferencesStore;

// Reading the stored session at start. Each reader logs what it could not
// read and removes from the store what can no longer be trusted; the session
// holder (AuthProvider) applies what they answer.
namespace session_restore {

// Whether the store holds anything to restore from: false (logged) when its
// file is neither readable nor movable. A file the store kept aside is
// logged too.
bool storeUsable(PreferencesStore& store, ErrorLogger& logger);
// The stored user; nothing when none is stored or it cannot be read (an
// unreadable record takes its tokens with it).
std::optional<User> readUser(PreferencesStore& store, ErrorLogger& logger);
// The stored Bluetooth printers; nothing when none are stored, they cannot
// be read (the entry is then removed) or they are not a list.
std::optional<QList<Printer>> readPrinters(PreferencesStore& store, ErrorLogger& logger);
// The build's version text; "0.0.0" (logged) when it has none.
QString readVersion(ErrorLogger& logger);

}  // namespace session_restore
}  // namespace zunaro
