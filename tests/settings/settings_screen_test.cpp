// The settings screen's frame: the page argument and its highlighted entry,
// the one save with its trimmed messages, refusals and lost replies, the
// session that takes the saved copy, the reload that replaces typed values
// and the question before leaving with unsaved edits.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QScrollArea>
#include <QScrollBar>

#include "settings_fixture.h"
#include "pages/my_printers/my_printers_screen.h"
#include "service/api/configuration_service.h"
#include "pages/my_printers/my_printers_screen.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/orders/order_card_list_dashboard.h"
#include "widgets/settings/settings_controlls_widget.h"
#include "widgets/settings/settings_delivery_widget.h"
#include "widgets/settings/settings_pix_widget.h"
#include "widgets/settings/settings_printer_widget.h"
#include "widgets/settings/settings_side_menu_widget.h"

namespace settings_test {
namespace {

using zunaro::AlertAnswer;
using zunaro::Configuration;
using zunaro::SettingsPageEnum;

// Signs in during SetUp(), so the tests start with open(). A server configuration changed inside a
// test is therefore newer than the session's and reaches the page through the reload that open()
// waits for.
class SettingsScreenTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    // Stops before the sign-in when the base could not build its world.
    if (HasFatalFailure()) return;
    signIn();
    ASSERT_TRUE(auth->isSignedIn());
  }
  // The stored user record's configuration.
  QJsonObject storedConfiguration() {
    // The store holds the user as JSON text. Without a record the result is an empty object, so
    // values read from it fall back to the caller's defaults.
    const std::optional<QString> user = store().getString(QStringLiteral("user"));
    if (!user) return {};
    return QJsonDocument::fromJson(user->toUtf8())
        .object()
        .value(QStringLiteral("company"))
        .toObject()
        .value(QStringLiteral("configuration"))
        .toObject();
  }
};

// One way of opening the screen, with the page and the menu text it must lead to. A null shot
// means that no picture is taken.
struct PageCase {
  const char* name;
  QVariant arguments;
  SettingsPageEnum page;
  const char* entry;
  const char* shot;
};

// Also covers the fallback: both a missing argument and the unknown name "kitchen" have to lead to
// the controls page.
TEST_F(SettingsScreenTest, TheArgumentChoosesThePageAndItsEntryIsHighlighted) {
  const PageCase cases[] = {
      {"no argument", QVariant(), SettingsPageEnum::controls, "Controles", "settings_controls.png"},
      {"delivery", QVariantMap{{"page", "delivery"}}, SettingsPageEnum::delivery, "Delivery",
       nullptr},
      {"printer", QVariantMap{{"page", "printer"}}, SettingsPageEnum::printer, "Impressão",
       "settings_printing.png"},
      {"an unknown name", QVariantMap{{"page", "kitchen"}}, SettingsPageEnum::controls, "Controles",
       nullptr},
  };
  const QColor primary = zunaro::KitTheme::current().primary;
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(open(c.arguments), nullptr);
    EXPECT_EQ(screen->page(), c.page);
    zunaro::SettingsSideMenuWidget* menu = screen->sideMenu();
    EXPECT_EQ(menu->width(), zunaro::SettingsSideMenuWidget::kWidth);
    for (SettingsPageEnum other : {SettingsPageEnum::controls, SettingsPageEnum::printer,
                                   SettingsPageEnum::pix, SettingsPageEnum::delivery}) {
      zunaro::SettingsSideMenuItem* item = menu->pageItem(other);
      EXPECT_EQ(item->isSelected(), other == c.page);
      // Looks at the drawn item as well as its isSelected() flag, so a highlight that is set but
      // not painted fails too.
      const QImage picture = item->grab().toImage();
      // The bar's rectangle is in widget coordinates while the picture is in device pixels: at a
      // ratio of 2 the point (2, 20) is pixel (4, 40).
      const QColor at = picture.pixelColor(item->barRect().center() * picture.devicePixelRatio());
      EXPECT_EQ(at == primary, other == c.page) << item->text().toStdString();
    }
    EXPECT_EQ(menu->pageItem(c.page)->text(), QString::fromUtf8(c.entry));
    if (c.page == SettingsPageEnum::controls) {
      EXPECT_TRUE(screen->controlsWidget()->isVisible());
    }
    if (c.page == SettingsPageEnum::printer) {
      EXPECT_TRUE(screen->printerWidget()->isVisible());
    }
    if (c.shot != nullptr) shot(QString::fromLatin1(c.shot));
    // Leaves the page so that the next case opens a new screen with its own argument.
    navigation().pop();
  }
}

// Both pages edit one shared copy. The test changes a switch on each of them, returns to the
// first, and then expects a single save to carry both changes to the server, the session and the
// stored user.
TEST_F(SettingsScreenTest, TheMenuSwitchesPagesAndOneSaveSendsTheEditsOfAll) {
  ASSERT_NE(open(), nullptr);
  tap(screen->controlsWidget()->switchFor(&Configuration::showClientInDashboardCard));
  QTest::mouseClick(screen->sideMenu()->pageItem(SettingsPageEnum::printer), Qt::LeftButton);
  EXPECT_EQ(screen->page(), SettingsPageEnum::printer);
  EXPECT_TRUE(screen->printerWidget()->isVisible());
  tap(screen->printerWidget()->switchFor(&Configuration::lockPrintedOrders));
  QTest::mouseClick(screen->sideMenu()->pageItem(SettingsPageEnum::controls), Qt::LeftButton);
  // The first page must still show its unsaved value after the other page was shown in between.
  EXPECT_TRUE(screen->controlsWidget()
                  ->switchFor(&Configuration::showClientInDashboardCard)
                  ->options()
                  .value);
  save();
  // Both keys are read from the same last request, so a save that sent only the visible page's
  // values would fail.
  const QJsonObject sent = lastPut();
  EXPECT_TRUE(sent.value("show_client_in_dashboard_card").toBool());
  EXPECT_TRUE(sent.value("lock_printed_orders").toBool());
  // The session and the stored user hold the new settings, and the order
  // board reads them without a new sign-in.
  EXPECT_TRUE(auth->user().company.configuration.lockPrintedOrders);
  EXPECT_TRUE(storedConfiguration().value("show_client_in_dashboard_card").toBool());
  // Built from the session alone, which shows that the save updated the session and not just the
  // stored record.
  EXPECT_TRUE(zunaro::OrderCardEnvironment::fromSession(auth).showClientInDashboardCard);
  EXPECT_TRUE(serverConfiguration().value("lock_printed_orders").toBool());
  ASSERT_FALSE(feedback->toasts.empty());
  EXPECT_EQ(feedback->toasts.back().message, QStringLiteral("Configurações salvas com sucesso!"));
  EXPECT_EQ(feedback->toasts.back().options.duration, std::chrono::seconds(9));
  // Once saved, the copy no longer counts as edited, so leaving would not ask.
  EXPECT_FALSE(holder().isDirty());
}

// typed is the value in the edited copy, where nullopt stands for no message; sent is the JSON
// value expected in the request.
struct MessageCase {
  const char* name;
  std::optional<QString> typed;
  QJsonValue sent;
};

// Blanks around a message are removed, line breaks and tabs included, and a message with nothing
// left is sent as null and not as an empty text.
TEST_F(SettingsScreenTest, TheTwoDeliveryMessagesAreSentTrimmedAndBlanksAsNull) {
  const MessageCase cases[] = {
      {"only blanks", QStringLiteral("   "), QJsonValue::Null},
      {"a blank line pasted", QStringLiteral(" \n\t "), QJsonValue::Null},
      {"blanks around", QStringLiteral("  Informe o CEP \n"), QStringLiteral("Informe o CEP")},
      {"null", std::nullopt, QJsonValue::Null},
  };
  ASSERT_NE(open(), nullptr);
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written straight into the copy, which allows nullopt and pasted line breaks; notify() then
    // announces the change that no field has reported.
    holder().configuration().addressRegisterMessage = c.typed;
    holder().configuration().acceptOrderWithoutFreightMessage = c.typed;
    holder().notify();
    save();
    EXPECT_EQ(lastPut().value("address_register_message"), c.sent);
    EXPECT_EQ(lastPut().value("accept_order_without_freight_message"), c.sent);
    // The edited copy keeps what was sent.
    const std::optional<QString> kept =
        c.sent.isNull() ? std::nullopt : std::optional<QString>(c.sent.toString());
    // The copy has to match what was sent: "  Informe o CEP \n" becomes "Informe o CEP" here too,
    // and a blank text becomes nullopt.
    EXPECT_EQ(holder().configuration().addressRegisterMessage, kept);
    EXPECT_EQ(holder().configuration().acceptOrderWithoutFreightMessage, kept);
  }
}

// Showing the stock on the menu depends on using stock at all, so switching the second off has to
// switch the first off with it, but not the other way round.
TEST_F(SettingsScreenTest, StockOffSendsBothStockSwitchesOff) {
  QJsonObject configuration = serverConfiguration();
  configuration.insert("use_stock", true);
  configuration.insert("show_stock_on_menu", true);
  // Set after the sign-in, so only the reload in open() can bring the two switches to the page as
  // on.
  setServerConfiguration(configuration);
  ASSERT_NE(open(), nullptr);
  zunaro::SwitchApp* stock = screen->controlsWidget()->switchFor(&Configuration::useStock);
  EXPECT_TRUE(stock->options().value);
  tap(stock);
  save();
  // The default is true, so a key missing from the request fails the check instead of passing as
  // off.
  EXPECT_FALSE(lastPut().value("use_stock").toBool(true));
  EXPECT_FALSE(lastPut().value("show_stock_on_menu").toBool(true));
  // On again: the menu's stock stays off.
  tap(stock);
  EXPECT_TRUE(holder().configuration().useStock);
  EXPECT_FALSE(holder().configuration().showStockOnMenu);
}

// One way for a save to fail, and the alert it has to show.
struct FailureCase {
  const char* name;
  standin::StandinFault fault;
  // The alert's text; empty: any text but the generic one.
  QString alert;
};

// Makes one edit and lets three saves fail in turn. After each of them the edit must still be in
// the copy, the save button must work again, and the session must not have taken the value.
TEST_F(SettingsScreenTest, AFailedSaveShowsWhyAndKeepsEveryEdit) {
  const FailureCase cases[] = {
      {"refused with a message",
       standin::StandinFault::error(
           422, QJsonObject{{"code", 422}, {"message", "Plano não permite alterar"}}),
       QStringLiteral("Plano não permite alterar")},
      {"refused without a message", standin::StandinFault::error(500, QJsonObject{{"code", 500}}),
       QStringLiteral("Falha ao salvar")},
      {"a dropped reply", standin::StandinFault::drop(), QString()},
  };
  ASSERT_NE(open(), nullptr);
  tap(screen->controlsWidget()->switchFor(&Configuration::useKds));
  // The value after the tap; the later checks compare the copy with it and expect the session to
  // differ from it.
  const bool typed = holder().configuration().useKds;
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so that the wait and back() below concern this save's alert only.
    feedback->alerts.clear();
    server.setFault(QStringLiteral("PUT configurations/"), c.fault);
    save();
    // save() returns once saving has ended, and the alert may come after that, so it is awaited
    // separately.
    ASSERT_TRUE(waitUntil([this] { return !feedback->alerts.empty(); }));
    const QString shown = feedback->alerts.back().message;
    if (c.alert.isEmpty()) {
      // The text for a lost connection is left open; it only has to exist and to differ from the
      // generic one used for a refusal without a message.
      EXPECT_FALSE(shown.isEmpty());
      EXPECT_NE(shown, QStringLiteral("Falha ao salvar"));
    } else {
      EXPECT_EQ(shown, c.alert);
    }
    EXPECT_EQ(holder().configuration().useKds, typed);
    EXPECT_TRUE(holder().isDirty());
    // An active button lets the user try again without a new edit.
    EXPECT_TRUE(screen->saveButton()->isActive());
    EXPECT_NE(auth->user().company.configuration.useKds, typed);
  }
}

// A reload wins over what was typed, and saving is blocked while it runs, since a save at that
// point would send values that are about to be replaced.
TEST_F(SettingsScreenTest, AReloadReplacesTypedValuesAndSaveWaitsForIt) {
  ASSERT_NE(open(), nullptr);
  zunaro::InputApp* symbol = screen->controlsWidget()->currencySymbolField();
  const QString before = symbol->lineEdit()->text();
  retype(symbol, QStringLiteral("US$"));
  // Checked before the reload, so that the later comparison really shows a typed value being
  // replaced.
  EXPECT_EQ(holder().configuration().currencySymbol, QStringLiteral("US$"));
  // The held reply keeps the reload unfinished for as long as the test needs to look at the screen
  // in that state.
  server.setFault(QStringLiteral("GET auth/me"), standin::StandinFault::hang());
  // Started without waiting for it; drive() further down runs it to its end once the held read is
  // released.
  auto reload = holder().loadConfigurations();
  // While the user is read again: the skeleton, and no save.
  QCoreApplication::processEvents();
  EXPECT_TRUE(screen->skeleton()->isVisible());
  EXPECT_FALSE(screen->saveButton()->isActive());
  const int puts = server.requestCount(QStringLiteral("configurations/"));
  // A click on the inactive button must send nothing; the unchanged count after the reload
  // confirms it.
  QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
  server.clearFaults();
  server.releaseHung();
  drive(std::move(reload));
  EXPECT_EQ(server.requestCount(QStringLiteral("configurations/")), puts);
  // The 504 of the released read keeps the session's settings; the typed
  // symbol is gone either way.
  EXPECT_EQ(holder().configuration().currencySymbol,
            auth->user().company.configuration.currencySymbol);
  // The field has to show the old symbol again, not just the copy behind it.
  EXPECT_EQ(symbol->lineEdit()->text(), before);
  EXPECT_FALSE(holder().isDirty());
  // The screen has to become usable again even though the read itself failed.
  EXPECT_TRUE(screen->saveButton()->isActive());
  EXPECT_FALSE(screen->skeleton()->isVisible());
}

// Three ways out: without edits no question appears, with an edit a cancelled question keeps the
// page, and a confirmed one leaves and drops the edit.
TEST_F(SettingsScreenTest, LeavingWithUnsavedEditsAsksAndCleanLeavingDoesNot) {
  ASSERT_NE(open(), nullptr);
  zunaro::kit::closeRoute(screen);
  ASSERT_TRUE(waitUntil([this] { return navigation().currentPage() == nullptr; }));
  EXPECT_TRUE(feedback->alerts.empty());

  // The first page is gone by now, so the second part starts with a new screen and an unedited
  // copy.
  ASSERT_NE(open(), nullptr);
  const bool before = auth->user().company.configuration.lockPrintedOrders;
  QTest::mouseClick(screen->sideMenu()->pageItem(SettingsPageEnum::printer), Qt::LeftButton);
  tap(screen->printerWidget()->switchFor(&Configuration::lockPrintedOrders));
  // Kept to show after the cancelled question that the very same page is still open, not a new one
  // in its place.
  zunaro::RoutePage* page = navigation().currentPage();
  feedback->alertAnswers = {AlertAnswer::Cancelled};
  zunaro::kit::closeRoute(screen);
  ASSERT_TRUE(waitUntil([this] { return feedback->alerts.size() == 1; }));
  EXPECT_EQ(feedback->alerts[0].message,
            QStringLiteral("Deseja sair sem salvar as configurações?"));
  // Lets a departure that was started by mistake finish before the page is compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(navigation().currentPage(), page);

  feedback->alertAnswers = {AlertAnswer::Confirmed};
  zunaro::kit::closeRoute(screen);
  ASSERT_TRUE(waitUntil([this] { return navigation().currentPage() == nullptr; }));
  // The dropped edit must have reached neither the session nor the stored user record.
  EXPECT_EQ(auth->user().company.configuration.lockPrintedOrders, before);
  EXPECT_EQ(storedConfiguration().value("lock_printed_orders").toBool(false), before);
}

// Builds a provider that has the signed-in connection but no session. The server can take the
// configuration, yet there is no company in memory to update, so the user gets a warning instead
// of the success message.
TEST_F(SettingsScreenTest, WithoutASessionASavedConfigurationWarnsForNineSeconds) {
  zunaro::SettingsDeps deps;
  deps.api = &api();
  deps.feedback = feedback;
  // Made by hand and not through open(), so no screen and no first reload are involved.
  zunaro::SettingsScreenProvider lonely(deps);
  lonely.configuration().useKds = false;
  drive(lonely.save());
  ASSERT_FALSE(feedback->toasts.empty());
  EXPECT_EQ(feedback->toasts.back().message,
            QStringLiteral("Não foi possível atualizar as configurações"));
  EXPECT_EQ(feedback->toasts.back().options.type, zunaro::ToastOverlayTypeEnum::warn);
  EXPECT_EQ(feedback->toasts.back().options.duration, std::chrono::seconds(9));
  // Saving has to end on this path too, or a further save would stay blocked.
  EXPECT_FALSE(lonely.isSaving());
}

TEST_F(SettingsScreenTest, ALogFolderThatCannotOpenIsToldInAToast) {
  ASSERT_NE(open(), nullptr);
  QTest::mouseClick(screen->sideMenu()->logsItem(), Qt::LeftButton);
  // Checked right after the click, so the toast has to appear while the click is being handled.
  ASSERT_FALSE(feedback->toasts.empty());
  EXPECT_EQ(feedback->toasts.back().message,
            QStringLiteral("Não foi possível abrir a pasta dos registros de erro"));
  EXPECT_EQ(feedback->toasts.back().options.type, zunaro::ToastOverlayTypeEnum::error);
}

// Feeds the page a configuration with absent keys, a text where a switch belongs and printers that
// break the usual form; the page must open and fall back to defaults.
TEST_F(SettingsScreenTest, ARepliedConfigurationWithMissingOrWrongKeysReadsSafely) {
  QJsonObject configuration;
  configuration.insert("printers", QJsonArray{networkPrinter(3, "", "10.0.0.3"),
                                              networkPrinter(3, "Caixa", "10.0.0.4"),
                                              QJsonObject{{"id", 9}, {"printer_type", "usb"}}});
  // A text is not a boolean, so this reads as off, as the check on useStock below expects.
  configuration.insert("use_stock", "sim");
  configuration.insert("sequential_order_number", 123456);
  setServerConfiguration(configuration);
  ASSERT_NE(open(QVariantMap{{"page", "printer"}}), nullptr);
  // The key is absent from the configuration, and the default for this switch is on.
  EXPECT_TRUE(holder().configuration().requireCepOnAddress);
  EXPECT_FALSE(holder().configuration().useStock);
  // Duplicate ids, an empty name and an unknown type: all three listed.
  EXPECT_EQ(screen->printerWidget()->grid()->cards().size(), 3);
  // The number is turned into plain digits, without a separator between the thousands.
  EXPECT_EQ(zunaro::SettingsScreenProvider::sequentialText(123456), QStringLiteral("123456"));
}

using SettingsPrinterServiceTest = SettingsFixture;

// Calls the service directly, without a screen, and follows what the server answers and what
// remains in its configuration.
TEST_F(SettingsPrinterServiceTest, WaitersAreRefusedAndUnknownIdsAreNotFound) {
  struct DeleteCase {
    const char* name;
    const char* email;
    const char* password;
    qint64 id;
    int status;
  };
  // The order matters: the refused waiter leaves printer 1 in place, so the owner can still delete
  // it in the last case.
  const DeleteCase cases[] = {
      {"a waiter", "garcom@zunaro.test", "Garcom123", 1, 403},
      {"an unknown id", "dono@zunaro.test", "Dono123", 999, 404},
      {"the owner", "dono@zunaro.test", "Dono123", 1, 200},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case signs in again, so the request is sent with the rights of that case's user.
    signIn(c.email, c.password);
    ASSERT_TRUE(auth->isSignedIn());
    const zunaro::ApiReply<zunaro::Json> reply =
        drive(zunaro::ConfigurationService::deletePrinter(api(), c.id));
    EXPECT_EQ(reply.ok(), c.status == 200);
    if (!reply.ok()) {
      EXPECT_EQ(reply.error().httpStatus, c.status);
    }
    // Checked for refused requests too: the refusal has to come from the server and not from a
    // check made before sending.
    EXPECT_EQ(server.lastRequest().method, QByteArray("DELETE"));
    EXPECT_EQ(server.lastRequest().path,
              QStringLiteral("configurations/printers/") + QString::number(c.id));
    bool present = false;
    for (const QJsonValue& printer : serverConfiguration().value("printers").toArray()) {
      present = present || printer.toObject().value("id").toInteger() == c.id;
    }
    // Only the refusal leaves the id in the list: 999 was not there to begin with, and the owner's
    // deletion took 1 away.
    EXPECT_EQ(present, c.status == 403);
  }
}

// Each page scrolls exactly to the end of its cards (with the page's bottom
// margin) and no further, and the toolbar's save keeps clear of the window's
// edge, in a small and a common window.
TEST_F(SettingsScreenTest, EachPageScrollsToItsLastCardAndSaveKeepsClearOfTheEdge) {
  ASSERT_NE(open(), nullptr);
  const QSize sizes[] = {{800, 600}, {1366, 768}};
  const SettingsPageEnum pages[] = {SettingsPageEnum::controls, SettingsPageEnum::printer,
                                    SettingsPageEnum::pix, SettingsPageEnum::delivery};
  for (const QSize size : sizes) {
    window.resize(size);
    // A resize may take effect only after further events, and measuring earlier would use the old
    // size.
    ASSERT_TRUE(waitUntil([&] { return window.size() == size; }));
    for (const SettingsPageEnum page : pages) {
      SCOPED_TRACE(testing::Message()
                   << size.width() << "x" << size.height() << " page " << int(page));
      QTest::mouseClick(screen->sideMenu()->pageItem(page), Qt::LeftButton);
      ASSERT_EQ(screen->page(), page);
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      QScrollArea* scroll = screen->scrollArea();
      QScrollBar* bar = scroll->verticalScrollBar();
      // The lowest visible child of the shown page: its last card.
      QWidget* shown = nullptr;
      for (QWidget* candidate : {static_cast<QWidget*>(screen->controlsWidget()),
                                 static_cast<QWidget*>(screen->printerWidget()),
                                 static_cast<QWidget*>(screen->pixWidget()),
                                 static_cast<QWidget*>(screen->deliveryWidget())}) {
        // Only the chosen page is visible, so this finds it whichever of the four it is.
        if (candidate->isVisible()) shown = candidate;
      }
      ASSERT_NE(shown, nullptr);
      int contentEnd = 0;
      int viewport = 0;
      // Scrolled to the end, once the layout has settled at this size.
      auto measure = [&] {
        // Scrolls to the end on each call, because the maximum changes while the layout is still
        // settling.
        bar->setValue(bar->maximum());
        contentEnd = 0;
        for (QWidget* child : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (!child->isVisible()) continue;
          // The child's lower edge in viewport coordinates: in a viewport 500 high, a last card
          // ending at 476 leaves 24 pixels, within the allowed 0 to 40.
          contentEnd =
              qMax(contentEnd, child->mapTo(scroll->viewport(), QPoint(0, child->height())).y());
        }
        viewport = scroll->viewport()->height();
        // With nothing to scroll, the content only has to fit; the room below it may be of any
        // size.
        if (bar->maximum() == 0) return contentEnd <= viewport;
        return viewport - contentEnd >= 0 && viewport - contentEnd <= 40;
      };
      // The result is not checked here: after at most a second the expectations below report what
      // is wrong, with the numbers.
      waitUntil(measure, 1000);
      // Measured once more, so that the values compared below belong to the layout as it is now.
      measure();
      if (bar->maximum() > 0) {
        // Scrolled to the end, the last card sits the bottom margin above it.
        EXPECT_GE(viewport - contentEnd, 0) << "the last card is cut";
        EXPECT_LE(viewport - contentEnd, 40) << "empty room scrolled past the content";
      } else {
        EXPECT_LE(contentEnd, viewport);
      }
      // Mapped to the window, because the button's own position is relative to its parent.
      const QRect saveArea(screen->saveButton()->mapTo(&window, QPoint()),
                           screen->saveButton()->size());
      // QRect::right() is left + width - 1, hence the extra 1: a button at 700 with width 90 has
      // right() 789, and in a window 800 wide the gap is 800 - 789 - 1 = 10.
      EXPECT_GE(window.width() - saveArea.right() - 1, 8) << "save touches the right edge";
      EXPECT_GE(saveArea.top(), 4) << "save touches the top edge";
      shot(QStringLiteral("settings_%1x%2_page%3.png")
               .arg(size.width())
               .arg(size.height())
               .arg(int(page)));
    }
  }
}

}  // namespace
}  // namespace settings_test
