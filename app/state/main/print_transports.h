#pragma once

// The printer transports the print actions send bytes through: the network
// one (provider/network_print_provider.h), the local spooler one
// (utils/local_printer_service.h) and the Bluetooth LE one, registered as
// BluetoothProviderBase (interface/bluetooth_provider_interface.h). Every
// transport answers ok or failed with a reason; none throws.

#include "interface/bluetooth_provider_interface.h"
#include "provider/network_print_provider.h"
#include "utils/local_printer_service.h"
