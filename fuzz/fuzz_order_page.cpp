// A reply body through the JSON reader into a page of orders, as the order
// board reads it, then every money getter of each order and its stored form.
#include <cmath>

#include "fuzz_support.h"
#include "models/order.h"
#include "utils/convert.h"
#include "utils/json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::quietQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zunaro;
  const auto reply = parseReplyJson(fuzz_support::bytes(data, size));
  if (!reply) return 0;
  const Json& page = Convert::valueAt(Convert::valueAt(*reply, "data"), "data");
  if (!page.is_array()) return 0;
  const Convert::SharedNow now;
  for (const Json& element : page.get_array()) {
    const Order order = Order::fromMap(element);
    for (const bool onlySelected : {false, true}) {
      const double values[] = {order.totalItems(onlySelected), order.totalService(onlySelected),
                               order.resolveDiscountValue(onlySelected), order.total(onlySelected),
                               order.pendingTotal(onlySelected)};
      for (const double v : values) (void)std::isfinite(v);
      (void)order.groupedItems(onlySelected);
    }
    (void)order.totalPayd();
    (void)order.taxPayd();
    (void)order.canChange();
    // The stored form must read back.
    const std::string stored = writeJson(order.toMap());
    fuzz_support::require(parseJson(stored).has_value(), "an order's stored form is JSON");
  }
  return 0;
}
