#include "widgets/kit/toolbar_user.h"

#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/string_extensions.h"
#include "widgets/kit/alert_dialog.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_popups.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_theme.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace zunaro {

namespace {
constexpr int kPhoto = 45;
constexpr int kMenuOffset = 56;
}  // namespace

ToolbarUser::ToolbarUser(AuthProvider* auth, QWidget* parent)
    : QAbstractButton(parent), auth_(auth) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(Translations::tr(QStringLiteral("opcoes")));
  setFixedSize(sizeHint());
  if (auth_) connect(auth_, &NotifierDefault::changed, this, qOverload<>(&QWidget::update));
  connect(this, &QAbstractButton::clicked, this, &ToolbarUser::openMenu);
}

QSize ToolbarUser::sizeHint() const {
  return {kWidth, kit::kTopBarHeight};
}

QString ToolbarUser::firstName() const {
  const AuthProvider* auth = auth_;
  return auth ? StringExtensions::firstName(auth->user().name.trimmed()) : QString();
}

QString ToolbarUser::companyName() const {
  const AuthProvider* auth = auth_;
  return auth ? auth->user().company.name : QString();
}

void ToolbarUser::openMenu() {
  if (menu_) return;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName(QStringLiteral("toolbarUserMenu"));
  kit::styleMenu(menu);
  const QColor iconColour = kit::kText;
  auto add = [&](KitIcon icon, const char* key, std::function<void()> action) {
    QAction* entry = menu->addAction(Translations::tr(QString::fromLatin1(key)), menu,
                                     [action = std::move(action)] { action(); });
    if (icon != KitIcon::None) entry->setIcon(kitIcon(icon, iconColour, 20));
  };
  add(KitIcon::Person, "meusDados", [] { kit::showRoute(QStringLiteral("/user/profile")); });
  add(KitIcon::Buildings, "minhaEmpresa",
      [] { kit::showRoute(QStringLiteral("/company/myCompany")); });
  // The password dialog belongs to the users' screens, which are not built
  // yet; the entry stays in its place.
  add(KitIcon::None, "alterar_senha", [] {});
  add(KitIcon::ArrowBack, "desconectar_do_aplicativo",
      [self = QPointer<QWidget>(this), auth = auth_] {
        fireAndForget(confirmSignOut(self, auth));
      });
  menu_ = menu;
  // 56 below the block's top; popup(), not exec(): no nested event loop.
  // Under the block's left edge, moved left as far as needed to stay inside
  // the window (the block sits at the bar's right end).
  const int windowRight = window()->mapToGlobal(QPoint(window()->width(), 0)).x();
  const QPoint below = mapToGlobal(QPoint(0, kMenuOffset));
  const int menuWidth = menu->sizeHint().width();
  const int overflow = window()->width() >= menuWidth ? below.x() + menuWidth - windowRight : 0;
  menu->popup(below - QPoint(std::max(0, overflow), 0));
  // The size hint can fall short of the shown menu (its styled padding):
  // correct by what is really out.
  const int excess = menu->geometry().right() + 1 - windowRight;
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
  const QRectF photo(8, (height() - kPhoto) / 2.0, kPhoto, kPhoto);
  // The thumbnail itself comes from the image cache of the app shell; until
  // it is there the block shows the user's initial on a light disc.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawEllipse(photo);
  const QString first = firstName();
  const QColor primary = KitTheme::current().primary;
  p.setPen(primary);
  if (first.isEmpty()) {
    paintKitIcon(p, KitIcon::Person, photo.adjusted(9, 9, -9, -9), primary);
  } else {
    p.setFont(kit::font(20, 700));
    p.drawText(photo, Qt::AlignCenter, first.left(1).toUpper());
  }
  const double textX = photo.right() + 10;
  const double textWidth = width() - textX - 8;
  const QFont nameFont = kit::font(16, 600);
  const QFont companyFont = kit::font(12, 400);
  p.setPen(Qt::white);
  p.setFont(nameFont);
  p.drawText(QRectF(textX, height() / 2.0 - 20, textWidth, 20), Qt::AlignLeft | Qt::AlignBottom,
             QFontMetrics(nameFont).elidedText(first, Qt::ElideRight, qRound(textWidth)));
  p.setPen(QColor(255, 255, 255, 210));
  p.setFont(companyFont);
  p.drawText(
      QRectF(textX, height() / 2.0 + 1, textWidth, 18), Qt::AlignLeft | Qt::AlignTop,
      QFontMetrics(companyFont).elidedText(companyName(), Qt::ElideRight, qRound(textWidth)));
}

QCoro::Task<void> ToolbarUser::confirmSignOut(QPointer<QWidget> from, QPointer<AuthProvider> auth) {
  AlertDialog::Content content;
  content.title = Translations::tr(QStringLiteral("desconectar_do_aplicativo"));
  content.message = Translations::tr(QStringLiteral("confirmar_desconectar"));
  content.textAlign = Qt::AlignCenter;
  content.confirmText = Translations::tr(QStringLiteral("desconectar"));
  content.cancelText = Translations::tr(QStringLiteral("cancelar"));
  auto* dialog = new AlertDialog(content, from ? from->window() : nullptr);
  dialog->setObjectName(QStringLiteral("signOutDialog"));
  const int answer = co_await DialogService::instance().show(dialog);
  if (answer != QDialog::Accepted) co_return;
  // The session holder tells the server, clears the session and goes back to
  // the start route.
  if (auth) co_await auth->signOut(true);
}

}  // namespace zunaro
