#pragma once

#include <QList>

#include <functional>

#include "models/order_item.h"

class QWidget;

namespace zunaro {

// Opens a product chooser over `parent` that hands new, unsaved cart lines
// to onItems and then closes itself. Closing it without a choice hands
// nothing.
using QuickSaleProductChooser =
    std::function<void(QWidget* parent, std::function<void(const QList<OrderItem>&)> onItems)>;

// A short list of the demo company's products, one line of amount 1 per tap
// (the half-and-half pizza with its two flavours), until the catalogue's
// product picker takes its place.
QuickSaleProductChooser quickSaleDemoProductChooser();
// The lines that chooser offers, in its order.
QList<OrderItem> quickSaleDemoProducts();

}  // namespace zunaro
