#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace zunaro {

class AppScope;
class AuthProvider;
class StartScreenProvider;

// The start route: the pulsing logo and the version while the start
// sequence runs; on failure the error with the restart and clear-data
// actions.
class StartScreen : public QWidget {
  Q_OBJECT

 public:
  explicit StartScreen(AppScope& scope, QWidget* parent = nullptr);
  ~StartScreen() override;

  StartScreenProvider& provider() const { return *provider_; }
  QLabel* errorLabel() const { return error_; }
  // What the sequence is doing while it waits for the server.
  QLabel* statusLabel() const { return status_; }
  QPushButton* restartButton() const { return restart_; }
  QToolButton* wipeButton() const { return wipe_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  AuthProvider* auth_{};
  StartScreenProvider* provider_{};
  QWidget* topBar_{};
  QToolButton* wipe_{};
  QLabel* status_{};
  QLabel* error_{};
  QPushButton* restart_{};
  QLabel* version_{};
};

}  // namespace zunaro
