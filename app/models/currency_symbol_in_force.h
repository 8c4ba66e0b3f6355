#pragma once

#include <QString>

namespace zunaro {

// The currency symbol a new configuration starts with: the formatting
// locale's own symbol (Brazilian Portuguese while the locale is still "C"),
// "¤" when the locale has none. A free function, so that making a
// configuration never has to reach the session that holds one.
QString currencySymbolInForce();

}  // namespace zunaro
