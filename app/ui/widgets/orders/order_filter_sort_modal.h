#pragma once

#include <QList>
#include <QPointer>

class QAbstractButton;

#include <QCoroTask>

#include <optional>

#include "utils/enum/order_sort_type.h"
#include "widgets/kit/kit_dialog.h"
#include "provider/order_filter_sort_modal_provider.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/holder_view.h"

namespace zunaro {

class DialogService;

// The small dialog behind the open orders tab's sort button: three orders
// for the list, the one in force drawn selected. A tap on an option only
// selects it; "buscar" hands the selected type to the provider's callback,
// and the cross closes without applying anything.
class OrderFilterSortModal : public HolderView<KitDialog, OrderFilterSortModalProvider> {
  Q_OBJECT

 public:
  // The dialog takes the provider over.
  explicit OrderFilterSortModal(OrderFilterSortModalProvider* provider, QWidget* parent = nullptr);

  // Opens the dialog with `current` selected and completes with the type
  // confirmed by "buscar" (the dialog then closes), or nothing when the
  // user closed it.
  [[nodiscard]] static QCoro::Task<std::optional<OrderSortType>> choose(DialogService& dialogs,
                                                                        OrderSortType current);

 private:
  void refresh();

  QList<QAbstractButton*> rows_;  // the three options, children of the card
  HolderLink holderLink_;
};

}  // namespace zunaro
