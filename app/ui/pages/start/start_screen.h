#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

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
  // What the sequence is doing while it waits for the server.
  QLabel* statusLabel() const { return status_; }
  // The failure's widgets; null until the sequence first fails.
  QPushButton* restartButton() const { return restart_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void buildFailureView();

  AuthProvider* auth_{};
  StartScreenProvider* provider_{};
  QVBoxLayout* column_{};
  QWidget* topBar_{};
  QToolButton* wipe_{};
  QLabel* status_{};
  QLabel* error_{};
  QPushButton* restart_{};
  QLabel* version_{};
};

}  // namespace zunaro
