/*
 * Shows the session's user as a clickable block and opens a menu of account entries under it. The
 * names are read from the session at every paint, while the photo is a child widget that is
 * rebuilt when its addresses change. Both are brought up to date by the session's change signal.
 * The menu entries either go to a route or call a dialog opener handed in by the owner, and one
 * menu at most is open at a time.
 */
#include "widgets/kit/toolbar_user.h"

#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/string_extensions.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_popups.h"
#include "widgets/kit/list_photos.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace zunaro {

namespace {
constexpr int kMenuOffset = 56;
constexpr int kPhotoX = 10;
}  // namespace

ToolbarUser::ToolbarUser(const ToolbarDeps& deps, QWidget* parent)
    : QAbstractButton(parent), deps_(deps), auth_(deps.auth) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(Translations::tr(QStringLiteral("opcoes")));
  setFixedSize(sizeHint());
  if (auth_) {
    // The photo is a widget of its own and needs the explicit refresh; update() is enough for the
    // names, which paintEvent fetches again.
    connect(auth_, &NotifierDefault::changed, this, [this] {
      refreshPhoto();
      update();
    });
  }
  connect(this, &QAbstractButton::clicked, this, &ToolbarUser::openMenu);
  refreshPhoto();
}

ToolbarUser::ToolbarUser(AuthProvider* auth, QWidget* parent)
    : ToolbarUser(ToolbarDeps{.auth = auth}, parent) {}

QSize ToolbarUser::sizeHint() const {
  return {kWidth, kit::kTopBarHeight};
}

QString ToolbarUser::firstName() const {
  // Without a session, or once the provider is destroyed, the name is empty and nothing is drawn
  // for it.
  const AuthProvider* auth = auth_;
  return auth ? StringExtensions::firstName(auth->user().name.trimmed()) : QString();
}

QString ToolbarUser::companyName() const {
  const AuthProvider* auth = auth_;
  return auth ? auth->user().company.name : QString();
}

void ToolbarUser::refreshPhoto() {
  const AuthProvider* auth = auth_;
  const QString thumb = auth ? auth->user().photoThumb.value_or(QString()) : QString();
  const QString full = auth ? auth->user().photo.value_or(QString()) : QString();
  // The first call passes even with two empty addresses, because the placeholder has to be built
  // too. Later calls with the same addresses stop here, so a session change that does not touch
  // the photo keeps the shown widget.
  if (photo_ != nullptr && thumb == photoUrl_ && full == photoFull_) return;
  photoUrl_ = thumb;
  photoFull_ = full;
  ListPhotos::Options options;
  // An empty address shows the component's placeholder.
  options.url = thumb;
  options.fullUrl = full;
  options.size = kPhoto;
  options.radius = kPhoto / 2.0;
  options.hideBorder = true;
  options.icon = KitIcon::Person;
  options.fit = Qt::KeepAspectRatioByExpanding;
  // Without a photo there is nothing to enlarge: a click on the placeholder
  // is a click on the block and opens its menu.
  options.disablePreview = thumb.isEmpty() && full.isEmpty();
  // On the first call this is null, which delete accepts. Without it the old photo would stay as a
  // child beneath the new one.
  delete photo_;
  photo_ = new ListPhotos(options, this);
  photo_->setObjectName(QStringLiteral("toolbarUserPhoto"));
  photo_->move(kPhotoX, (kit::kTopBarHeight - kPhoto) / 2);
  // A child added to a parent that is already visible stays hidden until it is shown.
  photo_->show();
}

void ToolbarUser::openMenu() {
  // menu_ is a guarded pointer and the menu deletes itself on close, so it becomes null again by
  // itself and the next click can open a new menu.
  if (menu_) return;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName(QStringLiteral("toolbarUserMenu"));
  kit::styleMenu(menu);
  const QColor iconColour = kit::kText;
  // Adds one entry: `key` is looked up for the visible text, `value` is kept as the action's data
  // and so does not change with the language. The menu is the connection's context, which ends the
  // connection with it.
  auto add = [&](const QIcon& icon, const char* key, const char* value,
                 std::function<void()> action) {
    QAction* entry = menu->addAction(Translations::tr(QString::fromLatin1(key)), menu,
                                     [action = std::move(action)] { action(); });
    entry->setData(QString::fromLatin1(value));
    entry->setIcon(icon);
  };
  const auto drawn = [&](KitIcon icon) { return kitIcon(icon, iconColour, 20); };
  const auto named = [&](const char* name) {
    return QIcon(KitPainting::tinted(KitPainting::icon(QString::fromLatin1(name)), 20, iconColour,
                                     devicePixelRatioF()));
  };
  add(drawn(KitIcon::Person), "meusDados", "profile",
      [] { kit::showRoute(QStringLiteral("/user/profile")); });
  // The company's profile is for who may manage it; its route is guarded too.
  if (auth_ && auth_->hasAdminPermission()) {
    add(drawn(KitIcon::Buildings), "minhaEmpresa", "company",
        [] { kit::showRoute(QStringLiteral("/company/myCompany")); });
  }
  // The two dialog entries carry their own copy of the opener. An empty opener, or a block that is
  // gone, makes the entry do nothing.
  QPointer<QWidget> self(this);
  add(named("password"), "alterar_senha", "change-password",
      [self, open = deps_.openChangePassword] {
        if (self && open) open(self);
      });
  add(named("logout"), "desconectar_do_aplicativo", "logout", [self, open = deps_.openSignOut] {
    if (self && open) open(self);
  });
  menu_ = menu;
  // 56 below the block's top; popup(), not exec(): no nested event loop.
  // Under the block's left edge, moved left as far as needed to stay inside
  // the window (the block sits at the bar's right end).
  const int windowRight = window()->mapToGlobal(QPoint(window()->width(), 0)).x();
  const QPoint below = mapToGlobal(QPoint(0, kMenuOffset));
  const int menuWidth = menu->sizeHint().width();
  // With the window's right edge at 1000, a block at 790 and a menu of 240, the overflow is 30 and
  // the menu opens at 760. A negative value means it fits and is cut to 0 below; a window narrower
  // than the menu gets no shift.
  const int overflow = window()->width() >= menuWidth ? below.x() + menuWidth - windowRight : 0;
  menu->popup(below - QPoint(std::max(0, overflow), 0));
  // The size hint can fall short of the shown menu (its styled padding):
  // correct by what is really out.
  const int excess = menu->geometry().right() + 1 - windowRight;
  // QRect::right() is the last column inside, hence the + 1 above: a menu at 780 that is 230 wide
  // ends at 1010, so against an edge of 1000 it moves 10 to the left.
  if (excess > 0 && window()->width() >= menu->width()) menu->move(menu->pos() - QPoint(excess, 0));
}

void ToolbarUser::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (underMouse() || isDown()) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, isDown() ? 50 : 28));
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 8, -2, -8), 10, 10);
  }
  // The text starts at 10 + 45 + 10 = 65 and, in the block's width of 210, has 210 - 65 - 8 = 137
  // before it is shortened.
  const double textX = kPhotoX + kPhoto + 10;
  const double textWidth = width() - textX - 8;
  const QFont nameFont = kit::font(16, 600);
  const QFont companyFont = kit::font(16, 400);
  p.setPen(Qt::white);
  p.setFont(nameFont);
  // The name sits on the bottom of a box that ends at the middle, the company at the top of one
  // that starts 1 below it; the two lines stay together around the centre whatever their font
  // heights.
  p.drawText(QRectF(textX, height() / 2.0 - 22, textWidth, 22), Qt::AlignLeft | Qt::AlignBottom,
             QFontMetrics(nameFont).elidedText(firstName(), Qt::ElideRight, qRound(textWidth)));
  p.setPen(QColor(255, 255, 255, 210));
  p.setFont(companyFont);
  p.drawText(
      QRectF(textX, height() / 2.0 + 1, textWidth, 22), Qt::AlignLeft | Qt::AlignTop,
      QFontMetrics(companyFont).elidedText(companyName(), Qt::ElideRight, qRound(textWidth)));
}

}  // namespace zunaro
