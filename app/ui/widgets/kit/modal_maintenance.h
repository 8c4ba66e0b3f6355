#pragma once

#include "models/maintenance_info.h"
#include "widgets/kit/kit_dialog.h"

class QScrollArea;

namespace zunaro {

// The maintenance dialog: the notice's title (or "Sistema em Manutenção")
// with a close button, a construction sign, its description (or the
// standard maintenance text), the expected return time in local time when
// known, and a request to wait and try again. At most 600 wide; the body
// scrolls when the window is short. A click outside it closes it.
class ModalMaintenance : public KitDialog {
  Q_OBJECT

 public:
  explicit ModalMaintenance(const MaintenanceInfo& data, QWidget* parent = nullptr);

  void setVisible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitToWindow();

  QScrollArea* scroll_{};
  QWidget* body_{};
};

}  // namespace zunaro
