// The new-order sound sheet opened from the dashboard's bell: what it
// shows from the stored values, its previews on its own player, and the
// next live order playing what was saved.
#include <QLabel>
#include <QTest>

#include "open_orders_fixture.h"
#include "translations/localization_scope.h"
#include "pages/dashboard/dashboard_sheets.h"
#include "provider/notification_settings_modal_provider.h"
#include "service/live/order_websocket_handler.h"
#include "singleton/configurations_singleton.h"
#include "support/pusher_wait.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"

namespace shell_test {
namespace {

using zunaro::NotificationSettingsModalProvider;

// Runs the real dashboard and sheet over a fake audio player. The store and the player both come
// from the scope the dashboard is built with, so a value written through store() before
// openSheet() is what the sheet reads, and what the sheet saves can be read back the same way.
class NotificationSoundTest : public OpenOrdersTabFixture {
 protected:
  void SetUp() override {
    OpenOrdersTabFixture::SetUp();
    // The toasts are compared as Portuguese text, so the locale is fixed before any widget is
    // built.
    scope.get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  }
  zunaro::PreferencesStore& store() { return scope.get<zunaro::ConfigurationsSingleton>().store(); }
  testing_support::FakeAudioPlayer& audio() {
    // The plugin must already be registered, because the result of find is dereferenced at once. A
    // cast to a reference throws if the registered player is not the fake, so a wrong setup cannot
    // go unnoticed.
    return dynamic_cast<testing_support::FakeAudioPlayer&>(
        *scope.get<zunaro::PluginDirectory>().find<zunaro::AudioPlayerPlugin>());
  }
  // The sheet opened by the bell, and its content.
  zunaro::NotificationSettingsModalWidget* openSheet() {
    // Signing in comes first: it sets the navigator and checks the company whose cached orders
    // open() then clears.
    signIn();
    open();
    QTest::mouseClick(screen->notificationsAction(), Qt::LeftButton);
    // Null after three seconds without a sheet, or when the sheet holds other content, so callers
    // assert on the result before using it.
    if (!QTest::qWaitFor([&] { return shownSheet() != nullptr; }, 3000)) return nullptr;
    return shownSheet()->findChild<zunaro::NotificationSettingsModalWidget*>();
  }
  zunaro::BottomSheetDialog* shownSheet() {
    // Visibility is the test, not existence: a hidden sheet object counts as closed, which is what
    // the waits for closing rely on.
    for (auto* sheet : screen->findChildren<zunaro::BottomSheetDialog*>()) {
      if (sheet->isVisible()) return sheet;
    }
    // A sheet that is not a descendant of the screen is still found here among the application's
    // top-level windows.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top);
      if (sheet && sheet->isVisible()) return sheet;
    }
    return nullptr;
  }
  // The tile of a sound that shows it chosen (its label bold).
  static QString chosenSound(zunaro::NotificationSettingsModalWidget* sheet) {
    for (QWidget* tile : sheet->tiles()) {
      auto* label = tile->findChild<QLabel*>(QStringLiteral("soundLabel"));
      // The bold label is the only sign of choice read here. An empty string comes back when no
      // tile is bold, which matches no sound name.
      if (label && label->font().bold()) return tile->objectName();
    }
    return {};
  }
};

TEST_F(NotificationSoundTest, TheStoredValuesShowWithTheirDefaultsAndBounds) {
  // An empty optional leaves the key absent. The count is a QVariant so that a row can store
  // either a number or text under the same key.
  struct Case {
    const char* what;
    std::optional<QString> sound;
    std::optional<QVariant> times;
    QString shownSound;
    int shownTimes;
  } cases[] = {
      {"nothing saved", std::nullopt, std::nullopt, QStringLiteral("ring.mp3"), 10},
      {"unknown name, above 20", QStringLiteral("../../evil.wav"), QVariant(25),
       QStringLiteral("ring.mp3"), 20},
      {"below 1", QStringLiteral("arcade.wav"), QVariant(-3), QStringLiteral("arcade.wav"), 1},
      {"count as text", QStringLiteral("musical.wav"), QVariant(QStringLiteral("cinco")),
       QStringLiteral("musical.wav"), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one store, so both keys are cleared first; otherwise a row that leaves a key
    // absent could read an earlier value.
    store().remove(QStringLiteral("notificationSound"));
    store().remove(QStringLiteral("notificationSoundTimes"));
    if (c.sound) store().setString(QStringLiteral("notificationSound"), *c.sound);
    // The variant's own type picks the writer: 25 is stored as an integer, "cinco" as a string
    // that cannot be read as a count and so shows as 10.
    if (c.times && c.times->typeId() == QMetaType::Int) {
      store().setInt(QStringLiteral("notificationSoundTimes"), c.times->toInt());
    } else if (c.times) {
      store().setString(QStringLiteral("notificationSoundTimes"), c.times->toString());
    }
    // Built after the writes, so each row gets a holder that starts from its own stored values.
    NotificationSettingsModalProvider holder(store(), &audio(), feedback);
    EXPECT_EQ(holder.selectedSound(), c.shownSound);
    EXPECT_EQ(holder.times(), c.shownTimes);
    // At the bounds one direction is closed: a stored -3 shows as 1 and cannot go down, a stored
    // 25 shows as 20 and cannot go up.
    EXPECT_EQ(holder.canDecrease(), c.shownTimes > 1);
    EXPECT_EQ(holder.canIncrease(), c.shownTimes < 20);
  }
  // The count never leaves 1..20.
  NotificationSettingsModalProvider holder(store(), &audio(), feedback);
  // The last row left text as the count, so this holder starts at 10. Ten steps reach 20 and the
  // other twenty must change nothing.
  for (int i = 0; i < 30; ++i) holder.changeTimes(1);
  EXPECT_EQ(holder.times(), 20);
  // From 20, nineteen steps reach 1; the remaining eleven would give -10 without the lower bound.
  for (int i = 0; i < 30; ++i) holder.changeTimes(-1);
  EXPECT_EQ(holder.times(), 1);
}

TEST_F(NotificationSoundTest, TheSheetOpensWithTheStoredChoiceAndAnOutsideTapStoresNothing) {
  // Both values are unusable as they stand, so what the sheet shows differs from what is stored,
  // and a write-back of the corrected values would be noticed at the end.
  store().setString(QStringLiteral("notificationSound"), QStringLiteral("nao-existe.mp3"));
  store().setInt(QStringLiteral("notificationSoundTimes"), 25);
  zunaro::NotificationSettingsModalWidget* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  // Fatal on a mismatch, because a tile is taken by index further down.
  ASSERT_EQ(sheet->tiles().size(), 6);
  EXPECT_EQ(chosenSound(sheet), QStringLiteral("ring.mp3"));
  EXPECT_EQ(sheet->timesLabel()->text(), QStringLiteral("20"));
  EXPECT_TRUE(sheet->plusButton()->options().isDisabled);
  EXPECT_FALSE(sheet->minusButton()->options().isDisabled);
  // Saves a picture only when the variable is set; the short wait lets the sheet finish painting,
  // and no expectation depends on it.
  if (const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !shots.isEmpty()) {
    QTest::qWait(100);
    shownSheet()->grab().save(shots + QStringLiteral("/notification_sound.png"));
  }
  // A tap on a tile chooses it; minus lowers the count.
  QTest::mouseClick(sheet->tiles()[2], Qt::LeftButton, {}, QPoint(30, 10));
  EXPECT_EQ(chosenSound(sheet), QStringLiteral("arcade.wav"));
  QTest::mouseClick(sheet->minusButton(), Qt::LeftButton);
  EXPECT_EQ(sheet->timesLabel()->text(), QStringLiteral("19"));
  EXPECT_FALSE(sheet->plusButton()->options().isDisabled);
  // Closed by a tap outside the panel: nothing stored.
  zunaro::BottomSheetDialog* dialog = shownSheet();
  // The click goes to the dialog itself, near its top left corner, where the panel does not reach.
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownSheet() == nullptr; }, 3000));
  // Neither the edits (arcade.wav, 19) nor the corrected values (ring.mp3, 20) may have replaced
  // the stored ones.
  EXPECT_EQ(store().getString(QStringLiteral("notificationSound")),
            QStringLiteral("nao-existe.mp3"));
  EXPECT_EQ(store().getInt(QStringLiteral("notificationSoundTimes")), 25);
}

TEST_F(NotificationSoundTest, PreviewsStopEachOtherAndClosingReleasesThePlayer) {
  // One asset is missing on this machine.
  audio().missing = QStringLiteral("songs/success_tone.wav");
  zunaro::NotificationSettingsModalWidget* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  // Counted relative to the sounds that exist already, so players made by other parts do not
  // matter.
  const int before = audio().sounds.size();
  QTest::mouseClick(sheet->previewButton(QStringLiteral("musical.wav")), Qt::LeftButton);
  QTest::mouseClick(sheet->previewButton(QStringLiteral("interface.wav")), Qt::LeftButton);
  // One player of the sheet's own, stopped before each play.
  ASSERT_EQ(audio().sounds.size(), before + 1);
  // The shared pointer keeps the fake readable after the sheet has let go of its player.
  std::shared_ptr<testing_support::FakeSound> preview = audio().last();
  EXPECT_EQ(preview->plays, (QStringList{QStringLiteral("songs/musical.wav"),
                                         QStringLiteral("songs/interface.wav")}));
  // Two stops for two plays: the first preview is preceded by one as well, although nothing was
  // playing.
  EXPECT_EQ(preview->stops, 2);
  EXPECT_TRUE(preview->playing);
  // A preview chooses nothing.
  EXPECT_EQ(chosenSound(sheet), QStringLiteral("ring.mp3"));

  // A missing sound: a plain toast, the sheet stays usable.
  QTest::mouseClick(sheet->previewButton(QStringLiteral("success_tone.wav")), Qt::LeftButton);
  // Must hold before back() is called, which is undefined on an empty list.
  ASSERT_FALSE(feedback->toasts.empty());
  EXPECT_EQ(feedback->toasts.back().message,
            QStringLiteral("som não encontrado: songs/success_tone.wav"));
  EXPECT_FALSE(feedback->toasts.back().options.type.has_value());
  // A device failure after the start: the same.
  preview->fail(QStringLiteral("dispositivo de áudio removido"));
  // The player's error text reaches the user unchanged.
  EXPECT_EQ(feedback->toasts.back().message, QStringLiteral("dispositivo de áudio removido"));

  shownSheet()->closeButton()->click();
  // The release is waited for, since it need not happen within the click that closes the sheet.
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview->released; }, 3000));
  EXPECT_FALSE(preview->playing);
}

TEST_F(NotificationSoundTest, ASavedChoiceIsWhatTheNextLiveOrderPlays) {
  zunaro::NotificationSettingsModalWidget* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  // Aimed near the tile's corner, because without a point the click would land at its centre.
  QTest::mouseClick(sheet->tiles()[2], Qt::LeftButton, {}, QPoint(30, 10));
  // Nothing was stored, so the count starts at the default 10 and seven clicks bring it to 3.
  for (int i = 0; i < 7; ++i) QTest::mouseClick(sheet->minusButton(), Qt::LeftButton);
  EXPECT_EQ(sheet->timesLabel()->text(), QStringLiteral("3"));
  QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
  // The store is read only once the sheet has gone.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownSheet() == nullptr; }, 3000));
  EXPECT_EQ(store().getString(QStringLiteral("notificationSound")), QStringLiteral("arcade.wav"));
  EXPECT_EQ(store().getInt(QStringLiteral("notificationSoundTimes")), 3);
  ASSERT_FALSE(feedback->toasts.empty());
  EXPECT_EQ(feedback->toasts.back().message, QStringLiteral("Configurações salvas com sucesso!"));
  EXPECT_FALSE(feedback->toasts.back().options.type.has_value());

  // A customer's order arrives over the live channel.
  ASSERT_TRUE(
      testing_support::waitForSubscribers(server.pusher(), QStringLiteral("private-company.1"), 1));
  zunaro::OrderWebSocketHandler& handler = scope.get<zunaro::OrderWebSocketHandler>();
  // Taken before the order is sent, so the wait below reacts only to a sound created for it.
  const int before = audio().sounds.size();
  // Sent only once the channel has its subscriber, as an event published earlier would not be
  // delivered.
  ASSERT_FALSE(server.orders().simulate(1, QStringLiteral("online_order")).isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return audio().sounds.size() > before; }, 5000));
  std::shared_ptr<testing_support::FakeSound> ring = audio().last();
  // Each complete() ends one playback and lets the handler start the next. The limit of ten keeps
  // a handler that never stops from hanging the test.
  for (int i = 0; i < 10 && handler.isPlaying(); ++i) ring->complete();
  EXPECT_FALSE(handler.isPlaying());
  // Three copies of the path: the saved count and the saved sound together.
  EXPECT_EQ(ring->plays, QStringList(3, QStringLiteral("songs/arcade.wav")));
}

}  // namespace
}  // namespace shell_test
