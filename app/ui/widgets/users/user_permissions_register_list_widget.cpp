/*
 * Builds a permission checklist from nested widgets: the list holds a card for each group, and a
 * card holds a row for each permission. A tap or a switch asks for a change through callbacks that
 * carry the group's and the permission's index to the provider, without storing the new flag here.
 * The provider's changed signal runs refresh, which rebuilds the cards after a new load or
 * otherwise hands the groups to refreshFrom, and that passes each flag to setGranted. Animations
 * start from the value now on screen, so a change midway does not jump.
 */
#include "widgets/users/user_permissions_register_list_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTransform>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "provider/user_permissions_register_list_widget_provider.h"
#include "translations/translations.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/switch_app.h"

namespace zunaro {
namespace {

// Plain text keeps markup in a title from being read as rich text. The colour enters the style
// sheet as #RRGGBB, so an alpha in it would be lost.
QLabel* checklistText(const QString& text, int size, int weight, const QColor& colour,
                      QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color:%1;font-size:%2px;font-weight:%3;background:none;")
                           .arg(colour.name())
                           .arg(size)
                           .arg(weight));
  return label;
}

// The select-all's empty box: an outlined rounded square.
QIcon checklistEmptyBox(const QColor& colour, qreal ratio) {
  // Sized in physical pixels, 44 by 44 at a ratio of 2. The painter still works in 22 by 22
  // logical ones, because the ratio is set before it opens.
  QPixmap box(QSize(22, 22) * ratio);
  box.setDevicePixelRatio(ratio);
  box.fill(Qt::transparent);
  QPainter painter(&box);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, 2));
  painter.drawRoundedRect(QRectF(3, 3, 16, 16), 3, 3);
  return QIcon(box);
}

}  // namespace

UserPermissionCardListPermission::UserPermissionCardListPermission(
    const Permissions& permission, std::function<void(bool)> onChanged, QWidget* parent)
    : Pressable<QWidget>(parent), granted_(permission.granted), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("permission_%1").arg(permission.alias));
  setCursor(Qt::PointingHandCursor);
  // Starts at the end value, so a permission already on is tinted from the first paint without an
  // animation.
  tint_ = granted_ ? 1.0 : 0.0;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 8, 8);
  row->setSpacing(10);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(checklistText(permission.title, 14, 600, QColor(0xFF232323), this));
  if (!permission.description.isEmpty()) {
    column->addWidget(checklistText(permission.description, 12, 400, QColor(0xFF6A6A6A), this));
  }
  row->addLayout(column, 1);
  SwitchAppOptions options;
  options.value = granted_;
  options.onChanged = [this](bool value) {
    if (onChanged_) onChanged_(value);
  };
  switch_ = new SwitchApp(options, this);
  switch_->setObjectName(QStringLiteral("permissionSwitch"));
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  tintAnimation_ = new QVariantAnimation(this);
  tintAnimation_->setDuration(kTintMs);
  connect(tintAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    tint_ = value.toDouble();
    update();
  });
}

// An unchanged flag returns at once, so refreshing a whole card animates only the rows that
// differ.
void UserPermissionCardListPermission::setGranted(bool granted) {
  if (granted_ == granted) return;
  granted_ = granted;
  switch_->setValue(granted);
  tintAnimation_->stop();
  // Starting from the tint now shown keeps a reversal smooth: turned off at 0.6, the row fades
  // from 0.6 to 0 instead of flashing up to 1.
  tintAnimation_->setStartValue(tint_);
  tintAnimation_->setEndValue(granted ? 1.0 : 0.0);
  tintAnimation_->start();
}

// Asks for the opposite flag but leaves granted_ alone; the row changes when setGranted brings the
// new flag.
void UserPermissionCardListPermission::tap() {
  if (onChanged_) onChanged_(!granted_);
}

void UserPermissionCardListPermission::paintEvent(QPaintEvent*) {
  if (tint_ <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = KitTheme::current().primary;
  // At most 8% opaque: halfway through the fade, with tint_ at 0.5, the alpha is 0.04.
  fill.setAlphaF(float(0.08 * tint_));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

UserPermissionCardGroupList::UserPermissionCardGroupList(const PermissionGroup& group,
                                                         std::function<void(int, bool)> onChanged,
                                                         std::function<void()> onSelectAll,
                                                         QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("permissionGroup_%1").arg(group.id));
  setAttribute(Qt::WA_StyledBackground);
  // The rule is tied to the card's object name, so the border does not cascade to the child
  // widgets. The name must be set before this, as it is read here.
  setStyleSheet(QStringLiteral("#%1{background:white;border:1px solid #E2E5EA;border-radius:12px;}")
                    .arg(objectName()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("groupHeader"));
  header_->setCursor(Qt::PointingHandCursor);
  header_->installEventFilter(this);
  auto* top = new QHBoxLayout(header_);
  top->setContentsMargins(14, 10, 10, 10);
  top->setSpacing(10);
  QLabel* shield = kitIconLabel(QStringLiteral("security"), 22, KitThemeColor::primary(), header_);
  shield->setStyleSheet(QStringLiteral("background:none;"));
  top->addWidget(shield);
  top->addWidget(checklistText(group.description, 15, 600, QColor(0xFF232323), header_), 1);
  counter_ = new QLabel(header_);
  counter_->setObjectName(QStringLiteral("groupCounter"));
  counter_->setAlignment(Qt::AlignCenter);
  counter_->setMinimumWidth(44);
  top->addWidget(counter_);
  KitIconButton::Options all;
  all.symbol = KitIcon::None;
  all.onPressed = [onSelectAll = std::move(onSelectAll)] {
    if (onSelectAll) onSelectAll();
  };
  auto* allButton = new KitIconButton(all, header_);
  allButton->setObjectName(QStringLiteral("groupSelectAll"));
  selectAll_ = allButton;
  top->addWidget(allButton);
  arrow_ = new QLabel(header_);
  arrow_->setObjectName(QStringLiteral("groupArrow"));
  arrow_->setFixedSize(24, 24);
  arrow_->setStyleSheet(QStringLiteral("background:none;"));
  top->addWidget(arrow_);
  column->addWidget(header_);

  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("groupBody"));
  auto* list = new QVBoxLayout(body_);
  list->setContentsMargins(10, 0, 10, 10);
  list->setSpacing(4);
  // Each row's callback keeps its own copy of onChanged and the permission's position in the
  // group. That index holds only while the order does, so a new load builds new cards.
  for (int i = 0; i < group.permissions.size(); ++i) {
    auto* row = new UserPermissionCardListPermission(
        group.permissions[i],
        [onChanged, i](bool value) {
          if (onChanged) onChanged(i, value);
        },
        body_);
    list->addWidget(row);
    rows_.append(row);
  }
  // The same state a finished collapse leaves, matching turn_ at 0 and expanded_ at false.
  body_->setMaximumHeight(0);
  body_->setVisible(false);
  column->addWidget(body_);

  expand_ = new QVariantAnimation(this);
  expand_->setDuration(kExpandMs);
  // One value drives both the height and the arrow. With a size hint of 200 and t at 0.25, the
  // body may be 50 high and the arrow has turned 45 degrees.
  connect(expand_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    const double t = value.toDouble();
    turn_ = t;
    body_->setMaximumHeight(int(body_->sizeHint().height() * t));
    paintArrow();
  });
  // Comes only when the animation reaches its end, not when setExpanded stops it midway. An open
  // body then loses its height limit, so text that wraps anew can make it taller; a closed one is
  // hidden.
  connect(expand_, &QVariantAnimation::finished, this, [this] {
    body_->setVisible(expanded_);
    body_->setMaximumHeight(expanded_ ? QWIDGETSIZE_MAX : 0);
  });
  // Has to follow the creation of the counter, the select-all button and the rows, since it writes
  // to them.
  refreshFrom(group);
  paintArrow();
}

void UserPermissionCardGroupList::refreshFrom(const PermissionGroup& group) {
  const int on = UserPermissionsRegisterListWidgetProvider::countOn(group);
  const int total = int(group.permissions.size());
  allOn_ = UserPermissionsRegisterListWidgetProvider::allOn(group);
  const QColor primary = KitTheme::current().primary;
  QColor text = Qt::white;
  if (allOn_) {
    counterColor_ = primary;
  } else if (on == 0) {
    counterColor_ = QColor(0xFFE6E6E6);
    text = QColor(0xFF5A5A5A);
  } else {
    counterColor_ = primary;
    counterColor_.setAlphaF(0.2f);
    text = primary;
  }
  // The counter's text doubles as the record of what was last shown: with "2/5" on screen and two
  // of five still on, the styling and the icon are left as they are.
  const QString counted = QStringLiteral("%1/%2").arg(on).arg(total);
  // The counter and the select-all icon change only with the count.
  if (counted != counter_->text() || counter_->styleSheet().isEmpty()) {
    counter_->setText(counted);
    // The brand's colours by name, so the counter follows a change of the brand.
    const QString fill = allOn_    ? QStringLiteral("@primary")
                         : on == 0 ? counterColor_.name(QColor::HexArgb)
                                   : QStringLiteral("@primary/51");
    const QString ink = allOn_ || on == 0 ? text.name() : QStringLiteral("@primary");
    KitTheme::setStyleSheet(counter_,
                            QStringLiteral("background:%1;color:%2;border-radius:10px;"
                                           "padding:2px 8px;font-size:12px;font-weight:600;")
                                .arg(fill, ink));
    // selectAll_ is declared as a QWidget but holds the KitIconButton made in the constructor,
    // which is what makes this cast valid.
    auto* all = static_cast<KitIconButton*>(selectAll_);
    all->setToolTip(Translations::tr(allOn_ ? "desativar_todas" : "ativar_todas"));
    all->setIcon(allOn_ ? kitBrandIcon(QStringLiteral("check_box"), KitThemeColor::primary())
                        : checklistEmptyBox(primary, devicePixelRatioF()));
  }
  // Stops at the shorter list, so neither the rows nor the permissions are read past their end.
  for (int i = 0; i < rows_.size() && i < group.permissions.size(); ++i) {
    rows_[i]->setGranted(group.permissions[i].granted);
  }
}

void UserPermissionCardGroupList::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  // A closed body is hidden, so it must be shown before its height can grow. On closing it stays
  // visible until the animation has finished.
  body_->setVisible(true);
  expand_->stop();
  // turn_ is the position reached so far, so a second click halfway reverses from there.
  expand_->setStartValue(turn_);
  expand_->setEndValue(expanded ? 1.0 : 0.0);
  expand_->start();
}

// Jumps to the last moment instead of stopping, so the final value and the finished signal still
// reach the handlers that set the end state. The search in each row also reaches animations of
// nested children.
void UserPermissionCardGroupList::finishAnimations() {
  if (expand_->state() == QAbstractAnimation::Running) expand_->setCurrentTime(kExpandMs);
  for (UserPermissionCardListPermission* row : rows_) {
    for (auto* animation : row->findChildren<QVariantAnimation*>()) {
      if (animation->state() == QAbstractAnimation::Running) {
        animation->setCurrentTime(animation->duration());
      }
    }
  }
}

// Labels in the header do not handle the mouse, so a click on one passes up to the header and
// toggles the card as well.
bool UserPermissionCardGroupList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    setExpanded(!expanded_);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Starts from the upright icon each time, so repeated turning does not pile up smoothing losses.
void UserPermissionCardGroupList::paintArrow() {
  const qreal ratio = devicePixelRatioF();
  QPixmap arrow = KitPainting::tinted(KitPainting::icon(QStringLiteral("arrow_down")), 24,
                                      QColor(0xFF4A4A4A), ratio);
  // Half a turn while expanded.
  QTransform turn;
  turn.rotate(180.0 * turn_);
  QPixmap turned = arrow.transformed(turn, Qt::SmoothTransformation);
  turned.setDevicePixelRatio(ratio);
  arrow_->setPixmap(turned);
}

UserPermissionsRegisterListWidget::UserPermissionsRegisterListWidget(
    UserPermissionsRegisterListWidgetProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("UserPermissionsRegisterListWidget"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(
      QStringLiteral("#UserPermissionsRegisterListWidget{background:#F7F8FA;border-radius:12px;}"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 14);
  column->setSpacing(8);
  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  QLabel* shield = kitIconLabel(QStringLiteral("security"), 22, KitThemeColor::primary(), this);
  shield->setStyleSheet(QStringLiteral("background:none;"));
  title->addWidget(shield);
  title->addWidget(
      checklistText(Translations::tr("permissoes_do_usuario"), 16, 600, QColor(0xFF232323), this),
      1);
  column->addLayout(title);
  column->addWidget(checklistText(Translations::tr("instrucoes_permissoes_garcom"), 13, 400,
                                  QColor(0xFF5A5A5A), this));

  ListPagesOptions pages;
  DefaultSkeletonOptions skeleton;
  skeleton.itemCount = 4;
  skeleton.childAspectRatio = 10;
  skeleton.lines = 1;
  pages.loading = new DefaultSkeleton(skeleton);
  pages.error.message = Translations::tr("erro_carregar_categorias_tentar_novamente");
  pages.error.buttonText = Translations::tr("tentar_novamente");
  pages.error.onPressed = [this] { provider_->retry(); };
  pages.emptyOptions.message = Translations::tr("nenhuma_permissao_encontrada");
  pages.emptyOptions.icon = KitIcon::Inbox;
  groupsPage_ = new QWidget;
  groupsLayout_ = new QVBoxLayout(groupsPage_);
  groupsLayout_->setContentsMargins(0, 0, 0, 0);
  groupsLayout_->setSpacing(8);
  pages.content = groupsPage_;
  stack_ = new ListPages(std::move(pages), this);
  stack_->errorPage()->setObjectName(QStringLiteral("permissionsError"));
  stack_->emptyPage()->setObjectName(QStringLiteral("permissionsEmpty"));
  column->addWidget(stack_);

  connect(provider_, &NotifierDefault::changed, this, &UserPermissionsRegisterListWidget::refresh);
  // Shows what the provider already holds, for which no signal would come any more.
  refresh();
}

void UserPermissionsRegisterListWidget::refresh() {
  const QList<PermissionGroup>& groups = provider_->groups();
  stack_->showFor(provider_->isLoading(), provider_->hasError(), !groups.isEmpty());
  // Leaves shownLoad_ untouched while another page is up, so data loaded meanwhile is still seen
  // as new once the content shows.
  if (stack_->shownPage() != ListPage::content) return;
  // The count of loads tells new data from changed flags. From the initial -1, a count of 1 builds
  // the cards; a flag changed later leaves it at 1 and only refreshes them, which keeps open
  // groups open.
  if (shownLoad_ != provider_->timesLoaded()) {
    shownLoad_ = provider_->timesLoaded();
    qDeleteAll(cards_);
    // Deleting a card takes it out of the layout, but the list would keep its dangling pointer.
    cards_.clear();
    // The provider belongs to someone else and may go first, so the callbacks hold a guarded
    // pointer that turns null with it.
    QPointer<UserPermissionsRegisterListWidgetProvider> holder(provider_);
    for (int g = 0; g < groups.size(); ++g) {
      auto* card = new UserPermissionCardGroupList(
          groups[g],
          [holder, g](int permission, bool value) {
            if (holder) holder->checkOption(g, permission, value);
          },
          [holder, g] {
            if (holder) holder->toggleGroup(g);
          },
          groupsPage_);
      groupsLayout_->addWidget(card);
      cards_.append(card);
    }
  } else {
    for (int g = 0; g < cards_.size() && g < groups.size(); ++g) cards_[g]->refreshFrom(groups[g]);
  }
}

}  // namespace zunaro
