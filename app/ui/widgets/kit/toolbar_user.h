#pragma once

#include <QAbstractButton>
#include <QPointer>

#include <QMenu>

#include <QCoroTask>

namespace zunaro {

class AuthProvider;

// The signed-in user's block at the right of the top bar: photo, first name
// and company name of AuthProvider's user. A tap opens the menu of the
// user's data, the company, the password change and signing out.
class ToolbarUser : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kWidth = 210;

  // Shows and signs out the user of `auth` (none: an empty block).
  explicit ToolbarUser(AuthProvider* auth, QWidget* parent = nullptr);

  QString firstName() const;
  QString companyName() const;
  // The open menu, or null.
  QMenu* menu() const { return menu_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void openMenu();
  static QCoro::Task<void> confirmSignOut(QPointer<QWidget> from, QPointer<AuthProvider> auth);

  QPointer<AuthProvider> auth_;
  QPointer<QMenu> menu_;
};

}  // namespace zunaro
