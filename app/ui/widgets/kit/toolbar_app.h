#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;
class KitIconButton;
class ThemeProvider;
class UpdateProvider;
class ToolbarUpdateWidget;
class ToolbarUser;

// What the bar follows, given by the screen that shows it: the session (the
// user block, the update hint's colour), the update check (the hint) and the
// brand. Any may be null: that part then stays hidden or plain.
struct ToolbarDeps {
  AuthProvider* auth{};
  UpdateProvider* updates{};
  ThemeProvider* theme{};
  // What the user menu's password change sends through and reports to.
  Api* api{};
  Feedback* feedback{};
  // The user menu's password change and sign-out dialogs over `context`,
  // given by the shell (the kit knows no screen); none: the entry does
  // nothing.
  std::function<void(QWidget* context)> openChangePassword{};
  std::function<void(QWidget* context)> openSignOut{};
};

struct ToolbarAppOptions {
  QString title{};
  // Shown at the right end, in this order; the bar takes ownership.
  QList<QWidget*> actions{};
  // Shown in place of the back button; the bar takes ownership.
  QWidget* leading{};
  bool hideBackButton{};
  // The value the back button closes the screen with.
  QVariant backResult{};
  bool showUserMenu{true};
  bool hideUpdate{};
  // Without a leading component of its own, whether a plain back button may
  // stand there when the screen can go back.
  bool implyLeading{};
  double elevation{};
  ToolbarDeps deps{};
};

// The top bar of full screens: back button, centred title, the screen's
// actions, the update hint and the signed-in user's block. It follows the
// shell, so the hint and the user block come and go by themselves.
class ToolbarApp : public QWidget {
  Q_OBJECT

 public:
  explicit ToolbarApp(ToolbarAppOptions options, QWidget* parent = nullptr);

  QString title() const;
  // For screens whose title or result follow their state.
  void setTitle(const QString& title);
  void setBackResult(const QVariant& result) { options_.backResult = result; }
  // What stands on the left: the back button, the given leading component or
  // null.
  QWidget* leadingWidget() const { return leadingShown_; }
  KitIconButton* backButton() const { return back_; }
  ToolbarUpdateWidget* updateWidget() const { return update_; }
  ToolbarUser* userWidget() const { return user_; }
  // The right side's widgets from left to right, as shown.
  QList<QWidget*> rightWidgets() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Whether a default back button may stand depends on where the bar is.
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void placeTitle();

  ToolbarAppOptions options_;
  QHBoxLayout* leftLayout_{};
  QHBoxLayout* rightLayout_{};
  QLabel* title_{};
  KitIconButton* back_{};
  QWidget* leadingShown_{};
  ToolbarUpdateWidget* update_{};
  QWidget* updateGap_{};
  ToolbarUser* user_{};
  QPointer<AuthProvider> auth_;
  QPointer<UpdateProvider> updates_;
};

// A list screen's refresh action ("refreshList") for the bar's actions:
// `onPressed` reads the list again.
KitIconButton* toolbarRefreshAction(std::function<void()> onPressed);

// A screen's column, edge to edge, with the bar made of `bar` at its top.
QVBoxLayout* toolbarColumn(QWidget* screen, ToolbarAppOptions bar);
// The bar toolbarColumn put at the top of `column`.
ToolbarApp* toolbarIn(QVBoxLayout* column);

}  // namespace zunaro
