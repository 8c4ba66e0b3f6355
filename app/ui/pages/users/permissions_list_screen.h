#pragma once

#include <QFrame>
#include <QWidget>

#include <functional>

#include "models/permission_group.h"
#include "models/permissions.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;

namespace zunaro {

class Api;
class AppScope;
class ButtonAppDelete;
class ButtonAppEdit;
class Feedback;
class PermissionsListScreenProvider;
class RecordListBody;

// One permission definition: its id badge; title, description, the alias
// (selectable, monospace), its group as "id - description" when it has one
// and the id; the edit and delete buttons.
class PermissionsCardList : public QFrame {
  Q_OBJECT

 public:
  PermissionsCardList(const Permissions& permission, std::function<void()> onEdit,
                      std::function<void()> onDelete, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* aliasLabel() const { return alias_; }
  // Null without a group.
  QLabel* groupLabel() const { return group_; }
  ButtonAppEdit* editButton() const { return edit_; }
  ButtonAppDelete* deleteButton() const { return delete_; }

 private:
  QLabel* title_{};
  QLabel* alias_{};
  QLabel* group_{};
  ButtonAppEdit* edit_{};
  ButtonAppDelete* delete_{};
};

// The route "/permissions" of the maker's staff: the permission
// definitions, page by page, kept in the form's dialog.
class PermissionsListScreen : public QWidget {
  Q_OBJECT

 public:
  explicit PermissionsListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  PermissionsListScreen(PermissionsListScreenProvider* provider, Api* api, Feedback* feedback,
                        ToolbarDeps toolbar, QWidget* parent = nullptr);

  PermissionsListScreenProvider& provider() const { return *provider_; }
  RecordListBody* body() const { return body_; }
  PermissionsCardList* card(int index) const;

 private:
  QWidget* makeCard(int index);

  PermissionsListScreenProvider* provider_{};
  Api* api_{};
  Feedback* feedback_{};
  RecordListBody* body_{};
};

}  // namespace zunaro
