#pragma once

#include <functional>

#include "provider/notifier_default.h"
#include "utils/enum/order_sort_type.h"

namespace zunaro {

// The sort dialog's state: the type drawn as selected and what receives the
// confirmed type. Nothing is applied until selectSort().
class OrderFilterSortModalProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(OrderSortType)>;

  explicit OrderFilterSortModalProvider(Feedback* feedback = nullptr, QObject* parent = nullptr);

  OrderSortType selected() const { return selected_; }
  // A tap on an option, or the opener's current type: redraws.
  void setSelected(OrderSortType type) { setAndNotify(selected_, type); }
  void setOnSelect(OnSelect onSelect) { onSelect_ = std::move(onSelect); }

  // Hands the selected type to the opener, changed or not. A failure of the
  // opener's callback is shown as an error toast.
  void selectSort();

 private:
  OrderSortType selected_{OrderSortType::alphabetical};
  OnSelect onSelect_;
};

}  // namespace zunaro
