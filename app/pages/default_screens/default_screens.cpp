/*
 * Builds three simple pages: one for an unknown route, one for a refused one and one for a route
 * whose screen is not available. The first two differ in their texts, symbol and width and share
 * buildMessagePage, while the third puts a label under the same top bar. Everything is built once
 * in the constructors and no state is kept. The buttons look up the navigation service when
 * clicked, so the pages can be built without one.
 */
#include "pages/default_screens/default_screens.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "routes/navigation_service.h"
#include "routes/routes_enum.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// Falls back to an opaque dark blue when there is no scope or no theme provider in it. The colour
// is read while a page is being built, so a page already open keeps its colour when the theme
// changes.
QColor primaryColor() {
  AppScope* scope = AppScope::current();
  if (scope) {
    if (auto* theme = scope->find<ThemeProvider>()) return theme->primaryColor();
  }
  return QColor::fromRgba(0xFF1E487B);
}

// The standard top bar: primary colour, centred title, a back control.
QWidget* topBar(const QString& title, bool showBack, QWidget* parent) {
  auto* bar = new QFrame(parent);
  bar->setObjectName(QStringLiteral("toolbarApp"));
  bar->setFixedHeight(67);
  // A child widget does not paint its Window colour by itself; without this the palette set below
  // would leave the bar's background unpainted.
  bar->setAutoFillBackground(true);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, primaryColor());
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::ButtonText, Qt::white);
  bar->setPalette(palette);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(12, 0, 12, 0);
  auto* back = new QPushButton(QStringLiteral("←"), bar);
  back->setObjectName(QStringLiteral("backButton"));
  back->setFlat(true);
  back->setFixedWidth(48);
  back->setVisible(showBack);
  // The bar is the connection's context object, so the handler goes away with it. Without a
  // navigation service the click does nothing.
  QObject::connect(back, &QPushButton::clicked, bar, [] {
    if (auto* navigation = NavigationService::find()) navigation->pop();
  });
  auto* label = new QLabel(title, bar);
  label->setObjectName(QStringLiteral("toolbarTitle"));
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSizeF(16);
  font.setBold(true);
  label->setFont(font);
  layout->addWidget(back);
  layout->addWidget(label, 1);
  // Mirrors the fixed width of the back button, so the title is centred on the bar and not on the
  // space left beside the button.
  layout->addSpacing(48);
  return bar;
}

// The sad-robot / access-denied page body shared by both screens.
void buildMessagePage(QWidget* page, const QString& title, const QString& illustration,
                      int columnWidth, const QStringList& lines) {
  // The layout installs itself on the page, so the page must not have one yet.
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(topBar(title, true, page));

  auto* column = new QWidget(page);
  column->setObjectName(QStringLiteral("messageColumn"));
  // An upper bound, not a fixed width: on a narrower page the column shrinks and its lines wrap.
  column->setMaximumWidth(columnWidth);
  auto* layout = new QVBoxLayout(column);
  layout->setSpacing(12);

  // The illustration is a text symbol, so its size comes from the font and its colour from the
  // palette.
  auto* art = new QLabel(illustration, column);
  art->setObjectName(QStringLiteral("illustration"));
  art->setAlignment(Qt::AlignCenter);
  QFont artFont = art->font();
  artFont.setPixelSize(150);
  art->setFont(artFont);
  QPalette artPalette = art->palette();
  artPalette.setColor(QPalette::WindowText, primaryColor());
  art->setPalette(artPalette);
  layout->addWidget(art);

  auto* opss = new QLabel(QStringLiteral("Opss"), column);
  opss->setObjectName(QStringLiteral("opss"));
  opss->setAlignment(Qt::AlignCenter);
  QFont opssFont = opss->font();
  opssFont.setPixelSize(66);
  opssFont.setBold(true);
  opss->setFont(opssFont);
  layout->addWidget(opss);

  for (const QString& text : lines) {
    auto* line = new QLabel(text, column);
    line->setObjectName(QStringLiteral("messageLine"));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    // Shows the text literally, even if it contains something that looks like markup.
    line->setTextFormat(Qt::PlainText);
    layout->addWidget(line);
  }

  auto* home = new QPushButton(QStringLiteral("Voltar ao início"), column);
  home->setObjectName(QStringLiteral("backHomeButton"));
  home->setMinimumHeight(50);
  QObject::connect(home, &QPushButton::clicked, column, [] {
    if (auto* navigation = NavigationService::find()) navigation->navigateTo(RoutesEnum::dashboard);
  });
  layout->addWidget(home);

  auto* center = new QHBoxLayout;
  center->addStretch();
  // The column takes the width first, up to its maximum, and the stretches share the rest: a 1000
  // px page with a 700 px column leaves about 150 px on each side.
  center->addWidget(column, 1);
  center->addStretch();
  // This stretch and the one after the column centre it vertically while the bar stays at the top.
  outer->addStretch();
  outer->addLayout(center);
  outer->addStretch();
}

}  // namespace

NotFoundScreen::NotFoundScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NotFoundScreen"));
  buildMessagePage(this, QStringLiteral("Página não encontrada"), QStringLiteral("☹"), 700,
                   {QStringLiteral("A página solicitada não foi encontrada")});
}

AccessDeniedScreen::AccessDeniedScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AccessDeniedScreen"));
  // The two texts become two labels, each wrapping by itself.
  buildMessagePage(this, QStringLiteral("Acesso negado"), QStringLiteral("⛔"), 650,
                   {QStringLiteral("Você não tem possui permissão para acessar essa página"),
                    QStringLiteral("Se você acha que esta vendo isso por engano, contate o "
                                   "suporte")});
}

PlaceholderScreen::PlaceholderScreen(const RouteRow& row, const QVariantMap& arguments,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("PlaceholderScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  const QString name = row.name.isEmpty() ? QStringLiteral("(início)") : row.name;
  outer->addWidget(topBar(row.screen, true, this));
  auto* body = new QLabel(this);
  body->setObjectName(QStringLiteral("placeholderText"));
  body->setAlignment(Qt::AlignCenter);
  body->setTextFormat(Qt::PlainText);
  // Both values go into one arg() call, which fills the markers in a single pass; a "%2" inside
  // the route name is therefore left as it is.
  QString text =
      QStringLiteral("Rota %1\n%2 ainda não está disponível nesta versão.").arg(name, row.screen);
  if (!arguments.isEmpty()) {
    // Lists the argument names without their values, in the map's sorted order: arguments "tab"
    // and "id" give "id, tab".
    text +=
        QStringLiteral("\nArgumentos: ") + QStringList(arguments.keys()).join(QStringLiteral(", "));
  }
  body->setText(text);
  // The stretch gives the label all the height under the bar, so its centred text sits in the
  // middle of that area.
  outer->addWidget(body, 1);
}

}  // namespace zunaro
