/*
 * Shows the signed-in user as a clickable block, with a disc, first name and company, and opens a
 * menu of account actions. The shell is looked up once, at construction, and may be null; the
 * names are then empty and a person icon is drawn. Names are read while painting, so a repaint on
 * changed() is enough to show a new user. Menu entries do no work themselves but pass the request
 * to the shell.
 */
#include "widgets/kit/toolbar_user.h"

#include "translations/translations.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_shell.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

namespace zunaro {

namespace {
constexpr int kPhoto = 45;
}

ToolbarUser::ToolbarUser(QWidget* parent) : QAbstractButton(parent), shell_(KitShell::instance()) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(Translations::tr(QStringLiteral("opcoes")));
  // The width does not depend on the names, so long ones are shortened in paintEvent() and the
  // toolbar never shifts.
  setFixedSize(sizeHint());
  // update() has several overloads; qOverload<>() picks the one without arguments.
  if (shell_) connect(shell_, &KitShell::changed, this, qOverload<>(&QWidget::update));
  connect(this, &QAbstractButton::clicked, this, &ToolbarUser::openMenu);
}

QSize ToolbarUser::sizeHint() const {
  return {kWidth, kit::kTopBarHeight};
}

QString ToolbarUser::firstName() const {
  if (!shell_) return {};
  // Trimming comes first, since a leading space would make the first section empty: " Ana Souza"
  // gives "Ana".
  return shell_->user().name.trimmed().section(QLatin1Char(' '), 0, 0);
}

QString ToolbarUser::companyName() const {
  return shell_ ? shell_->user().company.name : QString();
}

void ToolbarUser::openMenu() {
  // Allows one menu at a time. The menu deletes itself on closing, so menu_ has to turn null by
  // then, as a QPointer does, or the next click would open nothing.
  if (menu_) return;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName(QStringLiteral("toolbarUserMenu"));
  // The entries capture this guarded pointer and not the button, so one chosen after the shell is
  // gone does nothing.
  QPointer<KitShell> shell = shell_;
  // Captures by reference, which holds only because add is not used after this function returns;
  // the connected lambda owns its action.
  auto add = [&](const char* key, std::function<void()> action) {
    menu->addAction(Translations::tr(QString::fromLatin1(key)), menu,
                    [action = std::move(action)] { action(); });
  };
  add("meusDados", [shell] {
    if (shell) shell->requestRoute(QStringLiteral("/user/profile"));
  });
  add("minhaEmpresa", [shell] {
    if (shell) shell->requestRoute(QStringLiteral("/company/myCompany"));
  });
  add("alterar_senha", [shell] {
    // The hook is tested as well, because calling an empty std::function throws.
    if (shell && shell->openChangePassword) shell->openChangePassword();
  });
  add("desconectar_do_aplicativo", [shell] {
    if (shell && shell->confirmSignOut) shell->confirmSignOut();
  });
  menu_ = menu;
  // popup(), not exec(): no nested event loop.
  menu->popup(mapToGlobal(QPoint(0, height())));
}

void ToolbarUser::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (underMouse() || isDown()) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, isDown() ? 50 : 28));
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 8, -2, -8), 10, 10);
  }
  // At the bar height of 67 the disc runs from 11 to 56 vertically and from 8 to 53 across, which
  // puts the text at 63.
  const QRectF photo(8, (height() - kPhoto) / 2.0, kPhoto, kPhoto);
  // The thumbnail itself comes from the image cache of the app shell; until
  // it is there the block shows the user's initial on a light disc.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawEllipse(photo);
  const QString first = firstName();
  p.setPen(kitPrimary());
  if (first.isEmpty()) {
    paintKitIcon(p, KitIcon::Person, photo.adjusted(9, 9, -9, -9), kitPrimary());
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
  // The name sits at the bottom of a box ending at mid-height and the company at the top of one
  // starting just below, so the two lines stay together. At height 67 the boxes are 13.5 to 33.5
  // and 34.5 to 52.5.
  p.drawText(QRectF(textX, height() / 2.0 - 20, textWidth, 20), Qt::AlignLeft | Qt::AlignBottom,
             QFontMetrics(nameFont).elidedText(first, Qt::ElideRight, qRound(textWidth)));
  p.setPen(QColor(255, 255, 255, 210));
  p.setFont(companyFont);
  p.drawText(
      QRectF(textX, height() / 2.0 + 1, textWidth, 18), Qt::AlignLeft | Qt::AlignTop,
      QFontMetrics(companyFont).elidedText(companyName(), Qt::ElideRight, qRound(textWidth)));
}

}  // namespace zunaro
