#include "pages/users/permission_group_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/permission_group_screen_provider.h"
#include "service/api/api.h"
#include "widgets/users/permission_group_register_widget.h"

namespace zunaro {

PermissionGroupCardList::PermissionGroupCardList(const PermissionGroup& group,
                                                 std::function<void()> onEdit,
                                                 std::function<void()> onDelete, QWidget* parent)
    : PermissionCatalogueCard(QStringLiteral("permissionGroupCardList"), group.id,
                              std::move(onEdit), std::move(onDelete), parent) {
  description_ = permission_catalogue::line(group.description, 15, 600, false, this);
  description_->setObjectName(QStringLiteral("description"));
  description_->setWordWrap(true);
  column()->addWidget(description_);
  addIdLine(12);
  column()->addStretch(1);
}

PermissionGroupScreen::PermissionGroupScreen(AppScope& scope, QWidget* parent)
    : PermissionGroupScreen(
          new PermissionGroupScreenProvider(&scope.get<Api>(), &scope.get<Feedback>()),
          &scope.get<Api>(), &scope.get<Feedback>(), toolbarDepsFrom(scope), parent) {}

PermissionGroupScreen::PermissionGroupScreen(PermissionGroupScreenProvider* provider, Api* api,
                                             Feedback* feedback, ToolbarDeps toolbarDeps,
                                             QWidget* parent)
    : PermissionCatalogueScreen(
          {QStringLiteral("permissionGroupScreen"), QStringLiteral("Grupos de Permissões"),
           QStringLiteral("Não foi possível carregar os grupos. Deseja tentar novamente?"),
           QStringLiteral("Novo Grupo")},
          *provider, permissionCatalogueRows<PermissionGroupCardList>(provider),
          std::move(toolbarDeps), parent),
      provider_(provider) {
  openFormsWith<PermissionGroupRegisterWidget>(*provider_, api, feedback);
}

}  // namespace zunaro
