/*
 * Builds the two store badges: black buttons, 65 high, with the symbol before the caption, that
 * open a store link on a click. Both constructors go through makeStoreButton with their own
 * symbol, caption, padding and link, and that function also installs the layout that makes the
 * button fill its owner.
 */
#include "widgets/kit/button_app_store.h"

#include "interface/platform_plugins.h"
#include "utils/utils.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon_text.h"
#include "widgets/kit/kit_theme.h"
#include "zunaro/store_links.h"

#include <QHBoxLayout>

namespace zunaro {

namespace {

// Gives owner its layout, so it expects a widget that has none yet.
ButtonApp* makeStoreButton(QWidget* owner, UrlLauncherPlugin* launcher, const QString& symbol,
                           const QString& caption, int padding, const QString& link) {
  KitIconText::Options row;
  row.text = caption;
  row.style.color = KitTheme::current().surface;  // normalText in the surface colour
  row.icon = KitPainting::icon(symbol);
  row.iconSize = 30;
  row.gap = 5;
  row.iconFirst = true;
  row.paddingLeft = padding;
  row.paddingRight = padding;

  ButtonApp::Options button;
  // The launcher is held as a bare pointer and used at click time, so it must outlive the button;
  // the link is copied.
  button.onPressed = [launcher, link] { Utils::openApp(launcher, link); };
  button.text = caption;
  button.color = QColor(Qt::black);
  button.height = 65;
  button.child = new KitIconText(row);
  auto* made = new ButtonApp(std::move(button), owner);
  auto* layout = new QHBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(made);
  return made;
}

}  // namespace

QString ButtonAppStore::storeLink() {
  // The macro must expand to a string literal, which QStringLiteral requires.
  return QStringLiteral(ZUNARO_APP_STORE_LINK);
}
QString ButtonGooglePlay::storeLink() {
  return QStringLiteral(ZUNARO_GOOGLE_PLAY_LINK);
}

ButtonAppStore::ButtonAppStore(UrlLauncherPlugin* launcher, QWidget* parent) : QWidget(parent) {
  button_ = makeStoreButton(this, launcher, QStringLiteral("apple"), QStringLiteral("App Store"), 5,
                            storeLink());
}

ButtonGooglePlay::ButtonGooglePlay(UrlLauncherPlugin* launcher, QWidget* parent) : QWidget(parent) {
  button_ = makeStoreButton(this, launcher, QStringLiteral("android"),
                            QStringLiteral("Google Play"), 10, storeLink());
}

}  // namespace zunaro
