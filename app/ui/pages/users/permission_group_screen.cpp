#include "pages/users/permission_group_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/users/permission_catalogue_parts.h"
#include "provider/permission_group_screen_provider.h"
#include "service/api/api.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/payments/payment_form_parts.h"
#include "widgets/users/permission_group_register_widget.h"

namespace zunaro {

PermissionGroupCardList::PermissionGroupCardList(const PermissionGroup& group,
                                                 std::function<void()> onEdit,
                                                 std::function<void()> onDelete, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("permissionGroupCardList"));
  setStyleSheet(QStringLiteral("#permissionGroupCardList{border-bottom:1px solid #E2E5EA;}"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(14);
  row->addWidget(permission_catalogue::idBadge(group.id, this), 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  description_ = permission_catalogue::line(group.description, 15, 600, false, this);
  description_->setObjectName(QStringLiteral("description"));
  description_->setWordWrap(true);
  column->addWidget(description_);
  QLabel* id = permission_catalogue::line(QStringLiteral("ID: ") + QString::number(group.id), 12,
                                          400, true, this);
  id->setObjectName(QStringLiteral("idLine"));
  column->addWidget(id);
  column->addStretch(1);
  row->addLayout(column, 1);
  auto* buttons = new QVBoxLayout;
  const permission_catalogue::RowButtons made =
      permission_catalogue::rowButtons(std::move(onEdit), std::move(onDelete), buttons, this);
  edit_ = made.edit;
  delete_ = made.remove;
  row->addLayout(buttons);
}

PermissionGroupScreen::PermissionGroupScreen(AppScope& scope, QWidget* parent)
    : PermissionGroupScreen(
          new PermissionGroupScreenProvider(&scope.get<Api>(), &scope.get<Feedback>()),
          &scope.get<Api>(), &scope.get<Feedback>(), toolbarDepsFrom(scope), parent) {}

PermissionGroupScreen::PermissionGroupScreen(PermissionGroupScreenProvider* provider, Api* api,
                                             Feedback* feedback, ToolbarDeps toolbarDeps,
                                             QWidget* parent)
    : QWidget(parent), provider_(provider), api_(api), feedback_(feedback) {
  setObjectName(QStringLiteral("permissionGroupScreen"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = QStringLiteral("Grupos de Permissões");
  toolbar.implyLeading = true;
  toolbar.deps = std::move(toolbarDeps);
  column->addWidget(new ToolbarApp(toolbar, this));

  RecordListBodyOptions options;
  options.maxWidth = 1200;
  options.errorMessage =
      QStringLiteral("Não foi possível carregar os grupos. Deseja tentar novamente?");
  options.errorButton = QStringLiteral("Tentar novamente");
  options.emptyMessage = QStringLiteral("Nenhuma permissão cadastrada");
  options.emptyButton = QStringLiteral("Adicionar item");
  options.emptyMaxWidth = 600;
  TopCard::Options header;
  header.icon = KitPainting::icon(QStringLiteral("computer"));
  header.title = QStringLiteral("Grupos de Permissões");
  options.header = header;
  options.rowSpacing = 0;
  options.onAdd = [this] { provider_->onRegister(); };
  options.addTooltip = QStringLiteral("Novo Grupo");
  options.makeRow = [this](int index) { return makeCard(index); };
  body_ = new RecordListBody(*provider_, std::move(options), this);
  column->addWidget(body_, 1);

  QPointer<PermissionGroupScreen> self(this);
  provider_->setOpenForm(
      [self](std::optional<PermissionGroup> group, PermissionGroupScreenProvider::OnSaved onSaved) {
        if (!self) return;
        PermissionGroupRegisterWidget::open(self, self->api_, self->feedback_, std::move(group),
                                            std::move(onSaved));
      });
}

PermissionGroupCardList* PermissionGroupScreen::card(int index) const {
  if (index < 0 || index >= body_->rows().size()) return nullptr;
  return qobject_cast<PermissionGroupCardList*>(body_->rows().at(index));
}

QWidget* PermissionGroupScreen::makeCard(int index) {
  // The row's place is read when it is used: rows above it may have gone.
  auto where = std::make_shared<QPointer<QWidget>>();
  auto* card = new PermissionGroupCardList(
      provider_->at(index),
      [this, where] {
        const int at = body_->indexOf(*where);
        if (at >= 0) provider_->onRegister(provider_->at(at), at);
      },
      [this, where] {
        const int at = body_->indexOf(*where);
        if (at >= 0) fireAndForget(provider_->alertConfirmDelete(at));
      });
  *where = card;
  return card;
}

}  // namespace zunaro
