#pragma once

#include <QAbstractButton>
#include <QPointer>

#include <QMenu>

#include "widgets/kit/toolbar_app.h"

namespace zunaro {

class AuthProvider;
class ListPhotos;

// The signed-in user's block at the right of the top bar: photo, first name
// and company name of the session's user. A tap opens the menu of the
// user's data, the company (for who may manage it), the password change and
// signing out.
class ToolbarUser : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kWidth = 210;
  static constexpr int kPhoto = 45;

  // Shows the session's user (none: an empty block); the password change
  // and the sign-out open the dialogs of deps.
  explicit ToolbarUser(const ToolbarDeps& deps, QWidget* parent = nullptr);
  // Without those dialogs: their entries do nothing.
  explicit ToolbarUser(AuthProvider* auth, QWidget* parent = nullptr);

  QString firstName() const;
  QString companyName() const;
  // The open menu, or null.
  QMenu* menu() const { return menu_; }
  // The photo component now shown.
  ListPhotos* photo() const { return photo_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void openMenu();
  void refreshPhoto();

  ToolbarDeps deps_;
  QPointer<AuthProvider> auth_;
  QPointer<QMenu> menu_;
  ListPhotos* photo_{};
  QString photoUrl_;
  QString photoFull_;
};

}  // namespace zunaro
