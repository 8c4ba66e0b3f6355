// A client's new address through the client list's route, as a user adds
// it: the row's addresses action, "adicionar", the fields typed key by key,
// "salvar". The CEP shows masked while typed and the stand-in stores it as
// typed, with or without the dash; the look-up asks for its digits.
#include <gtest/gtest.h>

#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include "provider/client_add_address_widget_provider.h"
#include "provider/client_list_widget_provider.h"
#include "routes/navigation_service.h"
#include "routes/route_page.h"
#include "standin_addresses.h"
#include "support/standin_scope_fixture.h"
#include "widgets/clients/client_add_address_widget.h"
#include "widgets/clients/client_addresses_list_widget.h"
#include "widgets/clients/client_list_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_flat_button.h"

namespace clients_test {
namespace {

using testing_support::waitUntil;
using CepField = zunaro::ClientAddAddressWidgetProvider::Field;

// The same uuid as kAddressBruno in client_address_test.cpp, where this client's address list
// opens empty.
const QString kCepRouteBruno = QStringLiteral("5e2d9c14-8f3b-4b0a-b7d2-6c4e1a9f0b02");

class ClientCepRouteTest : public testing_support::StandinWindowFixture {
 protected:
  ClientCepRouteTest() : StandinWindowFixture({1100, 800}) {}

  void SetUp() override {
    // A fatal assertion in the base SetUp ends only that function. The wrapper makes this one
    // return as well, instead of signing in on a half-built fixture.
    ASSERT_NO_FATAL_FAILURE(StandinWindowFixture::SetUp());
    // lookUps() reads this server's log, so the look-up has to be sent here before a form is
    // opened.
    env.set("ZUNARO_VIACEP_ORIGIN", server.origin().toUtf8());
    signIn();
    ASSERT_TRUE(auth->isSignedIn());
    // The sign-in's start-up puts the dashboard first: the list goes over it.
    ASSERT_TRUE(waitUntil(
        [this] {
          zunaro::RoutePage* page = navigation().currentPage();
          return page && page->name() == QStringLiteral("/dashboard");
        },
        8000));
  }

  // The wait's own result is not used: the pointer keeps what the last poll saw, null if the list
  // screen did not come up, and the caller asserts on that.
  zunaro::ClientListWidget* openList() {
    navigation().navigateTo(QStringLiteral("/clients/list"));
    zunaro::ClientListWidget* list = nullptr;
    waitUntil([&] {
      zunaro::RoutePage* page = navigation().currentPage();
      // Until the navigation is done the current page may still be another screen; the cast then
      // gives null and the poll goes on.
      auto* screen = page ? qobject_cast<zunaro::ClientListScreen*>(page->screen()) : nullptr;
      list = screen ? screen->list() : nullptr;
      return list && !list->rows().isEmpty() && !list->provider().isLoading();
    });
    return list;
  }

  // The first visible T among the window's descendants. Hidden ones are skipped, so null also
  // serves as the sign that a sheet or form has gone, and the test waits on it both ways.
  template <class T>
  T* shownIn() {
    for (T* found : window.findChildren<T*>()) {
      if (found->isVisible()) return found;
    }
    return nullptr;
  }

  // The add form opened from the client's row, as the list offers it.
  zunaro::ClientAddAddressWidget* openAddForm(zunaro::ClientListWidget* list, const QString& uuid) {
    zunaro::ClientCardList* row = nullptr;
    for (zunaro::ClientCardList* each : list->rows()) {
      if (each->client().uuid == uuid) row = each;
    }
    // An empty rectangle means the row offers no such action, so there is no point to click; the
    // caller gets null.
    if (row == nullptr || row->actionRect(QStringLiteral("addresses")).isEmpty()) return nullptr;
    QTest::mouseClick(row, Qt::LeftButton, {},
                      row->actionRect(QStringLiteral("addresses")).center());
    zunaro::ClientAddressesListWidget* addresses = nullptr;
    waitUntil([&] {
      addresses = shownIn<zunaro::ClientAddressesListWidget>();
      return addresses && !addresses->provider().isLoading();
    });
    if (addresses == nullptr) return nullptr;
    QTest::mouseClick(addresses->addButton(), Qt::LeftButton);
    waitUntil([this] { return shownIn<zunaro::ClientAddAddressWidget>() != nullptr; });
    return shownIn<zunaro::ClientAddAddressWidget>();
  }

  // Real key events, unlike setText, pass through the mask one character at a time as a user's
  // typing does. The mouse reason keeps the focus change from selecting the text, as arriving by
  // Tab would.
  static void typeKeys(zunaro::ClientAddAddressWidget* form, CepField field, const char* text) {
    QLineEdit* line = form->field(field)->lineEdit();
    line->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(line, QString::fromUtf8(text));
  }

  // The client's stored address of that description, as the stand-in
  // holds it.
  QJsonObject storedAddress(const QString& uuid, const QString& description) {
    // Returns the first match, or an empty object if there is none. The client keeps its addresses
    // from case to case, which is why the cases use different descriptions.
    const QJsonArray all = server.findChild<standin::StandinAddresses*>()->addresses(uuid);
    for (const QJsonValue& each : all) {
      if (each.toObject().value("description").toString() == description) return each.toObject();
    }
    return {};
  }

  QStringList lookUps() {
    QStringList paths;
    for (const standin::StandinRequest& request : server.requests()) {
      if (request.fullPath.startsWith(QStringLiteral("/ws/"))) paths.append(request.fullPath);
    }
    return paths;
  }
};

// "01001000" and "01001-000" both show as 01001-000 and both ask for /ws/01001000/json, yet the
// first is stored without the dash and the second with it. One list serves all the cases, so each
// must leave it as it found it.
TEST_F(ClientCepRouteTest, TheNewAddressKeepsTheCepAsTyped) {
  struct Case {
    const char* description;
    const char* cep;  // typed key by key
    const char* shown;
    const char* lookedUp;  // the look-up's path
    const char* stored;
  } cases[] = {
      {"Sem traco", "01001000", "01001-000", "/ws/01001000/json", "01001000"},
      {"Com traco", "01001-000", "01001-000", "/ws/01001000/json", "01001-000"},
      {"Outro sem traco", "20040020", "20040-020", "/ws/20040020/json", "20040020"},
  };
  zunaro::ClientListWidget* list = openList();
  ASSERT_NE(list, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // Drops the previous case's look-up, so that the count of one below is this case's own.
    server.clearRequests();
    zunaro::ClientAddAddressWidget* form = openAddForm(list, kCepRouteBruno);
    ASSERT_NE(form, nullptr);
    typeKeys(form, CepField::description, c.description);
    typeKeys(form, CepField::cep, c.cep);
    EXPECT_EQ(form->field(CepField::cep)->lineEdit()->text(), QString::fromLatin1(c.shown));
    // The locked city shows that the answer has reached the form. Saving before that would find
    // the address fields still empty.
    ASSERT_TRUE(waitUntil([&] {
      return lookUps().size() == 1 && !form->provider().isLoading() &&
             form->provider().locked(CepField::city);
    }));
    EXPECT_EQ(lookUps(), QStringList{QString::fromLatin1(c.lookedUp)});
    // The look-up leaves the number to the user, and a save without it is refused.
    typeKeys(form, CepField::number, "250");
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return shownIn<zunaro::ClientAddAddressWidget>() == nullptr; }));
    const QJsonObject stored = storedAddress(kCepRouteBruno, QString::fromLatin1(c.description));
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.value("cep").toString().toUtf8(), QByteArray(c.stored));
    EXPECT_EQ(stored.value("number").toString(), QStringLiteral("250"));
    // The list's sheet goes with its close button.
    auto* addresses = shownIn<zunaro::ClientAddressesListWidget>();
    ASSERT_NE(addresses, nullptr);
    QTest::mouseClick(addresses->closeButton(), Qt::LeftButton);
    // The next case looks for a visible sheet right after its click; one still closing could be
    // taken for the new one.
    ASSERT_TRUE(
        waitUntil([this] { return shownIn<zunaro::ClientAddressesListWidget>() == nullptr; }));
  }
}

}  // namespace
}  // namespace clients_test
