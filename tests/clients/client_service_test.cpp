// The client service against the stand-in: the bodies the list holder
// builds as the server receives them, the routes' search, refusals and
// rights, and the paths an empty uuid produces.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "client_fixture.h"
#include "provider/client_list_widget_provider.h"
#include "service/api/client_service.h"

namespace clients_test {
namespace {

using zunaro::ApiErrorKind;
using zunaro::ApiPage;
using zunaro::ApiReply;
using zunaro::Client;
using zunaro::ClientListWidgetProvider;
using zunaro::ClientService;

// Adds the client list's holder to ClientFixture, so a test can compare what the holder builds
// with what the server received. Requests run to their end through run(), and the checks then read
// the server's record of them.
class ClientServiceTest : public ClientFixture {
 protected:
  ClientListWidgetProvider* holder() {
    ClientListWidgetProvider::Options options;
    // The raw pointer is for the test to use; owned keeps the object alive, so a second call would
    // leave the first pointer dangling. The wait lets the holder's own first load finish before a
    // test starts counting requests. It is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    auto* made = new ClientListWidgetProvider(api.get(), &feedback, options);
    owned.reset(made);
    EXPECT_TRUE(testing_support::waitUntil([made] { return !made->isLoading(); }));
    return made;
  }
  std::unique_ptr<ClientListWidgetProvider> owned;
};

struct BodyCase {
  const char* name;
  QString nameField;
  QString phoneField;
  // Both bodies are compared byte for byte, so the order of the keys matters as well as their
  // values.
  const char* listBody;    // page 1, as the stand-in received it
  const char* exportBody;  // as the stand-in received it
};

TEST_F(ClientServiceTest, SearchFieldsReachTheServerAsTypedForTheListAndTrimmedForTheExport) {
  // A field holding blanks alone is left out of both bodies. With other text in it the two differ:
  // "  Ana " keeps its blanks in the list's body and becomes "Ana" in the export's.
  const BodyCase cases[] = {
      {"both empty", "", "", R"({"page":1,"per_page":45})", R"({"export":true})"},
      {"blanks only", "   ", " ", R"({"page":1,"per_page":45})", R"({"export":true})"},
      {"name with blanks around", "  Ana ", "", R"({"page":1,"per_page":45,"name":"  Ana "})",
       R"({"export":true,"name":"Ana"})"},
      {"both", "Bruno", " (21) 9123 ",
       R"({"page":1,"per_page":45,"name":"Bruno","phone":" (21) 9123 "})",
       R"({"export":true,"name":"Bruno","phone":"(21) 9123"})"},
  };
  ClientListWidgetProvider* list = holder();
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.name);
    list->setNameSearch(c.nameField);
    list->setPhoneSearch(c.phoneField);
    // Forgets the holder's first load and the previous case's requests, so that a count of 1 below
    // can only be this search.
    server.clearRequests();
    list->search();
    ASSERT_TRUE(
        testing_support::waitUntil([this] { return server.requestCount("clients/list") == 1; }));
    // The request is counted once the server has it, which can be before the holder has read the
    // reply; the next case must start from an idle holder.
    ASSERT_TRUE(testing_support::waitUntil([list] { return !list->isLoading(); }));
    EXPECT_EQ(server.lastRequest().body, QByteArray(c.listBody));
    server.clearRequests();
    const zunaro::ApiResult exported = run(ClientService::listDownload(*api, list->exportBody()));
    EXPECT_EQ(exported.httpStatus, 200);
    EXPECT_EQ(server.lastRequest().body, QByteArray(c.exportBody));
  }
}

TEST_F(ClientServiceTest, TheListFindsNamesWithoutCaseOrAccentsAndPhonesByTheirDigits) {
  struct Search {
    const char* name;
    QString nameField;
    QString phoneField;
    // Compared as a list, so the order of the rows counts too.
    QStringList expected;
  };
  // The phone "(11) 95555-0004" has to match as 11955550004. A phone of "--" has no digit to
  // compare and must find nobody, not everybody. In the last case the name and the phone have to
  // fit the same client, and none does.
  const Search searches[] = {
      {"accents and case ignored", QStringLiteral("CARLA MENDÉS"), {}, {"Carla Mendes"}},
      {"part of a name", QStringLiteral("li"), {}, {"Bruno Lima", "Elisa Prado"}},
      {"phone by digits", {}, QStringLiteral("(11) 95555-0004"), {"Diego Alves"}},
      {"phone without a digit", {}, QStringLiteral("--"), {}},
      {"both must match", QStringLiteral("ana"), QStringLiteral("2191"), {}},
  };
  for (const Search& s : searches) {
    SCOPED_TRACE(s.name);
    zunaro::JsonObject body;
    body["page"] = 1;
    body["per_page"] = 45;
    // An empty field leaves its key out, which is how a case without a phone differs from the one
    // that sends "--".
    if (!s.nameField.isEmpty()) body["name"] = zunaro::jsonString(s.nameField);
    if (!s.phoneField.isEmpty()) body["phone"] = zunaro::jsonString(s.phoneField);
    const ApiReply<ApiPage<Client>> page = run(ClientService::list(*api, zunaro::Json(body)));
    ASSERT_TRUE(page.ok());
    QStringList names;
    for (const Client& client : page.value().rows) names.append(client.name);
    EXPECT_EQ(names, s.expected);
  }
}

TEST_F(ClientServiceTest, ChangesNeedTheRegistrationsRightAndRefusalsComeBackAsReplies) {
  zunaro::JsonObject body;
  body["name"] = "Nova Cliente";
  body["accept_order"] = true;
  body["allow_credit"] = false;
  body["cpf"] = nullptr;
  body["email"] = nullptr;
  body["credit_limit"] = nullptr;
  body["company_id"] = 1;

  // A blank name is the server's 422 with its message.
  zunaro::JsonObject blank = body;
  // Changes a copy; body stays valid for the saves and updates that follow.
  blank["name"] = "  ";
  const ApiReply<Client> refused = run(ClientService::save(*api, zunaro::Json(blank)));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind, ApiErrorKind::Refused);
  EXPECT_EQ(refused.error().httpStatus, 422);

  const ApiReply<Client> saved = run(ClientService::save(*api, zunaro::Json(body)));
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.value().name, QStringLiteral("Nova Cliente"));
  EXPECT_FALSE(saved.value().uuid.isEmpty());
  // Kept for the rest of the test: the waiter's update and removal are refused on this client, and
  // the admin removes it at the end.
  const QString uuid = saved.value().uuid;

  // The waiter may list and pick, but not change.
  signInAs(3);
  // The list still answers for this user, so the three 403s below come from the missing right and
  // not from a failed sign-in.
  EXPECT_TRUE(run(ClientService::list(*api, zunaro::Json(zunaro::JsonObject{{"page", 1}}))).ok());
  const ApiReply<Client> update = run(ClientService::update(*api, zunaro::Json(body), uuid));
  EXPECT_EQ(update.error().httpStatus, 403);
  EXPECT_EQ(run(ClientService::remove(*api, uuid)).error().httpStatus, 403);
  EXPECT_EQ(run(ClientService::save(*api, zunaro::Json(body))).error().httpStatus, 403);

  // The admin may; an empty uuid goes out as it is.
  signInAs(2);
  server.clearRequests();
  // With no uuid the path simply ends after "update/". The request is still sent, and the 404 is
  // the server's answer rather than a check in the service.
  EXPECT_EQ(run(ClientService::update(*api, zunaro::Json(body), QString())).error().httpStatus,
            404);
  EXPECT_EQ(server.lastRequest().fullPath, QStringLiteral("/api/v1/clients/update/"));
  EXPECT_FALSE(run(ClientService::remove(*api, QString())).ok());
  EXPECT_EQ(server.lastRequest().method, QByteArray("DELETE"));
  EXPECT_EQ(server.lastRequest().fullPath, QStringLiteral("/api/v1/clients/"));
  EXPECT_TRUE(server.lastRequest().body.isEmpty());
  // The client saved above is still there after the waiter's refused removal, so this one
  // succeeds.
  EXPECT_TRUE(run(ClientService::remove(*api, uuid)).ok());

  const auto profile =
      run(zunaro::ClientProfileService::get(*api, "0b7c3a52-1d7e-4c61-9a55-3f1f6f0c2a01"));
  ASSERT_TRUE(profile.ok());
  EXPECT_EQ(profile.value().name, QStringLiteral("Ana Souza"));
}

TEST_F(ClientServiceTest, APageWithoutItsRowListIsEmptyAndRowsThatAreNoMapsAreSkipped) {
  // Replaces one answer with a 200 whose rows are a number, a text and a map. Only the map can
  // become a client, so three entries give one row; once() leaves later requests alone.
  server.setFault(
      QStringLiteral("POST clients/list"),
      standin::StandinFault::error(
          200,
          QJsonObject{
              {"code", 200},
              {"data",
               QJsonObject{
                   {"data", QJsonArray{1, "x", QJsonObject{{"uuid", "u1"}, {"name", "Só"}}}},
                   {"pagination", QJsonObject{{"current_page", 1}, {"last_page", 1}}}}}})
          .once());
  const auto mixed = run(ClientService::list(*api, zunaro::Json(zunaro::JsonObject{})));
  ASSERT_TRUE(mixed.ok());
  ASSERT_EQ(mixed.value().rows.size(), 1);
  EXPECT_EQ(mixed.value().rows.at(0).name, QStringLiteral("Só"));

  // Here the inner "data" and "pagination" are both missing. That must read as a successful page
  // with no rows, not as an error.
  server.setFault(
      QStringLiteral("POST clients/list"),
      standin::StandinFault::error(200, QJsonObject{{"code", 200}, {"data", QJsonObject{}}})
          .once());
  const auto bare = run(ClientService::list(*api, zunaro::Json(zunaro::JsonObject{})));
  ASSERT_TRUE(bare.ok());
  EXPECT_TRUE(bare.value().rows.isEmpty());
}

}  // namespace
}  // namespace clients_test
