// A reply body through the JSON reader into a page of orders, as the order
// board reads it, then every money getter of each order and its stored form.
// An order's money is finite unless the reply itself holds a figure past any
// a till could hold (or one that is not finite): then overflow is the
// reader's due answer, not a fault.
#include <QString>

#include <cmath>

#include "fuzz_support.h"
#include "models/order.h"
#include "utils/convert.h"
#include "utils/json.h"

namespace {

constexpr double kLargestFigure = 1e12;

bool tooLarge(double value) {
  return !std::isfinite(value) || std::fabs(value) > kLargestFigure;
}

// Any number in the value, or any text that reads as one, past the largest
// figure.
bool holdsHugeFigure(const zunaro::Json& value) {
  if (value.is_double()) return tooLarge(value.get_double());
  if (value.is_int64()) return tooLarge(double(value.get_int64()));
  if (value.is_uint64()) return tooLarge(double(value.get_uint64()));
  if (value.is_string()) {
    const auto& text = value.get_string();
    const auto number =
        zunaro::Convert::parseDouble(QString::fromUtf8(text.data(), qsizetype(text.size())));
    return number && tooLarge(*number);
  }
  if (value.is_array()) {
    for (const zunaro::Json& element : value.get_array())
      if (holdsHugeFigure(element)) return true;
  }
  if (value.is_object()) {
    for (const auto& member : value.get_object())
      if (holdsHugeFigure(member.value())) return true;
  }
  return false;
}

}  // namespace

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
    const bool sane = !holdsHugeFigure(element);
    for (const bool onlySelected : {false, true}) {
      const double values[] = {order.totalItems(onlySelected), order.totalService(onlySelected),
                               order.resolveDiscountValue(onlySelected), order.total(onlySelected),
                               order.pendingTotal(onlySelected)};
      for (const double v : values)
        fuzz_support::require(!sane || std::isfinite(v), "an order's money is finite");
      (void)order.groupedItems(onlySelected);
    }
    fuzz_support::require(!sane || std::isfinite(order.totalPayd()), "what was paid is finite");
    fuzz_support::require(!sane || std::isfinite(order.taxPayd()), "the tax paid is finite");
    (void)order.canChange();
    // The stored form must read back.
    const std::string stored = writeJson(order.toMap());
    fuzz_support::require(parseJson(stored).has_value(), "an order's stored form is JSON");
  }
  return 0;
}
