#pragma once

#include <QString>

namespace zunaro {

// The currency symbol a new configuration starts with: the signed-in
// company's own symbol when one is set, else the formatting locale's (see
// CurrencyInputMask::getCurrencySymbol). A free function, so that making a
// configuration never has to reach the session that holds one.
QString currencySymbolInForce();

}  // namespace zunaro
