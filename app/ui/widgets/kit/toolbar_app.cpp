/*
 * Builds a screen's top bar: a leading side, a title and a right side with the screen's actions,
 * the update hint and the user block. The constructor creates these parts once, and refresh() then
 * only shows or hides them from the session, the update check and the route. Since the title lies
 * outside the row's layouts, each change of the sides or of the bar's width ends in placeTitle().
 * The helpers at the end put a bar at the top of a screen's column and find it there again.
 */
#include "widgets/kit/toolbar_app.h"

#include "provider/auth_provider.h"
#include "provider/update_provider.h"
#include "routes/navigation_service.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/toolbar_title.h"
#include "widgets/kit/toolbar_update_widget.h"
#include "widgets/kit/toolbar_user.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zunaro {

namespace {
constexpr int kActionsEdgeMargin = 12;
}  // namespace

// The argument is moved into options_, so the later members read their pointers from there;
// options_ has to be initialised before them.
ToolbarApp::ToolbarApp(ToolbarAppOptions options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      auth_(options_.deps.auth),
      updates_(options_.deps.updates) {
  setFixedHeight(kit::kTopBarHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  leftLayout_ = new QHBoxLayout;
  leftLayout_->setSpacing(0);
  rightLayout_ = new QHBoxLayout;
  rightLayout_->setSpacing(0);
  row->addLayout(leftLayout_);
  row->addStretch(1);
  row->addLayout(rightLayout_);

  title_ = kit::toolbarTitle(options_.title, this);

  // The back button hands the screen's result to whoever opened it.
  back_ = new KitIconButton(
      {.symbol = KitIcon::ArrowBack, .size = 30, .color = kit::kSurface, .padding = 8}, this);
  back_->setObjectName(QStringLiteral("toolbarBack"));
  back_->hide();
  connect(back_, &QAbstractButton::clicked, this, [this] {
    // The default leading button (implyLeading) closes without a result.
    kit::closeRoute(this, options_.hideBackButton ? QVariant() : options_.backResult);
  });

  // The bar takes ownership of the leading widget. When hideBackButton rules it out, it is deleted
  // and the pointer cleared, because refresh() takes a null leading to mean that the default back
  // button fills that place.
  if (!options_.hideBackButton && options_.leading) {
    options_.leading->setParent(this);
    leftLayout_->addWidget(options_.leading);
    leadingShown_ = options_.leading;
  } else {
    if (options_.leading) options_.leading->deleteLater();
    options_.leading = nullptr;
    leftLayout_->addWidget(back_);
  }

  for (QWidget* action : std::as_const(options_.actions)) {
    action->setParent(this);
    rightLayout_->addWidget(action, 0, Qt::AlignVCenter);
  }
  update_ = new ToolbarUpdateWidget(options_.deps.auth, options_.deps.theme, this);
  update_->hide();
  rightLayout_->addWidget(update_, 0, Qt::AlignVCenter);
  // The gap is a widget of its own so that it can disappear together with the update hint; layout
  // spacing would stay.
  updateGap_ = new QWidget(this);
  updateGap_->setFixedWidth(10);
  updateGap_->hide();
  rightLayout_->addWidget(updateGap_);
  user_ = new ToolbarUser(options_.deps, this);
  user_->hide();
  rightLayout_->addWidget(user_);

  // The hint, the user block and the default back button follow the session,
  // the update check and the navigator by themselves.
  if (AuthProvider* auth = options_.deps.auth) {
    connect(auth, &NotifierDefault::changed, this, &ToolbarApp::refresh);
  }
  if (UpdateProvider* updates = options_.deps.updates) {
    connect(updates, &NotifierDefault::changed, this, &ToolbarApp::refresh);
  }
  if (NavigationService* navigation = NavigationService::find()) {
    connect(navigation, &NavigationService::currentRouteChanged, this, &ToolbarApp::refresh);
  }
  refresh();
}

QString ToolbarApp::title() const {
  return kit::toolbarTitleText(title_);
}

void ToolbarApp::setTitle(const QString& title) {
  // Compared with the stored title, so an unchanged one costs no new placement.
  if (title == options_.title) return;
  options_.title = title;
  kit::setToolbarTitleText(title_, title);
  placeTitle();
}

// Tests isHidden() rather than isVisible(), so the answer also holds before the bar itself is on
// screen. The gap is left out as mere spacing.
QList<QWidget*> ToolbarApp::rightWidgets() const {
  QList<QWidget*> shown;
  for (int i = 0; i < rightLayout_->count(); ++i) {
    QWidget* w = rightLayout_->itemAt(i)->widget();
    if (w && !w->isHidden() && w != updateGap_) shown.append(w);
  }
  return shown;
}

// Works everything out from the current state, so it can run any number of times and in any order
// of signals.
void ToolbarApp::refresh() {
  const AuthProvider* auth = auth_;
  const bool signedIn = auth && auth->isSignedIn();
  const UpdateProvider* updates = updates_;
  const bool canGoBack = kit::canCloseRoute(this);
  if (!options_.leading) {
    // With hideBackButton false the button shows even where the route cannot close; with it true,
    // it shows only if implyLeading is set and the route can close.
    const bool showBack = !options_.hideBackButton || (options_.implyLeading && canGoBack);
    back_->setVisible(showBack);
    leadingShown_ = showBack ? back_ : nullptr;
  }
  const bool showUpdate = !options_.hideUpdate && updates && updates->updateAvailable();
  update_->setVisible(showUpdate);
  updateGap_->setVisible(showUpdate);
  user_->setVisible(signedIn && options_.showUserMenu);
  // The screen's own actions keep off the window's edge, as a form's save
  // button does; the user block brings its own padding.
  rightLayout_->setContentsMargins(0, 0, user_->isHidden() ? kActionsEdgeMargin : 0, 0);
  update();
  placeTitle();
}

QSize ToolbarApp::sizeHint() const {
  // Asks for as much width as a widget can have, so the bar fills its screen.
  return {QWIDGETSIZE_MAX, kit::kTopBarHeight};
}

void ToolbarApp::placeTitle() {
  // Applies pending layout changes first; otherwise the widths read next would be those from
  // before a button was shown or hidden.
  layout()->activate();
  kit::placeToolbarTitle(title_, leftLayout_->geometry().width(), rightLayout_->geometry().width());
}

void ToolbarApp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeTitle();
}

// What the constructor read may have changed by the time the bar is shown, so it is read again.
void ToolbarApp::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  refresh();
}

void ToolbarApp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), KitTheme::current().primary);
}

// The button comes back without a parent; passing it among a bar's actions gives it one.
KitIconButton* toolbarRefreshAction(std::function<void()> onPressed) {
  KitIconButton::Options options;
  options.symbol = KitIcon::Refresh;
  options.onPressed = std::move(onPressed);
  auto* button = new KitIconButton(options);
  button->setObjectName(QStringLiteral("refreshList"));
  return button;
}

// Expects a screen without a layout. The bar goes in first, and toolbarIn() relies on that
// position; the caller adds its content below.
QVBoxLayout* toolbarColumn(QWidget* screen, ToolbarAppOptions bar) {
  auto* column = new QVBoxLayout(screen);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ToolbarApp(std::move(bar), screen));
  return column;
}

// Gives null for an empty column or when the first item is something other than a ToolbarApp.
ToolbarApp* toolbarIn(QVBoxLayout* column) {
  QLayoutItem* top = column->itemAt(0);
  return top != nullptr ? qobject_cast<ToolbarApp*>(top->widget()) : nullptr;
}

}  // namespace zunaro
