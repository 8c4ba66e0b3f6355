// No screen shows a translation key: every route of the table, and the
// dialogs and sheets the order view opens, in the three languages, are drawn
// and every text they draw or hold is checked against the tables' keys.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextItem>

#include <set>

#include "pages/order/order_view_screen.h"
#include "routes/route_page.h"
#include "routes/routes_generator.h"
#include "shell_fixture.h"
#include "translations/localization_scope.h"
#include "translations/translation_catalog.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/order_editing/orders_card_item.h"

namespace shell_test {
namespace {

using zunaro::OrderViewScreen;

// A paint engine that keeps the text drawn through it and ignores the rest.
class RawKeyTextEngine : public QPaintEngine {
 public:
  RawKeyTextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
  Type type() const override { return QPaintEngine::User; }

  QStringList texts;
};

class RawKeyTextDevice : public QPaintDevice {
 public:
  explicit RawKeyTextDevice(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable RawKeyTextEngine engine;

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  QSize size_;
};

// Every text a window shows: what its widgets draw, and what its labels,
// buttons and fields hold (drawn through a shadow effect, say).
QStringList shownTexts(QWidget* window) {
  RawKeyTextDevice device(window->size());
  window->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
  QStringList texts = device.engine.texts;
  const QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    if (!widget->isVisibleTo(window)) continue;
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
    if (auto* field = qobject_cast<QLineEdit*>(widget)) texts << field->placeholderText();
  }
  texts << window->windowTitle();
  return texts;
}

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
    for (const QString& shown : shownTexts(window)) {
      const QString text = shown.trimmed();
      if (text.isEmpty()) continue;
      QStringList found;
      if (isRawKey(text)) found << text;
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
