#include "pages/users/list_employees_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "provider/list_employees_screen_provider.h"
#include "provider/modal_transfer_ownership_widget_provider.h"
#include "provider/register_employee_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/jumping_dots.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/users/employee_look.h"
#include "widgets/users/modal_transfer_ownership_widget.h"
#include "widgets/users/register_employee_screen.h"

namespace zunaro {
namespace {

struct EmployeeMenuEntry {
  const char* value;
  const char* label;
  const char* icon;
};

constexpr EmployeeMenuEntry kEmployeeMenu[] = {
    {"update", "alterar_funcionario", "edit"},
    {"activate", "ativar_funcionario", "check_circle"},
    {"inactivate", "inativar_funcionario", "cancel"},
    {"transfer", "transferir_empresa", "swap"},
    {"delete", "excluir_funcionario", "delete"},
};

// The rows' icons, tinted once per name and colour.
QIcon employeeRowIcon(const QString& name, double size, const QColor& tint, qreal ratio) {
  static QHash<QString, QIcon> tinted;
  const QString key = name + u'|' + tint.name(QColor::HexArgb) + u'|' + QString::number(size) +
                      u'|' + QString::number(ratio);
  auto found = tinted.constFind(key);
  if (found == tinted.constEnd()) {
    found =
        tinted.insert(key, QIcon(KitPainting::tinted(KitPainting::icon(name), size, tint, ratio)));
  }
  return *found;
}

QLabel* employeeRowText(const QString& text, int size, int weight, const QColor& colour,
                        QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(size);
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

EmployeeCardList::EmployeeCardList(const User& user, bool isMe, QStringList menu, QWidget* parent)
    : QFrame(parent), user_(user), menu_(std::move(menu)) {
  setObjectName(QStringLiteral("employeeRow_%1").arg(user.id));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 10, 12);
  row->setSpacing(14);
  photo_ = new employee_look::EmployeePhotoTile(user, 66, true, this);
  row->addWidget(photo_, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(8);
  QLabel* name = employeeRowText(user.name, 16, 600, QColor(0xFF232323), this);
  name->setObjectName(QStringLiteral("employeeName"));
  nameRow->addWidget(name);
  if (isMe) nameRow->addWidget(employee_look::meBadge(this));
  nameRow->addStretch(1);
  column->addLayout(nameRow);
  QLabel* email = employeeRowText(user.email, 13, 400, QColor(0xFF5A5A5A), this);
  email->setObjectName(QStringLiteral("employeeEmail"));
  email->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(email);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  chips->addWidget(employee_look::typeChip(user, this));
  chips->addWidget(employee_look::statusChip(user.status, this));
  chips->addStretch(1);
  column->addLayout(chips);
  row->addLayout(column, 1);

  if (!menu_.isEmpty()) {
    menuButton_ = new QToolButton(this);
    menuButton_->setObjectName(QStringLiteral("rowMenu"));
    menuButton_->setIcon(employeeRowIcon(QStringLiteral("more_vert"), 22,
                                         QColor::fromRgba(0xFF232323), devicePixelRatioF()));
    menuButton_->setIconSize(QSize(22, 22));
    menuButton_->setToolTip(Translations::tr("abrir_opcoes"));
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setStyleSheet(QStringLiteral(
        "QToolButton{border:none;padding:2px 8px;}QToolButton::menu-indicator{image:none;}"));
    auto* popup = new QMenu(menuButton_);
    popup->setStyleSheet(QStringLiteral("QMenu::item{padding:6px 18px;}"));
    for (const EmployeeMenuEntry& entry : kEmployeeMenu) {
      const QString value = QString::fromLatin1(entry.value);
      if (!menu_.contains(value)) continue;
      const QColor tint = value == QLatin1String("delete")
                              ? QColor::fromRgba(employee_look::kInactiveColor)
                              : QColor::fromRgba(0xFF232323);
      QAction* action = popup->addAction(
          employeeRowIcon(QString::fromLatin1(entry.icon), 18, tint, devicePixelRatioF()),
          Translations::tr(entry.label));
      action->setObjectName(value);
      connect(action, &QAction::triggered, this, [this, value] { Q_EMIT menuChosen(value); });
    }
    menuButton_->setMenu(popup);
    row->addWidget(menuButton_, 0, Qt::AlignTop);
  }
}

void EmployeeCardList::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0xFFE2E5EA), 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

ListEmployeesScreen::ListEmployeesScreen(AppScope& scope, QWidget* parent)
    : ListEmployeesScreen(Deps{&scope.get<Api>(), &scope.get<Feedback>(), scope.authProvider(),
                               toolbarDepsFrom(scope)},
                          parent) {}

ListEmployeesScreen::ListEmployeesScreen(Deps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("listEmployeesScreen"));
  provider_ = new ListEmployeesScreenProvider(deps_.api, deps_.feedback, deps_.auth, this);

  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr("listagem_de_funcionarios");
  toolbar.deps = deps_.toolbar;
  toolbar.actions = {toolbarRefreshAction([this] { provider_->refresh(); })};
  QVBoxLayout* column = toolbarColumn(this, toolbar);

  DefaultSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 10;
  skeletonOptions.childAspectRatio = 12;
  skeletonOptions.lines = 2;
  RecordListBodyOptions options;
  options.maxWidth = 1100;
  options.margins = QMargins(16, 12, 16, 0);
  options.loadingPage = new DefaultSkeleton(skeletonOptions);
  options.errorMessage = Translations::tr("erro_carregar_dados_tentar_novamente");
  options.errorButton = Translations::tr("tentar_novamente");
  ErrorPageOptions empty;
  empty.message = Translations::tr("nenhum_funcionario_cadastrado");
  empty.icon = KitIcon::Inbox;
  empty.buttonText = Translations::tr("adicionar_funcionario");
  empty.buttonIcon = KitIcon::PersonAdd;
  empty.onPressed = [this] { provider_->alertRegister(); };
  options.emptyPage = empty;
  options.onAdd = [this] { provider_->alertRegister(); };
  options.addTooltip = Translations::tr("adicionar_funcionario");
  options.endSpace = 90;
  options.pullToRefresh = true;
  options.makeRow = [this](int index) { return makeRow(index); };
  body_ = new RecordListBody(*provider_, std::move(options), this);
  body_->errorPage()->setObjectName(QStringLiteral("employeesError"));
  body_->emptyPage()->setObjectName(QStringLiteral("employeesEmpty"));
  body_->scrollArea()->setObjectName(QStringLiteral("employeesList"));
  body_->addButton()->setObjectName(QStringLiteral("addEmployee"));
  column->addWidget(body_, 1);

  provider_->setOpenForm(
      [this](std::optional<User> employee, ListEmployeesScreenProvider::OnEmployeeSaved onSave) {
        openForm(std::move(employee), std::move(onSave));
      });
  provider_->setOpenTransfer(
      [this](User target, ListEmployeesScreenProvider::OnTransferred onDone) {
        openTransfer(std::move(target), std::move(onDone));
      });
  provider_->setShowLoading([this] { return showLoading(); });
}

void ListEmployeesScreen::openForm(std::optional<User> employee,
                                   std::function<void(std::optional<User>)> onSave) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* form = new RegisterEmployeeScreenProvider(
      deps_.api, deps_.feedback, deps_.auth, std::move(employee),
      [dialogRef, onSave = std::move(onSave)](std::optional<User> saved) {
        if (onSave) onSave(std::move(saved));
        if (*dialogRef) (*dialogRef)->accept();
      });
  *dialogRef = RegisterEmployeeScreen::open(this, form);
}

void ListEmployeesScreen::openTransfer(
    User target, std::function<void(std::optional<User>, std::optional<User>)> onDone) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* transfer = new ModalTransferOwnershipWidgetProvider(
      deps_.api, deps_.feedback,
      [dialogRef, onDone = std::move(onDone)](std::optional<User> previous,
                                              std::optional<User> next) {
        if (onDone) onDone(std::move(previous), std::move(next));
        if (*dialogRef) (*dialogRef)->accept();
      },
      std::move(target));
  *dialogRef = ModalTransferOwnershipWidget::open(this, transfer);
}

std::function<void()> ListEmployeesScreen::showLoading() {
  auto* dialog = new KitDialog(window());
  dialog->setObjectName(QStringLiteral("employeeLoading"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(false);
  dialog->setBackKeyDismissible(false);
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(32, 24, 32, 24);
  JumpingDots::Options dots;
  dots.size = 10;
  dots.color = KitTheme::current().primary;
  layout->addWidget(new JumpingDots(dots, dialog->card()), 0, Qt::AlignCenter);
  dialog->open();
  // Closed through its own handle, never "the topmost dialog".
  QPointer<KitDialog> guard(dialog);
  return [guard] {
    if (guard) guard->accept();
  };
}

QWidget* ListEmployeesScreen::makeRow(int index) {
  const User& user = provider_->at(index);
  auto* row = new EmployeeCardList(user, provider_->isOwnRow(user), provider_->menuFor(user));
  connect(row, &EmployeeCardList::menuChosen, this,
          [this, row](const QString& value) { provider_->onOpenMenu(row->user(), value); });
  return row;
}

QList<EmployeeCardList*> ListEmployeesScreen::rows() const {
  return body_->rowsAs<EmployeeCardList>();
}

}  // namespace zunaro
