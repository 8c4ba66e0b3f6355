#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/neighborhood_delivery_price.h"
#include "provider/record_list_provider.h"

namespace zunaro {

class Api;
class Feedback;

// The delivery fees by neighbourhood, page by page: added, changed and
// copied in the form's dialog, deleted after a confirmation.
class NeighborhoodPriceListScreenProvider : public RecordListProvider<NeighborhoodDeliveryPrice> {
 public:
  // Shows the form for `price` (none: an empty one); the form calls
  // `onSaved` with what the server saved and its dialog closes.
  using OpenForm =
      std::function<void(std::optional<NeighborhoodDeliveryPrice> price, OnSaved onSaved)>;

  // Starts loading page 1 at once.
  NeighborhoodPriceListScreenProvider(Api* api, Feedback* feedback, QObject* parent = nullptr);

  // Set by the screen: how the form is shown.
  void setOpenForm(OpenForm open) { openForm_ = std::move(open); }

  // The form for `price` (none: a new entry); the saved entry replaces the
  // row at `index`, or is appended without one.
  void addPrice(std::optional<NeighborhoodDeliveryPrice> price = std::nullopt,
                std::optional<int> index = std::nullopt);
  // The form for a new entry of the same country, state, city and price.
  void copy(const NeighborhoodDeliveryPrice& price);
  // Asks, then deletes the row at `index`.
  [[nodiscard]] QCoro::Task<void> alertDelete(int index);

  // POST delivery-neighborhood-prices/list with `page`, `per_page` 45 and an
  // empty `query`.
  static Json listBody(int page);

 private:
  Api* api_{};
  OpenForm openForm_;
};

}  // namespace zunaro
