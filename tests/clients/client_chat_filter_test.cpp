// The chat links and dialog (masked phones, empty codes, encoded texts, a
// launcher that cannot open the short link) and the client filter.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "client_fixture.h"
#include "provider/client_filter_widget_provider.h"
#include "support/fake_plugins.h"
#include "utils/chat_links.h"
#include "widgets/clients/client_filter_widget.h"
#include "widgets/clients/client_modal_send_message.h"
#include "widgets/clients/client_list_widget.h"

namespace clients_test {
namespace {

using testing_support::waitUntil;
using zunaro::ChatLinks;
using zunaro::Client;
using zunaro::ClientModalSendMessage;

// One row of the link table: the two inputs as typed, an optional message text, and both expected
// links in encoded form. A text of std::nullopt means the link carries no text parameter at all.
// The code and phone are read as Latin-1, so only the text may hold other characters.
struct LinkCase {
  const char* name;
  const char* countryCode;
  const char* phone;
  std::optional<QString> text;
  const char* shortLink;
  const char* apiLink;
};

TEST(ChatLinksTest, PathsAreTheDigitsAndTextsAreEncodedAsURIComponents) {
  testing_support::ScopedEnv env;
  // The short origin ends with a slash and the API origin does not. The expected links have a
  // single slash after the host in both cases, so the builder has to accept either form.
  env.set("ZUNARO_CHAT_SHORT_ORIGIN", QByteArray("https://chat.example/"));
  env.set("ZUNARO_CHAT_API_ORIGIN", QByteArray("https://api.chat.example"));
  const LinkCase cases[] = {
      {"bare digits", "+55", "11987654321", std::nullopt, "https://chat.example/5511987654321",
       "https://api.chat.example/send?phone=5511987654321"},
      {"a masked phone", "+55", "(11) 98765-4321", std::nullopt,
       "https://chat.example/5511987654321", "https://api.chat.example/send?phone=5511987654321"},
      {"an empty code", "", "11987654321", std::nullopt, "https://chat.example/11987654321",
       "https://api.chat.example/send?phone=11987654321"},
      {"no phone", "+54", "", std::nullopt, "https://chat.example/54",
       "https://api.chat.example/send?phone=54"},
      {"a receipt text", "+55", "11987654321",
       QStringLiteral("PEDIDO #12\nPão & café? 2x R$ 5,00 (ok!) ~*'"),
       "https://chat.example/5511987654321?text=PEDIDO%20%2312%0AP%C3%A3o%20%26%20caf%C3%A9%3F%"
       "202x%20R%24%205%2C00%20(ok!)%20~*'",
       "https://api.chat.example/send?phone=5511987654321&text=PEDIDO%20%2312%0AP%C3%A3o%20%26%"
       "20caf%C3%A9%3F%202x%20R%24%205%2C00%20(ok!)%20~*'"},
  };
  // The encoded bytes are compared because the escaping itself is under test. In the receipt text
  // '#' must become %23 and '&' must become %26, or the rest of the message would be read as a
  // fragment or as another parameter. The line break becomes %0A, while ( ) ! ~ * ' stay as they
  // are.
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChatLinks::shortLink(QString::fromLatin1(c.countryCode), QString::fromLatin1(c.phone),
                                   c.text)
                  .toEncoded(),
              QByteArray(c.shortLink));
    EXPECT_EQ(
        ChatLinks::apiLink(QString::fromLatin1(c.countryCode), QString::fromLatin1(c.phone), c.text)
            .toEncoded(),
        QByteArray(c.apiLink));
  }
}

class ChatDialogTest : public ClientFixture {
 protected:
  // Passing std::nullopt gives an order without a client, the case in which the buttons have no
  // number to write to.
  zunaro::Order orderWith(std::optional<Client> client) {
    zunaro::Order order;
    order.client = std::move(client);
    return order;
  }
  // Opens the dialog as a child of the window, with a callback that supplies a fixed message text.
  // The check here is an EXPECT because ASSERT macros only work in functions returning void, so a
  // dialog that never appears still returns its pointer.
  ClientModalSendMessage* open(const zunaro::Order& order) {
    auto* dialog = new ClientModalSendMessage(
        order, &launcher, &feedback, [] { return QStringLiteral("Pão & café"); }, &window);
    dialog->open();
    EXPECT_TRUE(waitUntil([dialog] { return dialog->isVisible(); }));
    return dialog;
  }
  // The base SetUp runs first, then the origins are set before a test opens a dialog, so links are
  // built from these hosts.
  void SetUp() override {
    ClientFixture::SetUp();
    env.set("ZUNARO_CHAT_SHORT_ORIGIN", QByteArray("https://chat.example"));
    env.set("ZUNARO_CHAT_API_ORIGIN", QByteArray("https://api.chat.example"));
    window.resize(900, 700);
    window.show();
  }
  QWidget window;
  testing_support::FakeUrlLauncher launcher;
};

TEST_F(ChatDialogTest, EachButtonClosesFirstAndFallsBackToTheSendAddress) {
  Client client;
  client.countryCode = QStringLiteral("+55");
  client.phone = QStringLiteral("(11) 98765-4321");
  // QPointer turns null if the dialog is deleted on closing. The waits below therefore accept
  // either a deleted or a hidden dialog without touching a dangling pointer.
  QPointer<ClientModalSendMessage> dialog = open(orderWith(client));
  QTest::mouseClick(dialog->chatButton(), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
  // The chat button sends the bare number: the link has no text parameter although the dialog was
  // given a text callback.
  ASSERT_EQ(launcher.launched.size(), 1);
  EXPECT_EQ(launcher.launched[0].toEncoded(), QByteArray("https://chat.example/5511987654321"));

  // A launcher that cannot open the short link gets the send address with
  // the same digits and text.
  launcher.answerCan = false;
  dialog = open(orderWith(client));
  QTest::mouseClick(dialog->detailsButton(), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
  // One question per press: the first press asked about its short link too, so index 1 is the
  // short link of this press. The refused link is asked about but not launched, which makes
  // launched[1] the send address.
  ASSERT_EQ(launcher.asked.size(), 2);
  EXPECT_EQ(launcher.asked[1].toEncoded(),
            QByteArray("https://chat.example/5511987654321?text=P%C3%A3o%20%26%20caf%C3%A9"));
  ASSERT_EQ(launcher.launched.size(), 2);
  EXPECT_EQ(
      launcher.launched[1].toEncoded(),
      QByteArray("https://api.chat.example/send?phone=5511987654321&text=P%C3%A3o%20%26%20caf%"
                 "C3%A9"));
  EXPECT_TRUE(feedback.toasts.empty());

  // Nothing takes the link: the user is told.
  launcher.launches = false;
  // The launcher still refuses the short link from the step above, so what fails here is launching
  // the send address.
  dialog = open(orderWith(client));
  QTest::mouseClick(dialog->chatButton(), Qt::LeftButton);
  // The count is read without waiting, so the toast has to be raised within the click itself.
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts[0].message, QStringLiteral("erro_iniciar_whatsapp"));
  EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::error);

  // Without a client both buttons only close.
  launcher.launched.clear();
  dialog = open(orderWith(std::nullopt));
  QTest::mouseClick(dialog->detailsButton(), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
  EXPECT_TRUE(launcher.launched.isEmpty());
}

// Finds the list now on screen. A closed dialog can stay among the window's children for a while,
// so hidden lists are skipped. Returns null while none is visible, which lets callers poll it.
zunaro::ClientListWidget* visibleList(QWidget& window) {
  for (auto* list : window.findChildren<zunaro::ClientListWidget*>()) {
    if (list->isVisible()) return list;
  }
  return nullptr;
}

class ClientFilterTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    window.resize(1000, 800);
    window.show();
  }
  static Client named(const char* uuid, const char* name) {
    Client client;
    client.uuid = QString::fromLatin1(uuid);
    client.name = QString::fromUtf8(name);
    return client;
  }
  QWidget window;
};

TEST_F(ClientFilterTest, SelecionarReplacesTheChoiceAndCloseKeepsIt) {
  // Gets one entry per onSelect call, so its size counts the calls and each entry is the choice
  // reported by that call.
  std::vector<std::vector<Client>> told;
  zunaro::ClientFilterWidget::Options options;
  options.hint = QStringLiteral("toque_para_selecionar");
  options.initial = {named("a", "Ana Souza"), named("b", "Bruno Lima"), named("c", "Carla Mendes")};
  options.onSelect = [&](std::vector<Client> chosen) { told.push_back(std::move(chosen)); };
  options.deps = [this] { return deps(); };
  auto* filter = new zunaro::ClientFilterWidget(options, &window);
  filter->resize(400, 80);
  filter->show();
  EXPECT_EQ(filter->provider().description(),
            QStringLiteral("Ana Souza, Bruno Lima, Carla Mendes"));

  // Close keeps the choice and tells nobody.
  QPointer<zunaro::KitDialog> dialog = filter->openSelect();
  auto* list = dialog->findChild<zunaro::ClientListWidget*>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitUntil([list] { return list->rows().size() == 5; }));
  // A fresh list: nothing ticked, whatever was chosen before.
  for (const zunaro::ClientCardList* row : list->rows()) {
    ASSERT_TRUE(row->hasCheck());
    EXPECT_FALSE(row->isChecked());
  }
  QTest::mouseClick(list->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(filter->clients().size(), 3u);

  // "selecionar" with one ticked replaces the three.
  QTest::mouseClick(filter->searchButton(), Qt::LeftButton);
  // Each opening has its own list, so the pointer is assigned again inside the wait. The null
  // check comes first, as rows() may only be read once a visible list is found.
  ASSERT_TRUE(waitUntil([&] { return (list = visibleList(window)) && list->rows().size() == 5; }));
  // The click lands on the check box area, not the middle of the row. Row 4 is the last of the
  // five and belongs to Elisa Prado, who was not in the initial choice.
  QTest::mouseClick(list->rows().at(4), Qt::LeftButton, {},
                    list->rows().at(4)->checkRect().center());
  QTest::mouseClick(list->selectButton(), Qt::LeftButton);
  // A single call so far, which also confirms that closing the first dialog reported nothing.
  ASSERT_EQ(told.size(), 1u);
  ASSERT_EQ(told[0].size(), 1u);
  EXPECT_EQ(told[0][0].name, QStringLiteral("Elisa Prado"));
  EXPECT_EQ(filter->descriptionLabel()->text(), QStringLiteral("Elisa Prado"));

  // "selecionar" with nothing ticked empties it: the hint is back.

  QTest::mouseClick(filter->box(), Qt::LeftButton);
  // This time the dialog is opened from the box, not the search button; both must lead to a fresh
  // list of five.
  ASSERT_TRUE(waitUntil([&] { return (list = visibleList(window)) && list->rows().size() == 5; }));
  QTest::mouseClick(list->selectButton(), Qt::LeftButton);
  // An empty choice is still reported: the second call arrives with an empty vector, unlike Close,
  // which makes no call.
  ASSERT_EQ(told.size(), 2u);
  EXPECT_TRUE(told[1].empty());
  EXPECT_EQ(filter->descriptionLabel()->text(), QStringLiteral("toque_para_selecionar"));
}

}  // namespace
}  // namespace clients_test
