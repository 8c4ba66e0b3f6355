#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zunaro {

class UpdateProvider;

// The route "/update": the new version's title and description, the
// download's progress, and "depois" / "atualizar".
class UpdateScreen : public QWidget {
  Q_OBJECT

 public:
  explicit UpdateScreen(QWidget* parent = nullptr);

  QPushButton* laterButton() const { return later_; }
  QPushButton* updateButton() const { return update_; }
  QProgressBar* progressBar() const { return progress_; }
  QLabel* statusLabel() const { return status_; }

 private:
  void refresh();

  UpdateProvider& provider_;
  QPushButton* back_{};
  QLabel* title_{};
  QLabel* description_{};
  QProgressBar* progress_{};
  QLabel* status_{};
  QPushButton* later_{};
  QPushButton* update_{};
  QLabel* mandatory_{};
};

}  // namespace zunaro
