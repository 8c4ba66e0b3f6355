#pragma once

#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/user.h"
#include "provider/list_employees_screen_provider.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/record_list_screen.h"

class QLabel;
class QMenu;

namespace zunaro {

class Api;
class AppScope;
class AuthProvider;
class Feedback;

// One employee of the list, painted as one light widget: the 66 photo tile
// with its status dot, the name (with "voce" on the signed-in user's row),
// the e-mail, the type and status chips and, when `menu` is not empty, the
// options button with those entries. Only what needs a widget of its own
// has one: the thumbnail (it loads and enlarges) and, once the pointer is
// over it, the e-mail as selectable text. Tab reaches the options button;
// Enter or Space opens its menu.
class EmployeeCardList : public PaintedRow {
  Q_OBJECT

 public:
  EmployeeCardList(const User& user, bool isMe, QStringList menu, QWidget* parent = nullptr);

  const User& user() const { return user_; }
  bool hasMenu() const { return !menu_.isEmpty(); }
  // Where the options button is drawn; empty without a menu.
  QRect menuButtonRect() const;
  // The options menu, made on first use; null without entries.
  QMenu* menu();
  // Opens the menu under its button, as a click on it does.
  void openMenu();

  // What the row shows.
  bool showsMeBadge() const { return isMe_; }
  QString typeText() const;
  QString statusText() const;
  QRect photoRect() const;
  // The status dot's centre, in the row's coordinates.
  QPoint dotCentre() const;
  // Where the e-mail is drawn (and its selectable label goes).
  QRect emailRect() const;
  // The e-mail's selectable label: null until the pointer came over it.
  QLabel* emailLabel() const { return email_; }

  QList<Target> targets() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void menuChosen(const QString& value);

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showEmailLabel();

  User user_;
  QStringList menu_;
  bool isMe_{false};
  QMenu* popup_{};
  QLabel* email_{};
  QFont nameFont_;
  QFont emailFont_;
  QFont chipFont_;
};

// The route "/employee/list": the company's users, the add button, and the
// rows' menus (form, status, transfer, delete).
class ListEmployeesScreen : public RecordListScreen<ListEmployeesScreenProvider, EmployeeCardList> {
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

 private:
  QWidget* makeRow(int index);
  void openForm(std::optional<User> employee, std::function<void(std::optional<User>)> onSave);
  void openTransfer(User target,
                    std::function<void(std::optional<User>, std::optional<User>)> onDone);
  std::function<void()> showLoading();

  Deps deps_;
};

}  // namespace zunaro
