// The option group form's holder against the stand-in: its checks, the
// bodies it builds, the order of an edit's requests, a failed option named,
// and a create answered without a record.
#include "catalog_support.h"

#include "provider/product_option_group_register_provider.h"
#include "provider/product_option_groups_list_provider.h"
#include "service/api/product_option_group_service.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/catalog/product_option_group_register_screen.h"
#include "support/test_support.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/searchable_dropdown.h"

#include <QListWidget>
#include <QTest>

namespace catalog_test {
namespace {

using zunaro::Json;
using zunaro::OptionDraft;
using zunaro::OptionGroupSelectionTypeEnum;
using zunaro::ProductOptionGroup;
using zunaro::ProductOptionGroupRegisterProvider;
using Type = OptionGroupSelectionTypeEnum;

// Fills in the option group form's provider as a user would, then checks what it refuses, the
// bodies it builds and the requests a save sends. form() makes a provider that adds each hand-back
// to saved, and stored() reads a real group first, so an edit starts from ids the server knows. An
// empty saved means the form stayed open, while an entry without a value means the save counted as
// done but brought no record. The last two tests join the provider to the list and to the real
// screen.
class OptionGroupFormTest : public CatalogFixture {
 protected:
  std::unique_ptr<ProductOptionGroupRegisterProvider> form(
      std::optional<ProductOptionGroup> group = std::nullopt) {
    return std::make_unique<ProductOptionGroupRegisterProvider>(
        api.get(), &feedback, std::move(group),
        [this](const std::optional<ProductOptionGroup>& group) { saved.push_back(group); });
  }

  // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns one. The read is itself a request, so tests that check the sequence
  // clear the log after it.
  ProductOptionGroup stored(qint64 id) {
    auto reply = drive(zunaro::ProductOptionGroupService::getById(*api, id));
    EXPECT_TRUE(reply.ok());
    return reply.value();
  }

  std::vector<std::optional<ProductOptionGroup>> saved;
};

// One filled-in form and its outcome. A failed name shows at the field and any other failure as a
// toast, so nameError says where the message must appear and where nothing may.
struct CheckRow {
  const char* name;
  QString groupName;
  Type type;
  QString min;
  QString max;
  QStringList options;
  QString message;  // the toast, or the name error; empty: the checks pass
  bool nameError;
};

TEST_F(OptionGroupFormTest, ChecksRunInOrderAndTheFirstFailureStops) {
  const auto tr = [](const char* key) {
    return zunaro::Translations::tr(QString::fromLatin1(key));
  };
  // The name comes first, then the options, then the limits. Blank rows do not count as options: a
  // maximum of 3 over "a", "b" and " " is above 2 and fails. Equal limits of 2 and 2 pass. The
  // quantity type is not held to the number of options, so 10 over two is fine, and the single
  // type ignores its limits, even 5 and 1. An unreadable minimum counts as not given, so there is
  // nothing to compare with the maximum.
  const std::vector<CheckRow> rows = {
      {"one-character name", "A", Type::single, "", "", {"X"}, tr("informe_um_nome_valido"), true},
      {"name checked before options",
       " ",
       Type::single,
       "",
       "",
       {""},
       tr("informe_um_nome_valido"),
       true},
      {"only blank rows",
       " AB ",
       Type::single,
       "",
       "",
       {"  ", ""},
       tr("adicione_pelo_menos_uma_opcao"),
       false},
      {"minimum above maximum",
       "Molhos",
       Type::multiple,
       "2",
       "1",
       {"a", "b"},
       tr("minimo_maior_que_maximo"),
       false},
      {"equal limits pass", "Molhos", Type::multiple, "2", "2", {"a", "b"}, "", false},
      {"maximum above named rows",
       "Molhos",
       Type::multiple,
       "",
       "3",
       {"a", "b", " "},
       tr("maximo_nao_pode_ser_maior_que_opcoes"),
       false},
      {"blank maximum passes", "Molhos", Type::multiple, "", "", {"a", "b"}, "", false},
      {"quantity maximum above options passes",
       "Extras",
       Type::quantity,
       "",
       "10",
       {"a", "b"},
       "",
       false},
      {"single ignores hidden limits", "Ponto", Type::single, "5", "1", {"a"}, "", false},
      {"unreadable limits are not given", "Molhos", Type::multiple, "abc", "1", {"a"}, "", false},
  };
  for (const CheckRow& row : rows) {
    SCOPED_TRACE(row.name);
    feedback.toasts.clear();
    auto holder = form();
    holder->name().setText(row.groupName);
    holder->setSelectionType(row.type);
    holder->minSelect().setText(row.min);
    holder->maxSelect().setText(row.max);
    // A new form already has one blank row, so the first option goes there and only the others are
    // added. value(0) gives an empty string if a row of the table has no options.
    holder->options().front()->name.setText(row.options.value(0));
    for (qsizetype i = 1; i < row.options.size(); ++i) {
      holder->addOption();
      holder->options().back()->name.setText(row.options.at(i));
    }
    const bool valid = holder->validate();
    EXPECT_EQ(valid, row.message.isEmpty());
    if (row.nameError) {
      EXPECT_EQ(holder->nameError(), row.message);
      // No toast next to a name error shows that the later checks did not run, even where the
      // options were blank as well.
      EXPECT_TRUE(feedback.toasts.empty());
    } else {
      EXPECT_TRUE(holder->nameError().isEmpty());
      if (!row.message.isEmpty()) {
        ASSERT_EQ(feedback.toasts.size(), 1u);
        EXPECT_EQ(feedback.toasts.front().message, row.message);
      } else {
        EXPECT_TRUE(feedback.toasts.empty());
      }
    }
  }
}

struct BodyRow {
  const char* name;
  Type type;
  bool required;
  QString min;
  QString max;
  const char* expected;  // without options
};

TEST_F(OptionGroupFormTest, GroupBodyLimitsFollowTheType) {
  // The single type never sends what was typed: 4 and 9 become 1 and 1 when required, 0 and 1 when
  // optional. The other types send the typed limits, with " 1 " read as 1 and a blank or
  // unreadable one as null, so the key is always there.
  const std::vector<BodyRow> rows = {
      {"single required", Type::single, true, "4", "9",
       R"({"name":"AB","selection_type":"single","is_required":true,"min_select":1,"max_select":1})"},
      {"single optional", Type::single, false, "4", "9",
       R"({"name":"AB","selection_type":"single","is_required":false,"min_select":0,"max_select":1})"},
      {"multiple", Type::multiple, false, " 1 ", "",
       R"({"name":"AB","selection_type":"multiple","is_required":false,"min_select":1,"max_select":null})"},
      {"quantity unreadable", Type::quantity, true, "abc", "7",
       R"({"name":"AB","selection_type":"quantity","is_required":true,"min_select":null,"max_select":7})"},
  };
  for (const BodyRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto holder = form();
    holder->name().setText(QStringLiteral(" AB "));
    holder->setSelectionType(row.type);
    holder->setIsRequired(row.required);
    holder->minSelect().setText(row.min);
    holder->maxSelect().setText(row.max);
    // Compared as text, so the order of the keys and the written nulls count too. Passing false
    // leaves the options out of the body.
    EXPECT_EQ(zunaro::writeJson(holder->buildGroupPayload(false)), row.expected);
  }
}

TEST_F(OptionGroupFormTest, OptionBodiesReadMoneyAndLimitsOnlyForQuantity) {
  // The money is set through the mask's own formatting, so the test reads back the same text the
  // field would hold, whatever its separators, and expects the number 12.34.
  OptionDraft draft;
  draft.name.setText(QStringLiteral("  Bacon "));
  // What typing 1, 2, 3, 4 into the money field leaves there.
  draft.extraValue.setText(zunaro::CurrencyInputMask::formatDouble(12.34));
  draft.minPerItem.setText(QStringLiteral("1"));
  draft.maxPerItem.setText(QStringLiteral("abc"));
  // true adds the limits per item. An unreadable limit drops its key, unlike the group's body,
  // which would send null.
  EXPECT_EQ(zunaro::writeJson(draft.toCreatePayload(true)),
            R"({"name":"Bacon","extra_value":12.34,"min_per_item":1})");
  // The same draft without the limits, though the "1" is still in its field: only the argument
  // decides.
  EXPECT_EQ(zunaro::writeJson(draft.toCreatePayload(false)),
            R"({"name":"Bacon","extra_value":12.34})");
  // An empty amount is sent as zero and not left out.
  draft.extraValue.setText(QString());
  EXPECT_EQ(zunaro::writeJson(draft.toCreatePayload(false)),
            R"({"name":"Bacon","extra_value":0.0})");
  // A new row shows zero as money.
  EXPECT_EQ(OptionDraft().extraValue.text(), zunaro::CurrencyInputMask::formatDouble(0));
}

TEST_F(OptionGroupFormTest, ANewGroupIsCreatedInOneRequestWithoutBlankRows) {
  auto holder = form();
  // The form starts with one row; two more are added below and only the last is named, which
  // leaves a blank one in the middle.
  ASSERT_EQ(holder->options().size(), 1u);
  holder->name().setText(QStringLiteral(" Pães "));
  holder->options().front()->name.setText(QStringLiteral("Australiano"));
  holder->addOption();
  holder->addOption();
  holder->options().back()->name.setText(QStringLiteral("Brioche"));
  server.clearRequests();
  drive(holder->save());
  // The options travel inside the group's own body, so no request per option follows and the group
  // is stored with them or not at all.
  ASSERT_EQ(requestLines(), QStringList{"POST product-option-groups"});
  const QJsonArray options = server.lastRequest().json()[u"options"].toArray();
  ASSERT_EQ(options.size(), 2);
  // Brioche moves up to index 1: the blank row is skipped and leaves no gap.
  EXPECT_EQ(options.at(1)[u"name"].toString(), "Brioche");
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_TRUE(saved.front().has_value());
  EXPECT_EQ(saved.front()->name, "Pães");
  EXPECT_EQ(saved.front()->options.size(), 2);
  EXPECT_EQ(toastTexts().back(), zunaro::Translations::tr(QStringLiteral("grupo_opcional_salvo")));
  EXPECT_FALSE(holder->isLoading());
}

TEST_F(OptionGroupFormTest, AnEditSendsItsRequestsOneAfterAnotherInOrder) {
  auto holder = form(stored(12));  // Molhos: 121 Ketchup, 122 Mostarda, 123, 124
  ASSERT_EQ(holder->options().size(), 4u);
  // Takes out 121, so the rows left are 122, 123 and 124, at indexes 0 to 2.
  holder->removeOption(0);
  holder->options().front()->name.setText(QStringLiteral("Mostarda Dijon"));
  // This is 123. A stored option whose name was blanked is neither updated nor deleted, so it has
  // no line in the sequence below.
  holder->options().at(1)->name.setText(QStringLiteral("  "));  // left as stored
  holder->addOption();
  holder->options().back()->name.setText(QStringLiteral("Pesto"));
  server.clearRequests();
  drive(holder->save());
  // The group goes first, so a refusal there stops the rest. Then come the deletes, the updates
  // and the new rows, and last a read that brings back the group as stored. 124 is sent although
  // nothing in it changed.
  EXPECT_EQ(
      requestLines(),
      (QStringList{"PUT product-option-groups/12", "DELETE product-option-groups/options/121",
                   "PUT product-option-groups/options/122", "PUT product-option-groups/options/124",
                   "POST product-option-groups/12/options", "GET product-option-groups/12"}));
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_TRUE(saved.front().has_value());
  QStringList names;
  // The names come from that last read, so the blanked row appears under its stored name, Maionese
  // verde.
  for (const auto& option : saved.front()->options) names.append(option.name);
  EXPECT_EQ(names, (QStringList{"Mostarda Dijon", "Maionese verde", "Barbecue", "Pesto"}));
  // The new row took the created option's id.
  EXPECT_GT(holder->options().back()->id.value_or(0), 0);
}

TEST_F(OptionGroupFormTest, AFailedOptionRequestIsNamedAfterTheRefetch) {
  zunaro::LocalizationScope portuguese;
  portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  portuguese.setContextProbe([] { return true; });
  auto holder = form(stored(12));
  holder->options().front()->name.setText(QStringLiteral("Ketchup picante"));
  // Only 122 fails, and only once: the other options are still sent, and the failed one is not
  // tried again.
  server.setFault(QStringLiteral("PUT product-option-groups/options/122"),
                  standin::StandinFault::error(500, QJsonObject{{"message", "falhou"}}).once());
  drive(holder->save());
  ASSERT_FALSE(feedback.toasts.empty());
  const auto& last = feedback.toasts.back();
  EXPECT_EQ(last.options.type, zunaro::ToastOverlayTypeEnum::warn);
  EXPECT_TRUE(last.message.contains(QStringLiteral("Mostarda"))) << last.message.toStdString();
  // The renamed ketchup was stored, so the warning must name only the option that failed.
  EXPECT_FALSE(last.message.contains(QStringLiteral("Ketchup")));
  // The group still reaches the list, read again.
  ASSERT_EQ(saved.size(), 1u);
  // The new name comes from the read after the failure: one failed option does not keep the
  // others' changes from the list.
  EXPECT_EQ(saved.front()->options.first().name, "Ketchup picante");
}

TEST_F(OptionGroupFormTest, ARefusedUpdateTouchesNoOption) {
  auto holder = form(stored(12));
  // Leaves a delete of 121 waiting, so there is an option request that the refusal has to hold
  // back.
  holder->removeOption(0);
  server.setFault(
      QStringLiteral("PUT product-option-groups/12"),
      standin::StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Nome em uso"}}));
  server.clearRequests();
  drive(holder->save());
  // Had the delete gone out, an option would be lost while the user was told that the group was
  // not saved.
  EXPECT_EQ(requestLines(), QStringList{"PUT product-option-groups/12"});
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);
  EXPECT_TRUE(saved.empty());
  EXPECT_FALSE(holder->isLoading());
}

// A new group whose reply is cut may be stored already: the form goes on as
// after a success without the record (it closes, the list reads itself
// again) and warns once, so a second press cannot store it twice. A change
// sent again stores nothing twice: its cut reply stays a failure, the form
// open, and no option is touched.
TEST_F(OptionGroupFormTest, ANewGroupWhoseReplyIsLostIsNotLeftToBeSentAgain) {
  const struct {
    const char* name;
    std::optional<ProductOptionGroup> group;
    // Serves both as the key of the fault and as the one request line expected.
    QString fault;
    bool done;
  } cases[] = {
      {"a new group", std::nullopt, QStringLiteral("POST product-option-groups"), true},
      {"a change", stored(12), QStringLiteral("PUT product-option-groups/12"), false},
  };
  const QString warning = zunaro::Translations::tr(QStringLiteral("cadastro_pode_ter_sido_salvo"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    saved.clear();
    feedback.toasts.clear();
    auto holder = form(c.group);
    holder->name().setText(QStringLiteral("Talheres extras"));
    holder->options().front()->name.setText(QStringLiteral("Garfo"));
    server.clearRequests();
    // Two replies are cut, so a second try would not slip through as a success; the single request
    // line checked below shows that there was none.
    server.setFault(c.fault, standin::StandinFault::truncate().repeat(2));
    drive(holder->save());
    // Only one of the two cuts is used, so the other is removed before the next round.
    server.clearFault(c.fault);
    EXPECT_EQ(requestLines(), QStringList{c.fault});
    EXPECT_FALSE(holder->isLoading());
    if (c.done) {
      ASSERT_EQ(saved.size(), 1u);
      EXPECT_FALSE(saved.front().has_value());
      // The whole list of toasts is compared: the warning stands alone, without the usual saved
      // message.
      EXPECT_EQ(toastTexts(), QStringList{warning});
    } else {
      EXPECT_TRUE(saved.empty());
      EXPECT_FALSE(toastTexts().contains(warning));
      EXPECT_EQ(holder->name().text(), QStringLiteral("Talheres extras"));
    }
  }
}

TEST_F(OptionGroupFormTest, ACreateWithoutARecordClosesAndTheListReadsPageOne) {
  zunaro::ProductOptionGroupsListProvider list(api.get(), &feedback,
                                               [](const QString&) { return true; });
  // Lets the list's first load finish, so that the read counted below can only be the one the save
  // caused.
  ASSERT_TRUE(waitUntil([&] { return !list.isLoading(); }));
  std::vector<std::optional<ProductOptionGroup>> handed;
  list.setOpenForm([&](const std::optional<ProductOptionGroup>&,
                       zunaro::ProductOptionGroupsListProvider::OnSaved onSaved) {
    // The whole form runs inside this callback: it is built, filled in, saved and destroyed before
    // openRegister() returns, so handed can be checked right after the call. onSaved is captured
    // by copy and passes the result on to the list.
    auto holder = std::make_unique<ProductOptionGroupRegisterProvider>(
        api.get(), &feedback, std::nullopt,
        [&, onSaved](const std::optional<ProductOptionGroup>& group) {
          handed.push_back(group);
          onSaved(group);
        });
    holder->name().setText(QStringLiteral("Talheres extras"));
    holder->options().front()->name.setText(QStringLiteral("Garfo"));
    // A success with no data in it, which is what leaves the form without a record to hand over.
    server.setFault(
        QStringLiteral("POST product-option-groups"),
        standin::StandinFault::error(201, QJsonObject{{"code", 201}, {"message", "ok"}}).once());
    drive(holder->save());
  });
  // Cleared after the list's own first read, so the count starts at zero.
  server.clearRequests();
  list.openRegister();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_FALSE(handed.front().has_value());
  EXPECT_EQ(toastTexts().back(), zunaro::Translations::tr(QStringLiteral("grupo_opcional_salvo")));
  ASSERT_TRUE(waitUntil([&] { return server.requestCount("product-option-groups/list") == 1; }));
  ASSERT_TRUE(waitUntil([&] { return !list.isLoading(); }));
  // Without a record there is no row to insert, so the list starts again from page 1.
  EXPECT_EQ(server.requests("product-option-groups/list").first().json()[u"page"].toInt(), 1);
}

// The selection type is chosen with the kit's dropdown, as every other
// form's list: a box showing the type, a tap opening the list of the three.
TEST_F(OptionGroupFormTest, TheSelectionTypeIsTheKitsDropdown) {
  using TypeBox = zunaro::SearchableDropdown<Type>;
  const auto label = [](const char* key) {
    return zunaro::Translations::tr(QString::fromLatin1(key));
  };
  auto holder = form();
  // release() leaves holder empty, so this pointer is the way to read the provider's state once
  // the screen has been given it.
  ProductOptionGroupRegisterProvider* state = holder.get();
  zunaro::ProductOptionGroupRegisterScreen screen(holder.release(), [] {});
  screen.resize(750, 600);
  screen.show();
  // The clicks below need a window that is really shown, with its widgets laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  // The cast gives null for any other kind of widget, and that is the point of the test; it also
  // stops here before box is used.
  auto* box = dynamic_cast<TypeBox*>(screen.typeBox());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->field()->shownText()->fullText(), label("option_group_selection_single"));
  // The limits mean nothing for the single type, which a new form starts with, so their fields are
  // hidden.
  EXPECT_FALSE(screen.limitsBlock()->isVisible());

  QTest::mouseClick(box->field()->box(), Qt::LeftButton, {}, box->field()->box()->rect().center());
  ASSERT_NE(box->dialog(), nullptr);
  QListWidget* list = box->dialog()->list();
  QStringList offered;
  for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text();
  EXPECT_EQ(offered, (QStringList{label("option_group_selection_single"),
                                  label("option_group_selection_multiple"),
                                  label("option_group_selection_quantity")}));
  // The rows' rectangles are read next and are reliable only once the dialog is on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box->dialog()));
  // Item rectangles are in the viewport's coordinates, so the click goes there and not to the list
  // itself. Item 2 is the quantity type.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(state->selectionType(), Type::quantity);
  // The box is asked for again, since the screen may have replaced it after the choice; the
  // earlier pointer is not used past this point.
  ASSERT_TRUE(testing_support::waitUntil([&] {
    auto* shown = dynamic_cast<TypeBox*>(screen.typeBox());
    return shown != nullptr && shown->isVisible() &&
           shown->field()->shownText()->fullText() == label("option_group_selection_quantity");
  }));
  EXPECT_TRUE(screen.limitsBlock()->isVisible());
  // Saves a picture of the screen only when the variable names a folder; an ordinary run skips it.
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    screen.grab().save(out + QStringLiteral("/option_group_form.png"));
  }
}

}  // namespace
}  // namespace catalog_test
