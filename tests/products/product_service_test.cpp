// ProductService and the option-group link call against the stand-in: the
// verb, path and body each call sends, what comes back, and the failures.
#include "products_support.h"

#include "service/api/product_service.h"
#include "standin_fault.h"

namespace products_test {
namespace {

using testing_support::drive;
using zunaro::ApiErrorKind;
using zunaro::ApiMultipart;
using zunaro::ApiReply;
using zunaro::Json;
using zunaro::ProductOptionGroupService;
using zunaro::ProductService;

class ProductServiceTest : public StandinFixture {
 protected:
  // A valid minimal form of a plain product.
  static ApiMultipart plainForm(const QString& name) {
    // SaveSendsTheFormUnchangedAndAnswersTheCreatedProductMap compares the sent parts as an
    // ordered list, so a field added, removed or moved here changes what that test must expect.
    ApiMultipart form;
    form.addField("name", name);
    form.addField("type", QStringLiteral("normal"));
    form.addField("value", QStringLiteral("12.5"));
    form.addField("cost", QStringLiteral("0"));
    form.addField("is_combo", QStringLiteral("0"));
    return form;
  }

  // toObject() turns a body that is no JSON object into an empty object, so a wrong body shows up
  // as a failed comparison.
  QJsonObject lastJson() const { return server.lastRequest().json().toObject(); }
};

// Each row pairs one call with the request it must produce. Reducing the reply to a bool gives the
// calls one signature, so that they fit in one table.
struct CallRow {
  const char* name;
  std::function<QCoro::Task<bool>(zunaro::Api&)> call;  // true: the reply was a success
  QByteArray method;
  QString path;
  QJsonObject body;  // the JSON body, empty for forms and DELETEs
};

// The rows run in order against the same server and catalogue, and the checks after the loop read
// their combined effect. Product 103 is deleted by its row, so no other row may rely on it.
TEST_F(ProductServiceTest, EachCallSendsItsVerbPathAndBody) {
  const std::vector<CallRow> rows = {
      {"update-order",
       [](zunaro::Api& api) -> QCoro::Task<bool> {
         // The lambda captures nothing, as a coroutine does not keep the captures of its lambda
         // alive. The Api comes in by reference and has to outlive the task, which drive() runs to
         // its end inside the loop.
         Json body = parsed(R"({"products":[{"id":102,"order":0},{"id":101,"order":1}]})");
         // The task is held in a named local, which keeps it in the coroutine frame for as long as
         // the await lasts.
         auto sent = ProductService::updateOrder(api, std::move(body));
         co_return (co_await std::move(sent)).ok();
       },
       "POST", "products/update-order",
       QJsonDocument::fromJson(R"({"products":[{"id":102,"order":0},{"id":101,"order":1}]})")
           .object()},
      {"option-group links",
       [](zunaro::Api& api) -> QCoro::Task<bool> {
         Json body = parsed(R"({"groups":[{"group_id":12,"display_order":0}]})");
         // The product id is an argument of its own and ends up in the path,
         // products/105/option-groups; the body carries just the groups.
         auto sent = ProductOptionGroupService::syncToProduct(api, std::move(body), 105);
         co_return (co_await std::move(sent)).ok();
       },
       "POST", "products/105/option-groups",
       QJsonDocument::fromJson(R"({"groups":[{"group_id":12,"display_order":0}]})").object()},
      {"photo removal",
       [](zunaro::Api& api) -> QCoro::Task<bool> {
         auto sent = ProductService::deletePhoto(api, 101);
         co_return (co_await std::move(sent)).ok();
       },
       "DELETE",
       "products/101/photo",
       {}},
      {"delete",
       [](zunaro::Api& api) -> QCoro::Task<bool> {
         auto sent = ProductService::remove(api, 103);
         co_return (co_await std::move(sent)).ok();
       },
       "DELETE",
       "products/103",
       {}},
      {"update",
       [](zunaro::Api& api) -> QCoro::Task<bool> {
         // An update is expected as a POST with the id in the path. The form's parts are not
         // compared in this table.
         auto sent = ProductService::update(api, plainForm(QStringLiteral("Suco de Uva")), 104);
         co_return (co_await std::move(sent)).ok();
       },
       "POST",
       "products/update/104",
       {}},
      {"create",
       [](zunaro::Api& api) -> QCoro::Task<bool> {
         auto sent = ProductService::save(api, plainForm(QStringLiteral("Suco de Caju")));
         co_return (co_await std::move(sent)).ok();
       },
       "POST",
       "products/",
       {}},
  };
  for (const CallRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Clearing per row makes the count below belong to this call alone: a call that sent two
    // requests would give 2 and stop the test.
    server.clearRequests();
    EXPECT_TRUE(drive(row.call(*api)));
    ASSERT_EQ(server.requests().size(), 1);
    const standin::StandinRequest got = server.lastRequest();
    EXPECT_EQ(got.method, row.method);
    EXPECT_EQ(got.path, row.path);
    // An empty body in the row means that the body is not compared, not that it has to be empty.
    if (!row.body.isEmpty()) {
      EXPECT_EQ(got.json().toObject(), row.body);
    }
  }
  // What the stand-in now holds says each call did its work.
  EXPECT_EQ(row(102).value("order").toInteger(), 0);
  EXPECT_EQ(row(101).value("order").toInteger(), 1);
  EXPECT_TRUE(row(101).value("photos").toArray().isEmpty());
  EXPECT_TRUE(row(103).isEmpty());
  EXPECT_EQ(row(104).value("name").toString(), QStringLiteral("Suco de Uva"));
  const QJsonArray groups = row(105).value("option_groups").toArray();
  ASSERT_EQ(groups.size(), 1);
  // The link was sent under the key group_id, while the stored product lists the same group under
  // id.
  EXPECT_EQ(groups.at(0)["id"].toInteger(), 12);
}

TEST_F(ProductServiceTest, SaveSendsTheFormUnchangedAndAnswersTheCreatedProductMap) {
  ApiMultipart form = plainForm(QStringLiteral("Suco de Caju"));
  // A null string still has to produce a part: it is expected below as "description=" with nothing
  // after the sign.
  form.addField("description", QString());
  // The length counts four escaped bytes and the four letters after them, 8 in all. The last
  // escape ends at the j, which is no hex digit.
  form.addFile("photo", QStringLiteral("image.jpg"), QByteArray("\xFF\xD8\xFF\xE0jpeg", 8),
               "image/jpg");
  const ApiReply<Json> reply = drive(ProductService::save(*api, form));
  ASSERT_TRUE(reply.ok()) << reply.message().toStdString();
  ASSERT_TRUE(reply.value().is_object());
  const qint64 id = reply.value().as_object().at("id").as_int64();
  EXPECT_EQ(row(id).value("name").toString(), QStringLiteral("Suco de Caju"));

  const standin::StandinRequest got = server.lastRequest();
  // The boundary itself is chosen by the sender, so the check stops where it starts.
  EXPECT_TRUE(got.header("Content-Type").startsWith("multipart/form-data; boundary="));
  // A field is listed as name=value and a file as name:file=filename;type. The file's bytes do not
  // appear in these lines and are compared separately below.
  EXPECT_EQ(partLines(got),
            (QStringList{"name=Suco de Caju", "type=normal", "value=12.5", "cost=0", "is_combo=0",
                         "description=", "photo:file=image.jpg;image/jpg"}));
  EXPECT_EQ(got.formParts().last().value, QByteArray("\xFF\xD8\xFF\xE0jpeg", 8));
}

// An export counts as ok() whenever an HTTP answer arrives, here with 200, 422 and 500. The caller
// tells a workbook from a refusal by isSpreadsheet(), httpStatus and message, not by ok().
TEST_F(ProductServiceTest, ExportAnswersTheReplyWhateverItHolds) {
  Json body = parsed(R"({"name":"coca","order_by":"nameAsc","export":true})");
  const ApiReply<zunaro::ProductDownload> sheet = drive(ProductService::listDownload(*api, body));
  ASSERT_TRUE(sheet.ok());
  EXPECT_EQ(
      lastJson(),
      QJsonDocument::fromJson(R"({"name":"coca","order_by":"nameAsc","export":true})").object());
  EXPECT_FALSE(lastJson().contains("page"));
  EXPECT_EQ(sheet->httpStatus, 200);
  EXPECT_TRUE(sheet->isSpreadsheet());
  // A zip keeps the names of its entries as plain bytes, so the sheet's path is found without
  // unpacking. Finding the product name the same way needs an entry stored uncompressed.
  EXPECT_TRUE(sheet->bytes.contains("xl/worksheets/sheet1.xml"));
  EXPECT_TRUE(sheet->bytes.contains("Coca-Cola 350ml"));

  catalog->setExportReply(standin::StandinCatalog::ExportReply::Message);
  const ApiReply<zunaro::ProductDownload> refused = drive(ProductService::listDownload(*api, body));
  ASSERT_TRUE(refused.ok());
  EXPECT_EQ(refused->httpStatus, 422);
  EXPECT_FALSE(refused->isSpreadsheet());
  EXPECT_EQ(refused->message, QStringLiteral("Nenhum produto encontrado para exportar"));

  catalog->setExportReply(standin::StandinCatalog::ExportReply::Html);
  const ApiReply<zunaro::ProductDownload> page = drive(ProductService::listDownload(*api, body));
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page->httpStatus, 500);
  EXPECT_FALSE(page->isSpreadsheet());
  EXPECT_TRUE(page->bytes.startsWith("<html>"));
}

TEST_F(ProductServiceTest, RefusalsKeepTheirCodeAndErrors) {
  // The name is the one difference from the forms accepted above, so the 422 is down to " A ".
  const ApiReply<Json> invalid =
      drive(ProductService::save(*api, plainForm(QStringLiteral(" A "))));
  ASSERT_FALSE(invalid.ok());
  EXPECT_EQ(invalid.error().kind, ApiErrorKind::Refused);
  EXPECT_EQ(invalid.error().code, 422);
  // if_contains() answers null for an absent key, which the ASSERT below reports; at() would throw
  // instead.
  const Json* errors =
      invalid.error().body.as_object().at("data").as_object().if_contains("errors");
  ASSERT_NE(errors, nullptr);
  EXPECT_FALSE(errors->as_array().empty());

  const ApiReply<Json> unknown = drive(ProductService::deletePhoto(*api, 999));
  EXPECT_EQ(unknown.error().code, 404);

  signIn(3);  // a waiter without manage_registrations
  // Taken before the refused calls and compared after them, so that a create or delete that took
  // effect despite its 403 would be noticed.
  const qsizetype before = catalog->products().size();
  const ApiReply<Json> waiter =
      drive(ProductService::save(*api, plainForm(QStringLiteral("Bolo"))));
  EXPECT_EQ(waiter.error().code, 403);
  EXPECT_EQ(drive(ProductService::remove(*api, 101)).error().code, 403);
  Json body = parsed(R"({"export":true})");
  // The same refusal arrives differently here: an export keeps the 403 as the httpStatus of its
  // download, while the calls above carry it as an error code.
  EXPECT_EQ(drive(ProductService::listDownload(*api, body))->httpStatus, 403);
  EXPECT_EQ(catalog->products().size(), before);
  EXPECT_FALSE(row(101).isEmpty());
}

TEST_F(ProductServiceTest, ASuccessWithoutAProductMapIsMalformed) {
  // The three bodies hold no data at all, data that is an array, and data that is a string. Each
  // arrives with HTTP 200, so the shape of the data alone must make the reply fail.
  for (const char* body : {R"({"code":201,"message":"ok"})", R"({"code":201,"data":[1,2]})",
                           R"({"code":200,"data":"feito"})"}) {
    SCOPED_TRACE(body);
    // once() lets the fault answer a single request, so each round sets its own. The key is the
    // route as the create call sends it, with the trailing slash.
    server.setFault(QStringLiteral("POST products/"),
                    standin::StandinFault::error(200, QByteArray(body), "application/json").once());
    const ApiReply<Json> reply =
        drive(ProductService::save(*api, plainForm(QStringLiteral("Bolo"))));
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().kind, ApiErrorKind::Malformed);
  }
}

TEST_F(ProductServiceTest, FailuresAreValuesNeverExceptions) {
  // The fault is keyed by the route pattern, so {id} covers the 101 of the call below.
  server.setFault(QStringLiteral("DELETE products/{id}"), standin::StandinFault::drop().once());
  const ApiReply<Json> dropped = drive(ProductService::remove(*api, 101));
  ASSERT_FALSE(dropped.ok());
  EXPECT_EQ(dropped.error().kind, ApiErrorKind::Transport);
  EXPECT_TRUE(dropped.message().startsWith(QStringLiteral("Erro de conexão com o servidor.")))
      << dropped.message().toStdString();

  // Before the client is ready nothing goes out.
  zunaro::Api fresh(*store, *logger);
  // The dropped delete may already be on record. Clearing here makes the final isEmpty() speak for
  // the calls through the fresh client alone.
  server.clearRequests();
  EXPECT_EQ(drive(ProductService::save(fresh, plainForm(QStringLiteral("Bolo")))).error().kind,
            ApiErrorKind::NotSent);
  EXPECT_EQ(drive(ProductService::deletePhoto(fresh, 101)).error().kind, ApiErrorKind::NotSent);
  Json body = parsed(R"({"export":true})");
  EXPECT_EQ(drive(ProductService::listDownload(fresh, body)).error().kind, ApiErrorKind::NotSent);
  EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
}  // namespace products_test
