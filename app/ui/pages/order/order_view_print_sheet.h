#pragma once

#include <QPointer>
#include <QWidget>

#include "provider/order_view_printing.h"

namespace zunaro {

class AppScope;

// What the order view prints with: the scope's session and transports, and
// the print sheet opened over `context`, listing the company's network
// printers, then the Bluetooth ones, then the local ones.
OrderViewPrinting orderViewPrinting(AppScope& scope, QPointer<QWidget> context);

}  // namespace zunaro
