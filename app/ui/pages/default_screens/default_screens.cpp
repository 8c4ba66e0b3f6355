/*
 * Builds the pages shown when a route cannot open its usual screen: an unknown page, a page the
 * user has no right to, and a route whose screen is not available yet. The first two constructors
 * pass a title, a picture, a column width and their sentences to buildMessagePage, which lays out
 * the whole page. The placeholder builds its own simpler layout but shares the same top bar
 * helper. Nothing is kept after construction, so these pages never change once shown.
 */
#include "pages/default_screens/default_screens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "routes/navigation_service.h"
#include "routes/routes_enum.h"
#include "routes/routes_generator.h"
#include "widgets/kit/asset_picture.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/toolbar_app.h"

namespace zunaro {
namespace {

QColor primaryColor() {
  return KitTheme::current().primary;
}

// Returns the pointer it was given, so the tint can be applied inside an argument list, around the
// new expression.
AssetPicture* brandTinted(AssetPicture* picture) {
  picture->setThemeTint(KitThemeColor::primary());
  return picture;
}

// The kit's top bar: centred title, the user block when signed in, and a
// back button only where there is a screen to go back to.
QWidget* topBar(const QString& title, const ToolbarDeps& deps, QWidget* parent) {
  return new ToolbarApp(
      {.title = title, .hideBackButton = true, .implyLeading = true, .deps = deps}, parent);
}

// The sad-robot / access-denied page body shared by both screens.
void buildMessagePage(QWidget* page, const ToolbarDeps& toolbar, const QString& title, QWidget* art,
                      int columnWidth, const QStringList& lines) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(topBar(title, toolbar, page));

  auto* column = new QWidget(page);
  column->setObjectName(QStringLiteral("messageColumn"));
  column->setMaximumWidth(columnWidth);
  auto* layout = new QVBoxLayout(column);
  layout->setSpacing(12);

  // The picture arrives without a parent. Adding it to the column's layout makes the column its
  // parent, so it is deleted with the page.
  art->setObjectName(QStringLiteral("illustration"));
  layout->addWidget(art, 0, Qt::AlignHCenter);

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
    line->setTextFormat(Qt::PlainText);
    layout->addWidget(line);
  }

  auto* home = new QPushButton(QStringLiteral("Voltar ao início"), column);
  home->setObjectName(QStringLiteral("backHomeButton"));
  home->setMinimumHeight(50);
  // The navigation service is looked up at the moment of the click; when there is none, the click
  // does nothing. With the column as context, the connection ends when the page goes.
  QObject::connect(home, &QPushButton::clicked, column, [] {
    if (auto* navigation = NavigationService::find()) navigation->navigateTo(RoutesEnum::dashboard);
  });
  layout->addWidget(home);

  // The column has the only stretch factor, so it grows first, up to its maximum width, and the
  // side stretches share what is left. On a page 1000 wide with a 700 column, about 150 stays free
  // on each side.
  auto* center = new QHBoxLayout;
  center->addStretch();
  center->addWidget(column, 1);
  center->addStretch();
  outer->addStretch();
  outer->addLayout(center);
  outer->addStretch();
}

}  // namespace

NotFoundScreen::NotFoundScreen(ToolbarDeps toolbar, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NotFoundScreen"));
  buildMessagePage(this, toolbar, QStringLiteral("Página não encontrada"),
                   brandTinted(new AssetSadBot(150, primaryColor())), 700,
                   {QStringLiteral("A página solicitada não foi encontrada")});
}

AccessDeniedScreen::AccessDeniedScreen(ToolbarDeps toolbar, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AccessDeniedScreen"));
  buildMessagePage(this, toolbar, QStringLiteral("Acesso negado"),
                   brandTinted(new AssetAccessDenied(150, primaryColor())), 650,
                   {QStringLiteral("Você não tem possui permissão para acessar essa página"),
                    QStringLiteral("Se você acha que esta vendo isso por engano, contate o "
                                   "suporte")});
}

PlaceholderScreen::PlaceholderScreen(const RouteRow& row, const QVariantMap& arguments,
                                     ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("PlaceholderScreen"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The start route has an empty name, which would leave a gap in the sentence.
  const QString name = row.name.isEmpty() ? QStringLiteral("(início)") : row.name;
  outer->addWidget(topBar(row.screen, toolbar, this));
  auto* body = new QLabel(this);
  body->setObjectName(QStringLiteral("placeholderText"));
  body->setAlignment(Qt::AlignCenter);
  // Plain text keeps the line breaks below and shows markup characters in a name or key as they
  // are.
  body->setTextFormat(Qt::PlainText);
  // Both values go in through one arg() call, so a "%2" inside the route name is not taken for a
  // placeholder.
  QString text =
      QStringLiteral("Rota %1\n%2 ainda não está disponível nesta versão.").arg(name, row.screen);
  // Shows the argument names without their values, in the map's key order: "tab" and "id" give
  // "Argumentos: id, tab".
  if (!arguments.isEmpty()) {
    text +=
        QStringLiteral("\nArgumentos: ") + QStringList(arguments.keys()).join(QStringLiteral(", "));
  }
  body->setText(text);
  outer->addWidget(body, 1);
}

}  // namespace zunaro
