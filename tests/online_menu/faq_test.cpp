// The FAQ: the list body with its keyword, a search from page 1, the staff's
// controls, the answer's link (support chat, browser for http and https
// only), and the form's checks and saves.
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include "online_menu_support.h"
#include "pages/support/faq_list_screen.h"
#include "pages/support/faq_widgets.h"
#include "provider/faq_list_screen_provider.h"
#include "provider/faq_register_widget_provider.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/search_box.h"

namespace online_menu_test {
namespace {

using zunaro::Faq;
using zunaro::FaqListScreen;
using zunaro::FaqListScreenProvider;
using zunaro::FaqRegisterWidgetProvider;

class FaqTest : public OnlineMenuFixture {
 protected:
  // Builds the list screen with the form and the answer replaced by recorders. Each call replaces
  // the previous screen and destroys it, so a reference from an earlier call must not be used
  // afterwards.
  FaqListScreen& openScreen(bool staff) {
    zunaro::FaqListDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.isStaff = [staff] { return staff; };
    deps.openForm = [this](const std::optional<Faq>& faq, zunaro::FaqOnSave onSave) {
      // Stores which entry the form was opened for: its id for an edit, 0 for a new entry. The
      // initial −1 means the form was never opened.
      formFor = faq ? faq->id : 0;
      // Kept so that a test can play the form's part and report a saved entry to the list whenever
      // it wants.
      formSave = std::move(onSave);
    };
    deps.showFaq = [this](const Faq& faq) { shown.append(faq.id); };
    screen =
        std::make_unique<FaqListScreen>(new FaqListScreenProvider(deps), zunaro::ToolbarDeps{});
    screen->resize(1000, 700);
    screen->show();
    return *screen;
  }

  std::unique_ptr<FaqListScreen> screen;
  qint64 formFor{-1};
  zunaro::FaqOnSave formSave;
  QList<qint64> shown;
};

TEST_F(FaqTest, TheKeywordIsNullUntilASearchAndASearchStartsAtPageOne) {
  auto& view = openScreen(false);
  ASSERT_TRUE(waitUntil([&] { return view.rows().size() == 4; }));
  QJsonObject first = bodies(QStringLiteral("faqs/list")).first();
  // The key has to be present with an explicit null. Presence is checked first because operator[]
  // on a non-const QJsonObject adds a missing key as null and would hide its absence.
  EXPECT_TRUE(first.contains(QStringLiteral("keyword")));
  EXPECT_TRUE(first["keyword"].isNull());
  EXPECT_EQ(first["per_page"].toInt(), 45);

  view.provider().search(QStringLiteral("caixa"));
  ASSERT_TRUE(waitUntil([&] { return view.rows().size() == 1; }));
  QJsonObject searched = bodies(QStringLiteral("faqs/list")).last();
  EXPECT_EQ(searched["keyword"].toString(), QStringLiteral("caixa"));
  // A search replaces the list and does not continue it, so it has to ask for the first page
  // again.
  EXPECT_EQ(searched["page"].toInt(), 1);
  EXPECT_EQ(view.rows().first()->faq().question, QStringLiteral("Como fecho o caixa?"));

  // Clearing the search goes back to a null keyword, not an empty string, and brings all four
  // entries back.
  view.provider().search(QString());
  ASSERT_TRUE(waitUntil([&] { return view.rows().size() == 4; }));
  EXPECT_TRUE(bodies(QStringLiteral("faqs/list")).last()["keyword"].isNull());

  tap(view.rows()[1]);
  EXPECT_EQ(shown, QList<qint64>{view.rows()[1]->faq().id});
  shoot(&view, "faq_list");
}

// Enter in the search field searches as the magnifier does, and the
// keyboard stays there to refine the question.
TEST_F(FaqTest, EnterInTheSearchFieldSearches) {
  auto& view = openScreen(false);
  ASSERT_TRUE(waitUntil([&] { return view.rows().size() == 4; }));
  QLineEdit* field = view.searchBox()->input()->lineEdit();
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("caixa"));
  // Some test platforms never give the window focus, so what setFocus achieved is noted here and
  // the last check applies only if it worked.
  const bool focused = field->hasFocus();
  const qsizetype before = bodies(QStringLiteral("faqs/list")).size();
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return view.rows().size() == 1; }));
  const QList<QJsonObject> sent = bodies(QStringLiteral("faqs/list"));
  // Exactly one more request: Enter must not search twice, nor may the typing have sent requests
  // of its own.
  ASSERT_EQ(sent.size(), before + 1);
  EXPECT_EQ(sent.last()["keyword"].toString(), QStringLiteral("caixa"));
  EXPECT_EQ(sent.last()["page"].toInt(), 1);
  if (focused) EXPECT_TRUE(field->hasFocus());
}

TEST_F(FaqTest, OnlyStaffSeeAddAndEditAndNobodyADelete) {
  // The order matters: the staff screen comes last and stays in `screen`, and the steps after the
  // loop need its add and edit controls.
  for (bool staff : {false, true}) {
    auto& view = openScreen(staff);
    ASSERT_TRUE(waitUntil([&] { return view.rows().size() == 4; })) << staff;
    EXPECT_EQ(view.body()->addButton() != nullptr, staff);
    for (auto* card : view.rows()) {
      // The edit control is part of the card's own drawing and not a separate widget, so an empty
      // rectangle is how a card says it has none.
      EXPECT_EQ(!card->editButtonRect().isEmpty(), staff);
      // The card opens the answer; "alterar" follows it for the staff.
      QStringList names;
      // The targets are listed in the order the keyboard visits them, so comparing whole lists
      // checks both their presence and their order.
      for (const auto& target : card->targets()) names << target.name;
      QStringList expected{card->faq().question};
      if (staff) expected << zunaro::Translations::tr(QStringLiteral("alterar"));
      EXPECT_EQ(names, expected);
      EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("deleteFaq")), nullptr);
    }
  }
  auto* card = screen->rows()[2];
  tapOn(card, card->editButtonRect());
  EXPECT_EQ(formFor, card->faq().id);
  // The edit area lies inside the card, which itself opens the answer; a press there must do only
  // the edit.
  EXPECT_TRUE(shown.isEmpty());
  Faq edited = card->faq();
  edited.question = QStringLiteral("Pergunta nova");
  // An entry with a known id replaces its row in place: the count stays at four and the third row
  // shows the new question.
  formSave(edited);
  ASSERT_EQ(screen->rows().size(), 4);
  EXPECT_EQ(screen->rows()[2]->faq().question, QStringLiteral("Pergunta nova"));
  tap(screen->body()->addButton());
  EXPECT_EQ(formFor, 0);
  Faq added;
  added.id = 77;
  added.question = QStringLiteral("Nova");
  // The id 77 is not in the list, so this entry is added at the end as a fifth row.
  formSave(added);
  ASSERT_EQ(screen->rows().size(), 5);
  EXPECT_EQ(screen->rows().last()->faq().id, 77);
  // Stored without its map: the list is read again.
  const int lists = int(bodies(QStringLiteral("faqs/list")).size());
  formSave(std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return bodies(QStringLiteral("faqs/list")).size() == lists + 1; }));
}

// The card as the keyboard and the eye meet it: the answer in three lines
// at most, the third cut with "…"; Enter on the card opens the answer, Tab
// goes on to "alterar" for the staff and Space there edits the entry.
TEST_F(FaqTest, TheCardShowsThreeLinesOfAnAnswerAndTheKeyboardReachesItsActions) {
  struct Case {
    const char* name;
    QString answer;
    QStringList lines;
  };
  const QString word = QStringLiteral("palavra ");
  // Empty expected lines mark the long case, where the exact breaks depend on the font. Only the
  // number of lines, the start and the position of the "…" are checked there.
  const Case cases[] = {
      {"short", QStringLiteral("Abra o caixa."), {QStringLiteral("Abra o caixa.")}},
      {"long", word.repeated(200), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Faq faq;
    faq.id = 9;
    faq.question = QStringLiteral("Como?");
    faq.answer = c.answer;
    zunaro::CardFaqList card(faq, true);
    // The card's height follows from its width through the wrapped text, so it is asked for at the
    // same 500 pixels the card is given.
    card.resize(500, card.heightForWidth(500));
    card.show();
    // Keyboard focus needs an active window; without it the focus and key checks below would have
    // nothing to work on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    const QStringList lines = card.answerLines();
    if (!c.lines.isEmpty()) {
      EXPECT_EQ(lines, c.lines);
    } else {
      ASSERT_EQ(lines.size(), 3);
      EXPECT_TRUE(lines[0].startsWith(QStringLiteral("palavra palavra")));
      EXPECT_TRUE(lines[2].endsWith(QStringLiteral("…")));
      EXPECT_FALSE(lines[1].endsWith(QStringLiteral("…")));
    }
    int shownCount = 0;
    int edits = 0;
    QObject::connect(&card, &zunaro::CardFaqList::showRequested, [&] { ++shownCount; });
    QObject::connect(&card, &zunaro::CardFaqList::editRequested, [&] { ++edits; });
    card.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(card.focusedTarget(), int(zunaro::CardFaqList::cardTarget));
    QTest::keyClick(&card, Qt::Key_Return);
    EXPECT_EQ(shownCount, 1);
    // Tab moves from one target to the next inside the card. Focus stays on the same widget, which
    // is why the card is asked for its target and the keys keep going to it.
    QTest::keyClick(&card, Qt::Key_Tab);
    ASSERT_EQ(card.focusedTarget(), int(zunaro::CardFaqList::editTarget));
    QTest::keyClick(&card, Qt::Key_Space);
    EXPECT_EQ(edits, 1);
    // Still 1: Space on the edit target must not also trigger the card around it.
    EXPECT_EQ(shownCount, 1);
  }
}

TEST_F(FaqTest, TheAnswersLinkOpensOnlyTheWebOrTheSupportChat) {
  // The chat address and the phone come from the environment, so they are set before any widget is
  // built. A link that leads to this chat is recognised by them.
  env.set("ZUNARO_SUPPORT_CHAT_URL", "https://wa.me");
  env.set("ZUNARO_SUPPORT_PHONE", "+55 11 99999-8888");
  struct Case {
    const char* name;
    std::optional<QString> link;
    bool button;
    QString opened;  // the start of what the launcher got; empty: nothing
  };
  // For the support chat, the expected address has the phone's digits without the plus sign,
  // spaces and dash, and a greeting in place of the link's own "oi": the chat opens with the app's
  // text, not the link's. A script or a local file still gets a button, but pressing it opens
  // nothing and reports a failure. A missing or blank link gets no button.
  const Case cases[] = {
      {"a video", QStringLiteral("https://www.youtube.com/watch?v=abc"), true,
       QStringLiteral("https://www.youtube.com/watch?v=abc")},
      {"a plain web page", QStringLiteral("http://ajuda.example/caixa"), true,
       QStringLiteral("http://ajuda.example/caixa")},
      {"the support chat", QStringLiteral("https://wa.me/5511999998888?text=oi"), true,
       QStringLiteral("https://wa.me/5511999998888?text=Ol%C3%A1%2C%20preciso%20de%20suporte")},
      {"a script", QStringLiteral("javascript:alert(1)"), true, QString()},
      {"a local file", QStringLiteral("file:///etc/passwd"), true, QString()},
      {"no link", std::nullopt, false, QString()},
      {"a blank link", QStringLiteral("   "), false, QString()},
  };
  for (const Case& c : cases) {
    // The opened addresses and the toasts outlive a round of the loop, so both are cleared;
    // otherwise a refusal could be judged by the case before it.
    opened.clear();
    scope.get<zunaro::ToastOverlay>().removeAllOverlays();
    Faq faq;
    faq.id = 1;
    faq.question = QStringLiteral("Pergunta");
    faq.answer = QStringLiteral("Resposta");
    faq.youtubeLink = c.link;
    zunaro::ShowFaqWidget widget(faq, nullptr, launcher());
    EXPECT_EQ(widget.viewButton() != nullptr, c.button) << c.name;
    if (!widget.viewButton()) continue;
    tap(widget.viewButton());
    if (c.opened.isEmpty()) {
      // A refusal is expected at once, so this is checked without waiting, while a real opening
      // may take a moment and is polled for below.
      EXPECT_TRUE(opened.isEmpty()) << c.name;
      EXPECT_EQ(overlayText(), QStringLiteral("Falha ao executar operação")) << c.name;
    } else {
      ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); })) << c.name;
      // The address is written out fully percent-encoded because the expected text is: "á" appears
      // as %C3%A1. Only the beginning is compared.
      EXPECT_TRUE(opened.first().toString(QUrl::FullyEncoded).startsWith(c.opened))
          << c.name << ": " << opened.first().toString(QUrl::FullyEncoded).toStdString();
    }
  }
}

class FaqFormTest : public OnlineMenuFixture {
 protected:
  void SetUp() override {
    // The base has to run first, because signing in relies on what it sets up.
    OnlineMenuFixture::SetUp();
    signIn(4);  // the maker's staff
  }
  // Makes the form without any widget: no entry gives an empty form for a new question, an entry
  // gives an edit. Each finished save is counted and its result kept, so a test can tell "not
  // called" from "called without an entry".
  std::unique_ptr<FaqRegisterWidgetProvider> form(std::optional<Faq> faq = std::nullopt) {
    return std::make_unique<FaqRegisterWidgetProvider>(api.get(), &feedback, std::move(faq),
                                                       [this](const std::optional<Faq>& stored) {
                                                         ++saves;
                                                         saved = stored;
                                                       });
  }
  int saves{0};
  std::optional<Faq> saved;
};

TEST_F(FaqFormTest, BlankFieldsAreRefusedInTheirFieldsAndNothingIsSent) {
  struct Case {
    const char* name;
    QString title;
    QString description;
    QString titleError;
    QString descriptionError;
  };
  const Case cases[] = {
      {"title of spaces", QStringLiteral("   "), QStringLiteral("Resposta"),
       QStringLiteral("Título é obrigatório"), QString()},
      {"description of spaces", QStringLiteral("Pergunta"), QStringLiteral(" \n "), QString(),
       QStringLiteral("Descrição é obrigatória")},
  };
  for (const Case& c : cases) {
    auto holder = form();
    // The text is set on the controller directly, as typing would leave it, spaces included; the
    // line break in the second case must count as blank too.
    holder->title().controller.setText(c.title);
    holder->description().controller.setText(c.description);
    drive(holder->save());
    // An absent error reads as an empty string here, so each row also checks that the other,
    // properly filled field is not marked.
    EXPECT_EQ(holder->title().error.value_or(QString()), c.titleError) << c.name;
    EXPECT_EQ(holder->description().error.value_or(QString()), c.descriptionError) << c.name;
    // A refused check must leave the form usable, so the loading state may not stay on.
    EXPECT_FALSE(holder->isLoading()) << c.name;
  }
  // Checked once after both rows, so a request sent by either of them would fail it.
  EXPECT_EQ(server.requestCount(QStringLiteral("faqs/")), 0);
  EXPECT_EQ(saves, 0);
}

TEST_F(FaqFormTest, ANewEntryIsSentTrimmedWithABlankLinkAsNullAndAnEditIsAPut) {
  auto holder = form();
  holder->title().controller.setText(QStringLiteral("  Como troco a senha?  "));
  holder->description().controller.setText(QStringLiteral("\n Em Perfil, toque em Senha. "));
  holder->link().controller.setText(QStringLiteral("   "));
  drive(holder->save());
  ASSERT_EQ(saves, 1);
  const QJsonObject sent = bodies(QStringLiteral("faqs/")).first();
  EXPECT_EQ(sent["question"].toString(), QStringLiteral("Como troco a senha?"));
  EXPECT_EQ(sent["answer"].toString(), QStringLiteral("Em Perfil, toque em Senha."));
  // The blank link must be sent as an explicit null and not left out or sent as an empty string,
  // hence one check for the key and one for its value.
  EXPECT_TRUE(sent.contains(QStringLiteral("youtube_link")));
  EXPECT_TRUE(sent["youtube_link"].isNull());
  ASSERT_TRUE(saved);
  // The form was opened without an entry, so this id can only come from what the server returned.
  EXPECT_GT(saved->id, 4);
  EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("FAQ salvo com sucesso")});

  // The stored entry is copied into a second form, which must start with the trimmed text and,
  // since it now has an id, save to that entry's own address.
  auto edit = form(*saved);
  EXPECT_EQ(edit->title().controller.text(), QStringLiteral("Como troco a senha?"));
  edit->link().controller.setText(QStringLiteral(" https://youtu.be/x "));
  drive(edit->save());
  ASSERT_EQ(saves, 2);
  const QString path = QStringLiteral("faqs/") + QString::number(saved->id);
  // The address contains the entry's id and has seen exactly one request, so the PUT below belongs
  // to the edit and not to the creation.
  ASSERT_EQ(server.requests(path).size(), 1);
  EXPECT_EQ(server.requests(path).first().method, QByteArray("PUT"));
  EXPECT_EQ(bodies(path).first()["youtube_link"].toString(), QStringLiteral("https://youtu.be/x"));
}

TEST_F(FaqFormTest, ARefusalKeepsTheFormAndShowsTheErrorList) {
  // Signs in again over the staff account from SetUp. The fields are valid, so the form's own
  // checks pass and the refusal has to come from the server.
  signIn(1);  // an owner: the stand-in refuses
  auto holder = form();
  holder->title().controller.setText(QStringLiteral("Pergunta"));
  holder->description().controller.setText(QStringLiteral("Resposta"));
  drive(holder->save());
  // The callback belongs to a successful save only; after a refusal the list must not be told
  // anything.
  EXPECT_EQ(saves, 0);
  ASSERT_EQ(feedback.errorAlerts.size(), 1u);
  // The text stays in place, so the user can try again without retyping it.
  EXPECT_EQ(holder->title().controller.text(), QStringLiteral("Pergunta"));
  EXPECT_FALSE(holder->isLoading());
}

}  // namespace
}  // namespace online_menu_test
