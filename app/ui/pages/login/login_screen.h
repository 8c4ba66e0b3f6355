#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace zunaro {

class ButtonApp;
class InputApp;
class AppScope;
class AuthProvider;
class LoginScreenProvider;
class MobilePage;

// The route "/login": e-mail and password in a card over the company's
// gradient, password recovery and the owner sign-up. Below 700 pixels of
// width the narrow-window page stands in; the holder (and what was typed)
// lives on.
class LoginScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kNarrowWidth = 700;

  explicit LoginScreen(AppScope& scope, QWidget* parent = nullptr);
  ~LoginScreen() override;

  LoginScreenProvider& provider() const { return *provider_; }
  InputApp* emailInput() const { return email_; }
  InputApp* passwordInput() const { return password_; }
  ButtonApp* loginButton() const { return loginButton_; }
  QWidget* forgotLink() const { return forgot_; }
  ButtonApp* registerButton() const { return register_; }
  bool showsNarrowPage() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void updateNarrow();
  void placeCard();

  static constexpr int kMinCardMargin = 24;

  AppScope& scope_;
  AuthProvider* auth_{};
  LoginScreenProvider* provider_{};
  QStackedLayout* stack_{};
  QWidget* form_{};
  MobilePage* mobile_{};
  InputApp* email_{};
  InputApp* password_{};
  ButtonApp* loginButton_{};
  QWidget* forgot_{};
  QWidget* forgotBusy_{};
  ButtonApp* register_{};
  QLabel* version_{};
  QScrollArea* scroll_{};
  QVBoxLayout* centreLayout_{};
  QFrame* card_{};
  int cardRestHeight_{0};
  bool focusedOnce_{false};
};

}  // namespace zunaro
