#pragma once

#include <QWidget>

#include "pages/users/user_form_screen.h"
#include "provider/profile_page_user_data_widget_provider.h"
#include "widgets/kit/holder_link.h"

class QPushButton;

namespace zunaro {

class ButtonApp;
class ErrorPage;
class FormFrame;
class InputApp;
class ListPages;
class SimpleSkeleton;
class UserPhotoButton;

// The form of the signed-in user's own data: the skeleton while it loads,
// the error page with a retry after a failed load, otherwise the photo,
// name, e-mail, save and the way to delete the account. It loads once,
// after its first frame.
class ProfilePageUserDataWidget : public QWidget {
  Q_OBJECT

 public:
  ProfilePageUserDataWidget(UserFormScreenDeps deps, QWidget* parent = nullptr);

  ProfilePageUserDataWidgetProvider& provider() const { return *provider_; }
  // The page shown now: the skeleton, the form or the error page.
  QWidget* currentPage() const;
  SimpleSkeleton* skeleton() const { return skeleton_; }
  QWidget* form() const { return form_; }
  ErrorPage* errorPage() const { return error_; }
  UserPhotoButton* photoButton() const { return photo_; }
  InputApp* nameInput() const { return name_; }
  InputApp* emailInput() const { return email_; }
  ButtonApp* saveButton() const { return save_; }
  QPushButton* deleteAccountButton() const { return delete_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void refreshPhoto();
  [[nodiscard]] QCoro::Task<void> loadThumb(QString url);

  UserFormScreenDeps deps_;
  ProfilePageUserDataWidgetProvider* provider_{};
  ListPages* states_{};
  SimpleSkeleton* skeleton_{};
  QWidget* form_{};
  FormFrame* frame_{};
  ErrorPage* error_{};
  UserPhotoButton* photo_{};
  InputApp* name_{};
  InputApp* email_{};
  ButtonApp* save_{};
  QPushButton* delete_{};
  QString thumbShown_;
  bool loaded_{false};
  HolderLink holderLink_;
};

}  // namespace zunaro
