// The order menu: its entries by the user's rights and the order's state,
// the text share and the rows' disabled look.
#include <gtest/gtest.h>

#include <QSet>
#include <QTest>

#include <optional>

#include "interface/platform_plugins.h"
#include "models/order.h"
#include "support/fake_feedback.h"
#include "translations/translations.h"
#include "utils/json.h"
#include "widgets/order_view/card_item_menu.h"
#include "widgets/order_view/menu_order_screen_widget.h"
#include "provider/menu_order_screen_widget_provider.h"

namespace order_view_menu_test {
namespace {

using zunaro::CardItemMenu;
using zunaro::MenuOrderScreenWidget;
using zunaro::MenuOrderScreenWidgetProvider;
using zunaro::MenuOrderSession;
using zunaro::Order;

// The keys pass through QLatin1String, so they have to stay plain ASCII or Latin-1.
QString tr(const char* key) {
  return zunaro::Translations::tr(QLatin1String(key));
}

// Text that does not parse becomes an order made from an empty Json value instead of a crash, so a
// typo in a test's JSON shows up as missing entries or texts.
Order orderFrom(const char* json) {
  const std::optional<zunaro::Json> parsed = zunaro::parseJson(std::string_view(json));
  return Order::fromMap(parsed ? *parsed : zunaro::Json());
}

// Stands in for the platform's share sheet: it keeps every text it is handed and answers with
// whatever outcome holds at that moment, so a test can change the answer between two calls.
class FakeShare : public zunaro::SharePlugin {
 public:
  zunaro::ShareOutcome shareText(const QString& text) override {
    shared.append(text);
    return outcome;
  }
  QStringList shared;
  zunaro::ShareOutcome outcome{zunaro::ShareOutcome::Copied};
};

// Builds the session a menu provider works from, with rights given as a plain set of aliases. The
// share and feedback pointers are stored as passed and not owned, so a test declares those objects
// before its provider; null means the device has none.
MenuOrderSession sessionWith(QSet<QString> aliases, zunaro::SharePlugin* share = nullptr,
                             zunaro::Feedback* feedback = nullptr) {
  MenuOrderSession session;
  // The set is captured by value because the parameter is gone once the session has been returned.
  session.hasPermission = [aliases](const QString& alias) { return aliases.contains(alias); };
  zunaro::Company company;
  // Mixed case on purpose: the receipt's first line is expected in capitals.
  company.name = QStringLiteral("Cantina Zunaro");
  session.printContext.company = company;
  session.share = share;
  session.feedback = feedback;
  return session;
}

// "title" or "title (disabled)" per listed entry.
QStringList listed(const MenuOrderScreenWidgetProvider& provider) {
  // The entries keep their order in the list, so comparing it checks the menu's sequence as well
  // as its content.
  QStringList out;
  for (const auto& entry : provider.entries()) {
    out << entry.titleKey + (entry.disabled ? QStringLiteral(" (disabled)") : QString());
  }
  return out;
}

const char* kOpen =
    R"({"id":"a","name":"Mesa 4","items":[{"id":1,"name":"Pizza","value":30,"amount":2}]})";
// No lines means there is nothing to transfer, which greys the transfer entry without hiding it.
const char* kOpenEmpty = R"({"id":"a","name":"Mesa 4","items":[]})";
const char* kClosed =
    R"({"id":"a","name":"Mesa 4","close_date":"2026-12-15T10:00:00.000000Z","items":[{"id":1,"value":3,"amount":1}]})";
// It has a close date as well as a deletion date, so it tells a deleted order from one that is
// merely closed: only the latter can be reopened.
const char* kClosedDeleted =
    R"({"id":"a","name":"Mesa 4","close_date":"2026-12-15T10:00:00.000000Z","deleted_at":"2026-12-15T11:00:00.000000Z"})";

// A missing right hides an entry, while the order's state either greys or hides it. On a closed
// order the change value stays listed but disabled and the transfer goes away; reopening appears
// only there, and not once the order is deleted. Sharing as text and saving the PDF need no right
// and are present in every row.
TEST(OrderMenuEntries, FollowTheRightsAndTheOrdersState) {
  const QSet<QString> all = {QStringLiteral("set_change_value"),
                             QStringLiteral("transfer_order_items"),
                             QStringLiteral("reopen_closed_order")};
  struct Row {
    const char* name;
    const char* order;
    QSet<QString> aliases;
    QStringList expected;
  };
  const Row rows[] = {
      {"a waiter on an open order",
       kOpen,
       {},
       {QStringLiteral("compartilhar_como_texto"), QStringLiteral("salvar_pdf")}},
      {"a manager on an open order",
       kOpen,
       all,
       {QStringLiteral("valor_do_troco"), QStringLiteral("transferir_itens"),
        QStringLiteral("compartilhar_como_texto"), QStringLiteral("salvar_pdf")}},
      {"an open order without lines",
       kOpenEmpty,
       {QStringLiteral("transfer_order_items")},
       {QStringLiteral("transferir_itens (disabled)"), QStringLiteral("compartilhar_como_texto"),
        QStringLiteral("salvar_pdf")}},
      {"a closed order",
       kClosed,
       all,
       {QStringLiteral("valor_do_troco (disabled)"), QStringLiteral("reabrir_pedido"),
        QStringLiteral("compartilhar_como_texto"), QStringLiteral("salvar_pdf")}},
      {"a closed order without the reopen right",
       kClosed,
       {QStringLiteral("set_change_value")},
       {QStringLiteral("valor_do_troco (disabled)"), QStringLiteral("compartilhar_como_texto"),
        QStringLiteral("salvar_pdf")}},
      {"a deleted order with a close date",
       kClosedDeleted,
       all,
       {QStringLiteral("valor_do_troco (disabled)"), QStringLiteral("compartilhar_como_texto"),
        QStringLiteral("salvar_pdf")}},
  };
  for (const Row& row : rows) {
    // Adds the row's name to a failure message, which would otherwise show just the two lists.
    SCOPED_TRACE(row.name);
    MenuOrderScreenWidgetProvider provider(orderFrom(row.order), sessionWith(row.aliases));
    EXPECT_EQ(listed(provider), row.expected);
  }
}

TEST(OrderMenuShare, HandsThePlainReceiptToTheShareSheetAndSaysItWasCopied) {
  FakeShare share;
  testing_support::FakeFeedback feedback;
  MenuOrderScreenWidgetProvider provider(orderFrom(kOpen), sessionWith({}, &share, &feedback));
  provider.shareText();
  ASSERT_EQ(share.shared.size(), 1);
  // The line breaks in the searched texts are part of the check: the company opens the receipt,
  // and the order's name and the item each start a line of their own.
  EXPECT_TRUE(share.shared[0].startsWith(QStringLiteral("CANTINA ZUNARO\n")));
  EXPECT_TRUE(share.shared[0].contains(u'\n' + tr("pedido") + QStringLiteral(": Mesa 4\n")));
  EXPECT_TRUE(share.shared[0].contains(QStringLiteral("\nPIZZA  2x  ")));
  // The fake answers Copied, and nothing on screen would tell the user so; the toast is what says
  // where the text went.
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts[0].message, tr("texto_copiado_area_transferencia"));
  EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::ok);

  // A share sheet that showed needs no toast; none at all is an error.
  share.outcome = zunaro::ShareOutcome::Shown;
  provider.shareText();
  // The count stays at the one toast from the first share.
  EXPECT_EQ(feedback.toasts.size(), 1u);
  // The null share plugin stands for a platform without a share sheet: the provider has to report
  // an error toast and not call through the pointer.
  MenuOrderScreenWidgetProvider without(orderFrom(kOpen), sessionWith({}, nullptr, &feedback));
  without.shareText();
  ASSERT_EQ(feedback.toasts.size(), 2u);
  EXPECT_EQ(feedback.toasts[1].options.type, zunaro::ToastOverlayTypeEnum::error);
}

// The escapes sit in a raw string, so JSON turns them into real line breaks. Each break character
// becomes one space: the order's \n gives "Mesa 4", while the item's \r\n gives two spaces, as in
// "PIZ  ZA". An unreplaced break would split a receipt line in two.
TEST(OrderMenuShare, NamesWithLineBreaksStayOnOneLine) {
  FakeShare share;
  MenuOrderScreenWidgetProvider provider(
      orderFrom(
          R"({"id":"a","name":"Mesa\n4","items":[{"id":1,"name":"Piz\r\nza","value":1,"amount":1}]})"),
      sessionWith({}, &share));
  // This session has no feedback, and the fake still answers Copied, so sharing must also work
  // when there is nowhere to show the toast.
  provider.shareText();
  ASSERT_EQ(share.shared.size(), 1);
  EXPECT_TRUE(share.shared[0].contains(u'\n' + tr("pedido") + QStringLiteral(": Mesa 4\n")));
  EXPECT_TRUE(share.shared[0].contains(QStringLiteral("\nPIZ  ZA  1x  ")));
}

TEST(OrderMenuView, TheRowsCallTheirActionsAndADisabledRowIgnoresTaps) {
  FakeShare share;
  QStringList called;
  // There is no callback for sharing as text: that row goes to the provider, and from there to the
  // session's share plugin.
  MenuOrderScreenWidget::Callbacks callbacks;
  callbacks.onCashChange = [&] { called << QStringLiteral("cashChange"); };
  callbacks.onTransfer = [&] { called << QStringLiteral("transfer"); };
  callbacks.onReopen = [&] { called << QStringLiteral("reopen"); };
  callbacks.onSavePdf = [&] { called << QStringLiteral("savePdf"); };
  // An empty open order with both rights gives the mix this test needs: an enabled change value, a
  // locked transfer and no reopen entry.
  auto* provider = new MenuOrderScreenWidgetProvider(
      orderFrom(kOpenEmpty),
      sessionWith({QStringLiteral("set_change_value"), QStringLiteral("transfer_order_items")},
                  &share));
  MenuOrderScreenWidget view(provider, callbacks);
  view.resize(500, 400);
  view.show();
  CardItemMenu* transfer = view.entry(QStringLiteral("transferir_itens"));
  ASSERT_NE(transfer, nullptr);
  EXPECT_EQ(transfer->trailingSymbol(), QStringLiteral("lock"));
  QTest::mouseClick(transfer, Qt::LeftButton);
  // The transfer callback is set, so an empty list means the disabled row swallowed the click and
  // not that nobody was listening.
  EXPECT_TRUE(called.isEmpty());

  QTest::mouseClick(view.entry(QStringLiteral("valor_do_troco")), Qt::LeftButton);
  QTest::mouseClick(view.entry(QStringLiteral("salvar_pdf")), Qt::LeftButton);
  QTest::mouseClick(view.entry(QStringLiteral("compartilhar_como_texto")), Qt::LeftButton);
  // The whole list is compared, so a row that fired twice, or the wrong callback, would fail here.
  EXPECT_EQ(called, (QStringList{QStringLiteral("cashChange"), QStringLiteral("savePdf")}));
  EXPECT_EQ(share.shared.size(), 1);
  EXPECT_EQ(view.entry(QStringLiteral("valor_do_troco"))->trailingSymbol(),
            QStringLiteral("arrow"));
  // Asking for an entry that is not listed gives null, so a test must check the pointer before
  // clicking a row that may be absent.
  EXPECT_EQ(view.entry(QStringLiteral("reabrir_pedido")), nullptr);
  // A picture is written only when the variable names a folder; an ordinary run leaves no file
  // behind, and the result of saving does not affect the test.
  const QByteArray dir = qgetenv("ZUNARO_RENDER_DIR");
  if (!dir.isEmpty()) view.grab().save(QString::fromUtf8(dir) + QStringLiteral("/menu.png"));
}

}  // namespace
}  // namespace order_view_menu_test
