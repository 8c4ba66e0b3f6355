/*
 * Forwards to CurrencyInputMask, keeping that header out of callers' includes.
 */
#include "models/currency_symbol_in_force.h"

#include "utils/currency_input_mask.h"

namespace zunaro {

QString currencySymbolInForce() {
  return CurrencyInputMask::getCurrencySymbol();
}

}  // namespace zunaro
