// The staff's versions: the form's checks (number, title, platform,
// description), the silent switch's hold on the mandatory one, a copy saved
// as a new version on top, edits in place, a refused delete restored where
// it was, the chips, and the stand-in's refusal for anyone but staff.
#include <QLabel>
#include <QStackedWidget>

#include "online_menu_support.h"
#include "support/pixel_colours.h"
#include "pages/versions/versions_controll_screen.h"
#include "pages/versions/versions_register_widget.h"
#include "provider/versions_controll_screen_provider.h"
#include "provider/versions_register_widget_provider.h"
#include "service/api/versions_service.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/switch_app.h"

namespace online_menu_test {
namespace {

using zunaro::Version;
using zunaro::VersionCardList;
using zunaro::VersionsControllScreen;
using zunaro::VersionsControllScreenProvider;
using zunaro::VersionsRegisterWidgetProvider;

// Every test starts signed in as staff, with the form and the screen kept apart: openForm shows
// nothing and only records what the screen asked for. A test plays the part in between: it takes
// formWith, builds a form from it, saves, then passes the stored record in saved to formSave so
// that the screen updates its rows.
class VersionsTest : public OnlineMenuFixture {
 protected:
  void SetUp() override {
    OnlineMenuFixture::SetUp();
    signIn(4);  // the maker's staff
  }
  // No version means a new record; a given one fills the form, whether it is an edit or a copy.
  // The callback captures the fixture, so a holder must not outlive the test that made it. It runs
  // only after an accepted save, which is why saves also serves to prove that refused forms went
  // no further.
  std::unique_ptr<VersionsRegisterWidgetProvider> form(std::optional<Version> version = {}) {
    return std::make_unique<VersionsRegisterWidgetProvider>(
        api.get(), &feedback, std::move(version), [this](const std::optional<Version>& stored) {
          ++saves;
          saved = stored;
        });
  }
  // Makes every field valid, so a test can then spoil just the one it is about. The default
  // description has 22 characters, above the minimum of 15.
  static void fill(VersionsRegisterWidgetProvider& holder, const QString& number,
                   const QString& description = QStringLiteral("Correções de impressão")) {
    holder.number().controller.setText(number);
    holder.title().controller.setText(QStringLiteral("Título"));
    holder.description().controller.setText(description);
    holder.setOperatingSystem(QStringLiteral("windows"));
  }
  VersionsControllScreen& openScreen() {
    zunaro::VersionsDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    // Both values are overwritten at each opening, so formSave belongs to the button tapped last
    // and has to be called before another form is opened.
    deps.openForm = [this](const std::optional<Version>& version, zunaro::VersionOnSave onSave) {
      formWith = version;
      formSave = std::move(onSave);
    };
    screen = std::make_unique<VersionsControllScreen>(
        new VersionsControllScreenProvider(deps), zunaro::ToolbarDeps{}, [this] { ++changelogs; });
    screen->resize(1100, 800);
    screen->show();
    return *screen;
  }
  // The ids come in the order of the rows, so comparing two lists checks positions as well as
  // which records are there.
  QList<qint64> shownIds() const {
    QList<qint64> ids;
    for (auto* card : screen->rows()) ids.append(card->version().id);
    return ids;
  }

  int saves{0};
  std::optional<Version> saved;
  std::unique_ptr<VersionsControllScreen> screen;
  std::optional<Version> formWith;
  zunaro::VersionOnSave formSave;
  int changelogs{0};
};

TEST_F(VersionsTest, TheNumberIsThreeWholeNumbersAndTheDescriptionFifteenCharacters) {
  struct Case {
    const char* name;
    QString number;
    QString description;
    QString numberError;
    QString descriptionError;
    bool sent;
  };
  // Both texts are 18 characters long with their spaces, so only a count taken after trimming can
  // tell them apart: 14 letters are refused and 15 pass.
  const QString fourteen = QStringLiteral("  abcdefghijklmn  ");
  const QString fifteen = QStringLiteral("  abcdefghijklmno ");
  const Case cases[] = {
      {"two parts",
       QStringLiteral("1.2"),
       fifteen,
       QStringLiteral("Versão inválida (x.x.x)"),
       {},
       false},
      {"four parts",
       QStringLiteral("1.2.3.4"),
       fifteen,
       QStringLiteral("Versão inválida (x.x.x)"),
       {},
       false},
      {"a letter",
       QStringLiteral("2.x.0"),
       fifteen,
       QStringLiteral("Versão inválida (x.x.x)"),
       {},
       false},
      {"fourteen characters",
       QStringLiteral("1.10.3"),
       fourteen,
       {},
       QStringLiteral("Descrição é obrigatória (15 caracteres)"),
       false},
      {"trailing space, fifteen characters", QStringLiteral("1.10.3 "), fifteen, {}, {}, true},
  };
  for (const Case& c : cases) {
    auto holder = form();
    fill(*holder, c.number, c.description);
    // The server is shared by all the cases and its count keeps growing, so each case looks at the
    // difference: one request if the form was accepted, none if it was refused.
    const int before = server.requestCount(QStringLiteral("versions/"));
    drive(holder->save());
    // A field without an error reads as an empty text here, which lets the table leave the
    // expected message empty for a field that passes.
    EXPECT_EQ(holder->number().error.value_or(QString()), c.numberError) << c.name;
    EXPECT_EQ(holder->description().error.value_or(QString()), c.descriptionError) << c.name;
    EXPECT_EQ(server.requestCount(QStringLiteral("versions/")) - before, c.sent ? 1 : 0) << c.name;
  }
  // The last case is the only one that sends anything, so this body is its own. The number and the
  // description were typed with outer spaces and must arrive without them; the two switches were
  // never touched and show a new version's defaults.
  const QJsonObject sent = bodies(QStringLiteral("versions/")).last();
  EXPECT_EQ(sent["version"].toString(), QStringLiteral("1.10.3"));
  EXPECT_EQ(sent["description"].toString(), QStringLiteral("abcdefghijklmno"));
  EXPECT_EQ(sent["operating_system"].toString(), QStringLiteral("windows"));
  EXPECT_TRUE(sent["is_silent"].toBool());
  EXPECT_FALSE(sent["mandatory"].toBool());
  // Counted over all five forms: the four refused ones must not have called back.
  ASSERT_EQ(saves, 1);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->version, QStringLiteral("1.10.3"));
}

TEST_F(VersionsTest, APlatformMustBeChosen) {
  auto holder = form();
  fill(*holder, QStringLiteral("1.0.0"));
  // Takes back the platform set by fill, leaving it as the only thing wrong. This check answers
  // with a toast, where the number and the description put their messages on their own fields.
  holder->setOperatingSystem(std::nullopt);
  drive(holder->save());
  EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Selecione uma plataforma")});
  EXPECT_EQ(server.requestCount(QStringLiteral("versions/")), 0);
}

TEST_F(VersionsTest, SilentTurnsMandatoryOffAndHoldsIt) {
  auto holder = form();
  EXPECT_TRUE(holder->isSilent()) << "a new version starts silent";
  EXPECT_FALSE(holder->isMandatory());
  holder->setMandatory(true);
  EXPECT_FALSE(holder->isMandatory()) << "disabled while silent";
  // Silent has to go off first, since the same call to setMandatory was ignored while it was on.
  holder->setSilent(false);
  holder->setMandatory(true);
  EXPECT_TRUE(holder->isMandatory());
  // Going silent also clears a mandatory choice already made, so the two can't be on together.
  holder->setSilent(true);
  EXPECT_FALSE(holder->isMandatory());

  // The switches on screen follow.
  auto* widget = new zunaro::VersionsRegisterWidget(form().release());
  // The widget takes over the provider released to it, and this pointer deletes the widget at the
  // end of the test.
  std::unique_ptr<QWidget> owner(widget);
  widget->show();
  EXPECT_TRUE(widget->mandatorySwitch()->options().isDisabled);
  EXPECT_FALSE(widget->mandatorySwitch()->options().value);
  // The tap goes through the switch itself, so it checks both directions: the provider learns of
  // the change, and the other switch is enabled again from the provider's new state.
  tap(widget->silentSwitch());
  EXPECT_FALSE(widget->provider().isSilent());
  EXPECT_FALSE(widget->mandatorySwitch()->options().isDisabled);
  EXPECT_EQ(zunaro::VersionsRegisterWidget::titleFor(widget->provider()),
            QStringLiteral("Nova versão"));
}

TEST_F(VersionsTest, ACopyIsSavedAsANewVersionOnTopAndAnEditKeepsItsPlace) {
  auto& view = openScreen();
  // The list arrives from the server after the screen is shown. The assertion is fatal because the
  // lines below index into the rows.
  ASSERT_TRUE(waitUntil([&] { return view.rows().size() == 4; }));
  EXPECT_EQ(shownIds(), (QList<qint64>{4, 3, 2, 1}));
  tap(view.changelogButton());
  EXPECT_EQ(changelogs, 1);

  auto* original = view.rows()[1];
  tapOn(original, original->buttonRect(VersionCardList::copyTarget));
  ASSERT_TRUE(formWith);
  // The id decides how the form saves. A copy carries 0 and is created with a POST to "versions/",
  // while an edit keeps its id and goes as a PUT to "versions/" plus that id.
  EXPECT_EQ(formWith->id, 0);
  EXPECT_EQ(formWith->version, original->version().version);
  EXPECT_EQ(formWith->createdAt, original->version().createdAt) << "a copy keeps its dates";
  auto copy = form(formWith);
  // The title depends on whether a version was given, not on its id: this copy has id 0 and is
  // saved as a new record, yet it reads as an edit.
  EXPECT_EQ(zunaro::VersionsRegisterWidget::titleFor(*copy), QStringLiteral("Editar versão"));
  copy->number().controller.setText(QStringLiteral("2.5.0"));
  drive(copy->save());
  ASSERT_EQ(saves, 1);
  ASSERT_EQ(server.requests(QStringLiteral("versions/")).size(), 1) << "a POST";
  // The screen places the record it is handed at once, so the rows are checked without waiting for
  // the server.
  formSave(saved);
  ASSERT_EQ(view.rows().size(), 5);
  EXPECT_EQ(view.rows().first()->version().version, QStringLiteral("2.5.0"));

  // The copy on top pushed the others down by one: the ids are now the new one, 4, 3, 2, 1, so
  // index 2 is the card that was copied from index 1.
  auto* second = view.rows()[2];
  const qint64 id = second->version().id;
  tapOn(second, second->buttonRect(VersionCardList::editTarget));
  ASSERT_TRUE(formWith);
  EXPECT_EQ(formWith->id, id);
  auto edit = form(formWith);
  edit->title().controller.setText(QStringLiteral("Título novo"));
  drive(edit->save());
  const QString path = QStringLiteral("versions/") + QString::number(id);
  ASSERT_EQ(server.requests(path).size(), 1);
  EXPECT_EQ(server.requests(path).first().method, QByteArray("PUT"));
  // This is the callback recorded when the edit button was tapped, no longer the copy's. The row
  // is then looked up again by its index rather than through the earlier pointer.
  formSave(saved);
  EXPECT_EQ(view.rows()[2]->version().id, id);
  EXPECT_EQ(view.rows()[2]->version().title, QStringLiteral("Título novo"));
  QTest::qWait(30);
  shoot(&view, "versions_screen");
}

TEST_F(VersionsTest, ARefusedOrFailedDeleteComesBackWhereItWas) {
  auto& view = openScreen();
  ASSERT_TRUE(waitUntil([&] { return view.rows().size() == 4; }));
  const QList<qint64> before = shownIds();
  struct Case {
    const char* name;
    standin::StandinFault fault;
    QString toast;
  };
  const Case cases[] = {
      {"refused with a message",
       standin::StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Em uso"}}),
       QStringLiteral("Em uso")},
      {"refused without one", standin::StandinFault::error(422, QJsonObject{{"code", 422}}),
       QStringLiteral("Falha ao excluir versão")},
  };
  for (const Case& c : cases) {
    feedback.toasts.clear();
    // The fault is used up by one request, so the next case and the accepted delete at the end
    // start from a server without it.
    server.setFault(QStringLiteral("DELETE versions/3"), c.fault.once());
    // The answer has to be queued before the tap, because the confirmation is asked, and checked
    // below, without any wait.
    feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
    tapOn(view.rows()[1], view.rows()[1]->buttonRect(VersionCardList::deleteTarget));
    ASSERT_FALSE(feedback.alerts.empty());
    EXPECT_EQ(feedback.alerts.back().message,
              QStringLiteral(
                  "Deseja realmente excluir a versão 2.4.0 do ios? Essa ação é irreversível!"));
    EXPECT_EQ(feedback.alerts.back().options.title, QStringLiteral("Excluir versão"));
    // The toasts were cleared at the top of the loop, so a message left by the previous case can't
    // end this wait early.
    ASSERT_TRUE(waitUntil([&] { return !feedback.toasts.empty(); })) << c.name;
    EXPECT_EQ(feedback.toasts.back().message, c.toast) << c.name;
    EXPECT_FALSE(feedback.toasts.back().options.type.has_value()) << c.name << ": a plain toast";
    // The record is back at index 1, which is also what lets the next round tap the same row
    // again.
    EXPECT_EQ(shownIds(), before) << c.name;
  }
  // Accepted: gone at once and for good.
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  tapOn(view.rows()[1], view.rows()[1]->buttonRect(VersionCardList::deleteTarget));
  // Checked with no wait after the tap: the row goes before the server has answered, and only a
  // refusal brings it back.
  EXPECT_EQ(shownIds(), (QList<qint64>{4, 2, 1}));
  // Two refused deletes and the accepted one make three, since requests met by a fault are counted
  // too.
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(QStringLiteral("versions/3")) == 3; }));
  // Leaves time for the reply to be handled, so a row put back by mistake would show in the last
  // check.
  QTest::qWait(30);
  EXPECT_EQ(shownIds(), (QList<qint64>{4, 2, 1}));
}

TEST_F(VersionsTest, ChipsNameThePlatformWithItsIconOnlyForTheSixKnownOnes) {
  auto& view = openScreen();
  ASSERT_TRUE(waitUntil([&] { return view.rows().size() == 4; }));
  for (auto* card : view.rows()) {
    // The expectation is worked out from each record's own platform, so the test doesn't depend on
    // which row holds an unknown one.
    const bool known =
        VersionsRegisterWidgetProvider::platforms().contains(card->version().operatingSystem);
    const std::string platform = card->version().operatingSystem.toStdString();
    EXPECT_EQ(card->hasSystemIcon(), known) << platform;
    const VersionCardList::Chip system = card->systemChip();
    EXPECT_EQ(!system.iconRect.isEmpty(), known) << platform;
    // The icon is painted white on the chip's fill.
    int white = 0;
    const QImage painted = card->grab().toImage();
    // For a platform without an icon the rectangle is empty, its bottom or right lying before its
    // top or left. The loops then count nothing and white stays 0, as expected for an unknown
    // platform.
    for (int y = system.iconRect.top(); y <= system.iconRect.bottom(); ++y) {
      for (int x = system.iconRect.left(); x <= system.iconRect.right(); ++x) {
        white += testing_support::nearColour(painted.pixelColor(x, y), Qt::white, 40) ? 1 : 0;
      }
    }
    EXPECT_EQ(white > 0, known) << platform;
    EXPECT_TRUE(system.text.contains(card->version().operatingSystem));
    EXPECT_EQ(card->mandatoryChip().text, card->version().mandatory ? QStringLiteral("Obrigatória")
                                                                    : QStringLiteral("Opcional"));
  }
}

// The card as the keyboard and the eye meet it: "copiar", "alterar" and
// "excluir" are its targets, Tab walks them and Return, Space or Enter
// presses the one it is on; the card grows with its texts, the buttons
// spread along its height.
TEST_F(VersionsTest, TheCardsButtonsAreReachedByTabAndItGrowsWithItsTexts) {
  struct Case {
    const char* name;
    QString description;
    // The buttons' tops: under 4 of shadow and 12 of padding, 33 high with
    // gaps of 6 while the texts are shorter than their column; further
    // apart down a taller card.
    QList<int> tops;
  };
  // The short card must come first, as the long one is measured against its height and chip
  // position. Its tops follow from the sizes above: 4 + 12 = 16, 16 + 33 + 6 = 55 and 55 + 39 =
  // 94.
  const Case cases[] = {
      {"short", QStringLiteral("Correções de impressão"), {16, 55, 94}},
      {"long", QStringLiteral("palavra ").repeated(80), {}},
  };
  int shortHeight = 0;
  int shortChipTop = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Version version;
    version.id = 7;
    version.title = QStringLiteral("Versão");
    version.version = QStringLiteral("1.2.3");
    version.operatingSystem = QStringLiteral("android");
    version.description = c.description;
    VersionCardList card(version);
    // No layout holds the card, so the test gives it the height its texts ask for at this width.
    card.resize(700, card.heightForWidth(700));
    card.show();
    // The key presses further down depend on focus, which needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    QList<int> tops;
    for (int target : {VersionCardList::copyTarget, VersionCardList::editTarget,
                       VersionCardList::deleteTarget}) {
      EXPECT_EQ(card.buttonRect(target).size(), QSize(120, 33));
      // QRect::right() is the last column inside the rectangle, hence the final 1: 700 - 4 - 16 -
      // 1 = 679, and a width of 120 puts the left edge at 560.
      EXPECT_EQ(card.buttonRect(target).right(), 700 - 4 - 16 - 1);
      tops << card.buttonRect(target).top();
    }
    if (!c.tops.isEmpty()) {
      EXPECT_EQ(tops, c.tops);
      shortHeight = card.height();
      shortChipTop = card.systemChip().rect.top();
    } else {
      EXPECT_GT(card.height(), shortHeight + 40);
      EXPECT_GT(tops[0], 16);
      // Strictly more than the 39 that separates two tops on a short card, so the extra height
      // really goes between the buttons.
      EXPECT_GT(tops[1], tops[0] + 33 + 6);
      EXPECT_GT(tops[2], tops[1] + 33 + 6);
      // The chips stay under the description.
      EXPECT_GT(card.systemChip().rect.top(), shortChipTop + 40);
    }
    QStringList names;
    for (const auto& target : card.targets()) {
      names << target.name;
      EXPECT_TRUE(card.faceRect().contains(target.rect));
    }
    // The order matters as well as the names, since the Tab steps below visit the targets in this
    // same order.
    EXPECT_EQ(names, (QStringList{zunaro::Translations::tr(QStringLiteral("copiar")),
                                  zunaro::Translations::tr(QStringLiteral("alterar")),
                                  zunaro::Translations::tr(QStringLiteral("excluir"))}));
    int copies = 0;
    int edits = 0;
    int deletes = 0;
    QObject::connect(&card, &VersionCardList::copyRequested, [&] { ++copies; });
    QObject::connect(&card, &VersionCardList::editRequested, [&] { ++edits; });
    QObject::connect(&card, &VersionCardList::deleteRequested, [&] { ++deletes; });
    card.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(card.focusedTarget(), int(VersionCardList::copyTarget));
    QTest::keyClick(&card, Qt::Key_Return);
    EXPECT_EQ(copies, 1);
    QTest::keyClick(&card, Qt::Key_Tab);
    ASSERT_EQ(card.focusedTarget(), int(VersionCardList::editTarget));
    QTest::keyClick(&card, Qt::Key_Space);
    EXPECT_EQ(edits, 1);
    QTest::keyClick(&card, Qt::Key_Tab);
    ASSERT_EQ(card.focusedTarget(), int(VersionCardList::deleteTarget));
    // Qt reports the keypad's Enter as a key of its own, apart from Key_Return, so it needs its
    // own check.
    QTest::keyClick(&card, Qt::Key_Enter);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(edits, 1);
    // A click between the buttons presses none.
    const QRect copy = card.buttonRect(VersionCardList::copyTarget);
    const QRect edit = card.buttonRect(VersionCardList::editTarget);
    // On the short card the copy button ends at 48 and the edit button starts at 55, so the click
    // lands at 51, inside the gap.
    QTest::mouseClick(&card, Qt::LeftButton, {},
                      QPoint(copy.center().x(), (copy.bottom() + edit.top()) / 2));
    QTest::mouseClick(&card, Qt::LeftButton, {}, card.faceRect().center() - QPoint(200, 0));
    EXPECT_EQ(copies + edits + deletes, 3);
  }
}

TEST_F(VersionsTest, OthersAreRefusedByTheServer) {
  // Replaces the staff session made by SetUp, so both calls below go out as another user.
  signIn(1);
  zunaro::JsonObject body;
  body["page"] = 1;
  body["per_page"] = 45;
  body["query"] = "";
  auto listed = drive(zunaro::VersionsService::list(*api, zunaro::Json(body)));
  ASSERT_FALSE(listed.ok());
  EXPECT_EQ(listed.error().httpStatus, 403);
  auto removed = drive(zunaro::VersionsService::remove(*api, 1));
  ASSERT_FALSE(removed.ok());
  EXPECT_EQ(removed.error().httpStatus, 403);
  // Read straight from the store: the refused delete must have left all four records, not merely
  // answered with an error.
  EXPECT_EQ(server.store().rows(QStringLiteral("versions")).size(), 4);
}

TEST_F(VersionsTest, TheUpdateCheckGetsTheHighestIdOfItsSystem) {
  zunaro::JsonObject ask;
  ask["operating_system"] = "windows";
  auto before = drive(zunaro::VersionsService::checkUpdate(*api, zunaro::Json(ask)));
  ASSERT_TRUE(before.ok());
  // The seeded ids go up to 4, yet the answer is 1, so the highest id is looked for among the
  // records of the system asked for.
  EXPECT_EQ(before.value().as_object().at("id").as_int64(), 1);
  auto holder = form();
  fill(*holder, QStringLiteral("0.9.0"));
  drive(holder->save());
  ASSERT_TRUE(saved);
  auto after = drive(zunaro::VersionsService::checkUpdate(*api, zunaro::Json(ask)));
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(after.value().as_object().at("id").as_int64(), saved->id)
      << "the last record, whatever its number";
}

}  // namespace
}  // namespace online_menu_test
