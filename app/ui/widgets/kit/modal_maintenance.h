#pragma once

#include "models/maintenance_info.h"
#include "widgets/kit/kit_dialog.h"

namespace zunaro {

// The maintenance dialog: the notice's title (or "Sistema em Manutenção"), a
// close button, its description (or the standard maintenance text), the
// expected return time when known, and a request to wait and try again.
// A click outside it closes it.
class ModalMaintenance : public KitDialog {
  Q_OBJECT

 public:
  explicit ModalMaintenance(const MaintenanceInfo& data, QWidget* parent = nullptr);
};

}  // namespace zunaro
