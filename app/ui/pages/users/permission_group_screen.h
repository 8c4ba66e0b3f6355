#pragma once

#include <QFrame>
#include <QWidget>

#include "models/permission_group.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;

namespace zunaro {

class Api;
class AppScope;
class ButtonAppDelete;
class ButtonAppEdit;
class Feedback;
class PermissionGroupScreenProvider;
class RecordListBody;

// One permission group: its id badge, description and id, and the edit and
// delete buttons.
class PermissionGroupCardList : public QFrame {
  Q_OBJECT

 public:
  PermissionGroupCardList(const PermissionGroup& group, std::function<void()> onEdit,
                          std::function<void()> onDelete, QWidget* parent = nullptr);

  QLabel* descriptionLabel() const { return description_; }
  ButtonAppEdit* editButton() const { return edit_; }
  ButtonAppDelete* deleteButton() const { return delete_; }

 private:
  QLabel* description_{};
  ButtonAppEdit* edit_{};
  ButtonAppDelete* delete_{};
};

// The route "/permission-groups" of the maker's staff: the permission
// groups, page by page, kept in the form's dialog.
class PermissionGroupScreen : public QWidget {
  Q_OBJECT

 public:
  explicit PermissionGroupScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  PermissionGroupScreen(PermissionGroupScreenProvider* provider, Api* api, Feedback* feedback,
                        ToolbarDeps toolbar, QWidget* parent = nullptr);

  PermissionGroupScreenProvider& provider() const { return *provider_; }
  RecordListBody* body() const { return body_; }
  PermissionGroupCardList* card(int index) const;

 private:
  QWidget* makeCard(int index);

  PermissionGroupScreenProvider* provider_{};
  Api* api_{};
  Feedback* feedback_{};
  RecordListBody* body_{};
};

}  // namespace zunaro
