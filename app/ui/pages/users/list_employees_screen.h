#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/user.h"
#include "widgets/kit/toolbar_app.h"

class QToolButton;

namespace zunaro {

class Api;
class AppScope;
class AuthProvider;
class Feedback;
class ListEmployeesScreenProvider;
class RecordListBody;

namespace employee_look {
class EmployeePhotoTile;
}

// One employee of the list: the 66 photo tile with its status dot, the
// name (with "voce" on the signed-in user's row), the e-mail as selectable
// text, the type and status chips and, when `menu` is not empty, the
// options button with those entries.
class EmployeeCardList : public QFrame {
  Q_OBJECT

 public:
  EmployeeCardList(const User& user, bool isMe, QStringList menu, QWidget* parent = nullptr);

  const User& user() const { return user_; }
  QToolButton* menuButton() const { return menuButton_; }
  employee_look::EmployeePhotoTile* photo() const { return photo_; }

 Q_SIGNALS:
  void menuChosen(const QString& value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  User user_;
  QStringList menu_;
  QToolButton* menuButton_{};
  employee_look::EmployeePhotoTile* photo_{};
};

// The route "/employee/list": the company's users, the add button, and the
// rows' menus (form, status, transfer, delete).
class ListEmployeesScreen : public QWidget {
  Q_OBJECT

 public:
  struct Deps {
    Api* api{};
    Feedback* feedback{};
    AuthProvider* auth{};
    ToolbarDeps toolbar{};
  };

  explicit ListEmployeesScreen(AppScope& scope, QWidget* parent = nullptr);
  explicit ListEmployeesScreen(Deps deps, QWidget* parent = nullptr);

  ListEmployeesScreenProvider* provider() const { return provider_; }
  QList<EmployeeCardList*> rows() const;
  RecordListBody* body() const { return body_; }

 private:
  QWidget* makeRow(int index);
  void openForm(std::optional<User> employee, std::function<void(std::optional<User>)> onSave);
  void openTransfer(User target,
                    std::function<void(std::optional<User>, std::optional<User>)> onDone);
  std::function<void()> showLoading();

  Deps deps_;
  ListEmployeesScreenProvider* provider_{};
  RecordListBody* body_{};
};

}  // namespace zunaro
