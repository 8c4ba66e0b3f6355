#pragma once

#include <QWidget>

#include "widgets/kit/toolbar_app.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zunaro {

class KitIconButton;
class ToolbarApp;
class UpdateProvider;

// The route "/update": the kit's top bar (no update hint; no back control
// for a mandatory update), the new version's title and description, the
// download's progress, and "depois" / "atualizar".
class UpdateScreen : public QWidget {
  Q_OBJECT

 public:
  // Shows `provider`'s offer; the top bar follows `toolbar`.
  UpdateScreen(UpdateProvider& provider, ToolbarDeps toolbar, QWidget* parent = nullptr);

  ToolbarApp* toolbar() const { return toolbar_; }
  // The top bar's back control.
  KitIconButton* backButton() const { return back_; }
  QPushButton* laterButton() const { return later_; }
  QPushButton* updateButton() const { return update_; }
  QLabel* statusLabel() const { return status_; }

 private:
  void refresh();
  // "depois": the offer is answered for this run; start-up goes on.
  void continueLater();
  void goBack();

  UpdateProvider& provider_;
  ToolbarApp* toolbar_{};
  KitIconButton* back_{};
  QLabel* title_{};
  QLabel* description_{};
  QProgressBar* progress_{};
  QLabel* status_{};
  QPushButton* later_{};
  QPushButton* update_{};
  QHBoxLayout* buttons_{};
  QLabel* mandatory_{};
};

}  // namespace zunaro
