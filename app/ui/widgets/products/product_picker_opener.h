#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>

#include "models/order_item.h"
#include "models/product.h"
#include "provider/product_select_widget_provider.h"

class QDialog;
class QWidget;

namespace zunaro {

class AppScope;

// What an opener asks of the product picker (see ProductSelectWidgetProvider
// for the three modes). The picker never closes itself after handing
// over: the opener's callback does, through closePicker().
struct ProductPickerRequest {
  QString orderId;  // order mode: the order the lines are saved to
  bool useDeliveryPrice{false};
  bool quickSaleMode{false};
  bool justSelectProduct{false};
  std::function<void(const QList<OrderItem>&)> onSelect{};
  std::function<void(const Product&)> onSelectProduct{};
};

// The holder's collaborators from the application: the REST client, the
// feedback, the signed-in company's configuration, the stored sort order,
// the error-list alert and the option and flavour dialogs over `context`.
ProductPickerDeps productPickerDeps(AppScope& scope, QPointer<QWidget> context);

// Opens the picker (dialog "productPicker", 1100 wide) over the window of
// `parent` and returns it at once; it is deleted once closed. While a save
// runs, the dialog cannot be dismissed, so no saved line goes unreported.
// Its collaborators come from `scope` (productPickerDeps).
QDialog* openProductPicker(AppScope& scope, QWidget* parent, ProductPickerRequest request);
// The same, completing when the picker closes.
[[nodiscard]] QCoro::Task<void> showProductPicker(AppScope& scope, QWidget* parent,
                                                  ProductPickerRequest request);
// Closes the picker once the running callback has returned (openers call
// it from onSelect).
void closePicker(QDialog* picker);

// The quick sale's seam: opens the picker in quick-sale mode over `parent`;
// the unsaved items go to onItems, then the picker closes.
using QuickSaleProductPicker =
    std::function<void(QWidget* parent, std::function<void(const QList<OrderItem>&)> onItems)>;
QuickSaleProductPicker quickSaleProductPicker(AppScope& scope);

}  // namespace zunaro
