#pragma once

#include <QDialog>

#include "models/maintenance_info.h"

namespace zunaro {

// The maintenance dialog: the notice's title (or "Sistema em Manutenção"), a
// close button, its description (or the standard maintenance text), the
// expected return time when known, and a request to wait and try again.
class ModalMaintenance : public QDialog {
  Q_OBJECT

 public:
  explicit ModalMaintenance(const MaintenanceInfo& data, QWidget* parent = nullptr);
};

}  // namespace zunaro
