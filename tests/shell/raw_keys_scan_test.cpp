// No screen shows a translation key: every route of the table, and the
// dialogs and sheets the order view opens, in the three languages, are drawn
// and every text they draw or hold is checked against the tables' keys.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <set>

#include "pages/order/order_view_screen.h"
#include "routes/route_page.h"
#include "routes/routes_generator.h"
#include "shell_fixture.h"
#include "support/shown_texts.h"
#include "support/wrapped_texts.h"
#include "translations/localization_scope.h"
#include "translations/translation_catalog.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/order_editing/orders_card_item.h"

namespace shell_test {
namespace {

using zunaro::OrderViewScreen;

using testing_support::shownTexts;

class RawKeyScanFixture : public NavigatorFixture {
 protected:
  void SetUp() override {
    NavigatorFixture::SetUp();
    for (const QString& locale : zunaro::TranslationCatalog::builtIn().localeTexts()) {
      if (const auto* table = zunaro::TranslationCatalog::builtIn().table(locale)) {
        for (auto it = table->begin(); it != table->end(); ++it) keys.insert(it.key());
      }
    }
  }

  // A text that is a key whose own text in this language is something else
  // (a key may read as itself, "horas" in Portuguese).
  bool isRawKey(const QString& text) const {
    return keys.contains(text) && zunaro::Translations::tr(text) != text;
  }

  // The keys among the texts: a whole text, or a word with an underscore.
  void check(QWidget* window, const QString& where) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9_]*_[A-Za-z0-9_]+"));
    const QStringList shown = shownTexts(window);
    for (qsizetype at = 0; at < shown.size(); ++at) {
      const QString text = shown.at(at).trimmed();
      if (text.isEmpty()) continue;
      QStringList found;
      if (isRawKey(text) &&
          !(at > 0 && testing_support::endsWrappedText(shown.at(at - 1).trimmed(), text))) {
        found << text;
      }
      for (auto m = word.globalMatch(text); m.hasNext();) {
        const QString candidate = m.next().captured(0);
        if (candidate != text && isRawKey(candidate)) found << candidate;
      }
      for (const QString& key : found) {
        if (reported.insert(where + key).second) {
          ADD_FAILURE() << language.toStdString() << " " << where.toStdString()
                        << " shows the key \"" << key.toStdString() << "\"";
        }
      }
    }
  }

  // The windows on screen now: the page stack and every dialog over it.
  // With ZUNARO_SHOTS_DIR set, each is also saved as a picture to look at.
  void checkScreen(const QString& where) {
    const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
    const QList<QWidget*> tops = QApplication::topLevelWidgets();
    int n = 0;
    for (QWidget* top : tops) {
      if (!top->isVisible()) continue;
      check(top, where);
      if (!shots.isEmpty()) {
        QString name = language + u'_' + where + u'_' + QString::number(n++);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
        top->grab().save(shots + u'/' + name + QStringLiteral(".png"));
      }
    }
  }

  // Lets a page load: until the stand-in has had no new request for a while.
  void settle() {
    int seen = -1;
    for (int quiet = 0; quiet < 3;) {
      const int now = server.requests().size();
      quiet = now == seen ? quiet + 1 : 0;
      seen = now;
      QTest::qWait(25);
    }
  }

  QList<QDialog*> openDialogs() const {
    QList<QDialog*> dialogs;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) {
        dialogs << dialog;
      }
    }
    return dialogs;
  }

  void closeDialogs() {
    for (int round = 0; round < 5 && !openDialogs().isEmpty(); ++round) {
      const QList<QDialog*> open = openDialogs();
      for (QDialog* dialog : open) dialog->reject();
      settle();
    }
  }

  // Presses the widget; whatever opens is checked, then closed.
  void pressAndCheck(QWidget* widget, const QString& where) {
    if (!widget || !widget->isVisible() || !widget->isEnabled()) return;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
    checkScreen(where);
    closeDialogs();
  }

  void visitOrderView(OrderViewScreen* screen) {
    for (int action = 0; action <= int(OrderViewScreen::GridAction::options); ++action) {
      pressAndCheck(screen->findChild<QWidget*>(QStringLiteral("gridAction_%1").arg(action)),
                    QStringLiteral("order view, grid action %1").arg(action));
    }
    for (const char* name : {"payOrder", "addProduct", "sendToKitchen"}) {
      pressAndCheck(screen->findChild<QWidget*>(QString::fromLatin1(name)),
                    QStringLiteral("order view, ") + QString::fromLatin1(name));
    }
    pressAndCheck(
        screen->findChild<QWidget*>(
            QStringLiteral("topAction_%1").arg(int(OrderViewScreen::TopAction::shortcuts))),
        QStringLiteral("order view, shortcuts"));
    if (auto* card = screen->findChild<zunaro::OrdersCardItem*>()) {
      pressAndCheck(card->editButton(), QStringLiteral("order view, line edit"));
      pressAndCheck(card->addAdditionalButton(), QStringLiteral("order view, line add-ons"));
    }
    // The options menu's entries that open a dialog or sheet of their own.
    auto* options = screen->findChild<QWidget*>(
        QStringLiteral("gridAction_%1").arg(int(OrderViewScreen::GridAction::options)));
    if (!options) return;
    QTest::mouseClick(options, Qt::LeftButton, {}, options->rect().center());
    settle();
    QStringList entries;
    for (QDialog* dialog : openDialogs()) {
      for (QWidget* entry : dialog->findChildren<QWidget*>()) {
        if (entry->objectName().startsWith(QStringLiteral("menu_"))) entries << entry->objectName();
      }
    }
    closeDialogs();
    for (const QString& entry : entries) {
      // Sharing writes files and the clipboard: nothing to read there.
      if (entry.contains(QStringLiteral("compartilhar"))) continue;
      QTest::mouseClick(options, Qt::LeftButton, {}, options->rect().center());
      settle();
      QWidget* found = nullptr;
      for (QDialog* dialog : openDialogs()) {
        if (!found) found = dialog->findChild<QWidget*>(entry);
      }
      pressAndCheck(found, QStringLiteral("order view, menu ") + entry);
      closeDialogs();
    }
  }

  std::set<QString> reported;
  QSet<QString> keys;
  QString language;
};

TEST_F(RawKeyScanFixture, NoRouteDialogOrSheetShowsATranslationKey) {
  signIn("dono@zunaro.test", "Dono123");
  stack.resize(1100, 700);
  stack.show();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return navigation().currentRouteName() == QStringLiteral("/dashboard"); }, 8000));
  const QString counterOrder = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");
  const std::vector<zunaro::AppLocale> locales{{QStringLiteral("pt"), QStringLiteral("BR")},
                                               {QStringLiteral("en"), QString()},
                                               {QStringLiteral("es"), QString()}};
  for (const zunaro::AppLocale& locale : locales) {
    scope.get<zunaro::LocalizationScope>().setLocale(locale);
    language = locale.text();
    for (const zunaro::RouteRow& row : zunaro::RouteGenerator::table()) {
      // The update screen would fetch and start an installer.
      if (row.name == QStringLiteral("/update")) continue;
      QVariantMap arguments{{QStringLiteral("client"), QStringLiteral("c-1")}};
      if (row.name == QStringLiteral("/order")) arguments = {{QStringLiteral("id"), counterOrder}};
      navigation().navigateTo(row.name, arguments);
      settle();
      checkScreen(QStringLiteral("route ") + row.name);
      closeDialogs();
      zunaro::RoutePage* page = navigation().currentPage();
      if (auto* screen = page ? qobject_cast<OrderViewScreen*>(page->screen()) : nullptr) {
        visitOrderView(screen);
      }
      navigation().pop(QVariant());
      settle();
    }
  }
}

}  // namespace
}  // namespace shell_test
