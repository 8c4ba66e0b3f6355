#pragma once

#include <QList>

#include <functional>

#include "models/order_item.h"

class QWidget;

namespace zunaro {

// Opens a product chooser over `parent` that hands new, unsaved cart lines
// to onItems and then closes itself. Closing it without a choice hands
// nothing. The route gives the catalogue's product picker in its quick-sale
// mode; tests give their own.
using QuickSaleProductChooser =
    std::function<void(QWidget* parent, std::function<void(const QList<OrderItem>&)> onItems)>;

}  // namespace zunaro
