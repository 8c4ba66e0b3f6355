// The online-menu QR card's picture: saved at once, a cancel that writes
// nothing, the poster alone at the window's pixel ratio with the wave and
// the link's QR matrix, the reveal of the saved file, and the file name
// from the slug.
#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <qrencode.h>

#include "interface/process_control.h"
#include "main/ui_feedback.h"
#include "online_menu_support.h"
#include "pages/online_menu/generate_qr_code_menu_widget.h"
#include "routes/navigation_service.h"
#include "singleton/alerts.h"

namespace online_menu_test {
namespace {

using zunaro::Alerts;
using zunaro::GenerateQrCodeMenuWidgetProvider;

// Drives the online-menu card through its real dialog, with the answer of the save dialog scripted
// and each question to it recorded. Most cases set the answer first, open the card and press save
// in one step, then wait for the file, the toast or the recorded question, since the work goes on
// in a coroutine. The saved picture is read back from disk and compared with the live poster
// widget and with a freshly encoded QR matrix. File naming is checked without a window. The scaled
// case starts this same test binary again as a child, and the two processes exchange results
// through an environment variable and two files.
const QString kMenuLink = QStringLiteral("https://cardapio.example/menu/pizzaria-do-ze");

// The save dialog asked as the card's opener asks it, without a window.
QCoro::Task<QString> askTheFakeDialog(testing_support::FakeSaveDialog* dialog, QString suggested) {
  zunaro::FileDialogOptions options;
  options.suggestedName = suggested;
  std::optional<QString> chosen;
  // The local is read straight after the call, so this relies on the callback having run before
  // saveFile returns. A cancel leaves it unset and becomes an empty string.
  dialog->saveFile(nullptr, options, [&chosen](std::optional<QString> path) { chosen = path; });
  co_return chosen.value_or(QString());
}

// Adds to the shared fixture a feedback object that shows toasts on the overlay. The inherited
// feedback records messages in a list instead, so checks here read overlayText() and not
// toastTexts().
class QrCardTest : public OnlineMenuFixture {
 protected:
  // Call it only after SetUp, because the launcher and the selector are looked up through the
  // registrar that SetUp installs.
  zunaro::MenuCardDeps card() {
    zunaro::MenuCardDeps deps;
    deps.launcher = launcher();
    deps.files = selector();
    deps.feedback = &toasts;
    return deps;
  }
  // Opens the card and presses "salvar" at once, before anything waits.
  QDialog* openAndSave(std::optional<QString> table = std::nullopt) {
    // The task is kept in a member and not awaited, as the test has to act while the card is still
    // open. A later call replaces the previous task.
    closed = std::make_unique<QCoro::Task<void>>(
        Alerts::alertMenuOnline(&window, card(), kMenuLink, std::move(table)));
    QDialog* dialog = nullptr;
    // With several dialogs open the last in the list wins, so an earlier card must be closed
    // before this is called again. Only when none is open yet does it wait for the card by name.
    for (QDialog* open : zunaro::DialogService::instance().openDialogs()) dialog = open;
    if (!dialog) dialog = dialogNamed(QStringLiteral("menuQrDialog"));
    if (!dialog) return nullptr;
    auto* save = dialog->findChild<QAbstractButton*>(QStringLiteral("saveCard"));
    if (!save) return nullptr;
    // Clicking without first returning to the event loop is the point: the poster may not have
    // been painted yet, and the save has to cope with that. A null return means the card or its
    // button was not found.
    save->click();
    return dialog;
  }
  // The save's toasts, on the toast overlay as in the application.
  zunaro::UiFeedback toasts{scope.get<zunaro::NavigationService>(),
                            zunaro::ProcessControl::instance()};
  // Removed with its contents when the fixture goes, so a file saved by one test is not seen by
  // the next.
  QTemporaryDir folder;
  std::unique_ptr<QCoro::Task<void>> closed;
};

// Follows one save from the click to the file manager: the proposed name, the pixels, the QR code,
// the toast and the tap on it.
TEST_F(QrCardTest, SavedAtOnceTheWholePosterAloneAndATapRevealsIt) {
  const QString path = folder.filePath(QStringLiteral("cartaz.png"));
  // The answer must be in place before the click, because the dialog may be asked as soon as the
  // poster is ready.
  saves->answer = path;
  QDialog* dialog = openAndSave();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }));
  ASSERT_EQ(saves->asked.size(), 1u);
  EXPECT_EQ(saves->asked[0].suggestedName, QStringLiteral("cardapio.png")) << "empty slug";
  EXPECT_EQ(saves->asked[0].nameFilters, QStringList{QStringLiteral("PNG (*.png)")});

  QWidget* poster = dialog->findChild<QWidget*>(QStringLiteral("poster"));
  ASSERT_NE(poster, nullptr);
  const QImage picture(path);
  ASSERT_FALSE(picture.isNull()) << "the file opens as an image";
  // Without a native window handle the ratio falls back to 1, and the picture is then expected at
  // the poster's logical size.
  const double ratio = window.windowHandle() ? window.windowHandle()->devicePixelRatio() : 1.0;
  EXPECT_EQ(picture.size(), poster->size() * ratio);
  EXPECT_EQ(picture.height(), int(950 * ratio));
  // No top bar: the first row is the poster's own colour, and below the
  // wave (bottom left, away from the mobile illustration) it is black.
  const QColor top = picture.pixelColor(4, 4);
  EXPECT_EQ(top.rgb(), QColor::fromRgba(0xFF1E487B).rgb()) << "the primary colour, not a bar";
  // Six pixels in from the left, the wave has to cross somewhere between 30 % of the height (row
  // 285 of 950 at ratio 1) and the bottom. The two samples check one side each, so moving the wave
  // beyond either of them breaks this test.
  EXPECT_EQ(picture.pixelColor(6, picture.height() - 6).rgb(), QColor(Qt::black).rgb());
  EXPECT_EQ(picture.pixelColor(6, int(0.3 * picture.height())).rgb(), top.rgb())
      << "above the wave on the left";

  // The link's QR matrix, module by module.
  QWidget* qr = dialog->findChild<QWidget*>(QStringLiteral("qrCode"));
  ASSERT_NE(qr, nullptr);
  // The picture holds the poster alone, so the code's position is taken relative to the poster and
  // not to the dialog.
  const QPoint origin = qr->mapTo(poster, QPoint(0, 0));
  // Encoded here independently of the widget, with version 0 (the smallest that fits), level L and
  // 8-bit mode. Other settings in the widget would give another matrix and many wrong modules. The
  // deleter frees the C structure on every way out of the test.
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeString(kMenuLink.toUtf8().constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1),
      &QRcode_free);
  ASSERT_TRUE(code);
  // The code is 210 px wide with a 10 px margin on each side. The 44 bytes of this link fit
  // version 3, 29 modules wide, so one module is 190 / 29, about 6.55 px, and the first centre
  // lies about 13.3 px from the corner.
  const double module = (210.0 - 20.0) / code->width;
  int wrong = 0;
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // The lowest bit of each libqrencode byte tells dark from light; the other bits describe the
      // module's role and must be masked off.
      const bool dark = code->data[y * code->width + x] & 1;
      const QPointF centre(origin.x() + 10 + (x + 0.5) * module,
                           origin.y() + 10 + (y + 0.5) * module);
      // Positions are logical until here and are scaled only when the pixel is read. Sampling the
      // centre keeps smoothed module edges out of the result.
      const int grey = qGray(picture.pixel((centre * ratio).toPoint()));
      // Mismatches are counted and checked once at the end, so a shifted code gives one failure
      // and not hundreds.
      if ((grey < 128) != dark) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);

  // The toast gets its own wait because the file can exist before the message is shown.
  ASSERT_TRUE(
      waitUntil([&] { return overlayText().startsWith(QStringLiteral("Imagem salva em: ")); }));
  EXPECT_EQ(overlayText(), QStringLiteral("Imagem salva em: ") + path);
  tap(scope.get<zunaro::ToastOverlay>().current());
  ASSERT_TRUE(waitUntil([&] { return !fileManager->revealed.isEmpty(); }));
  EXPECT_EQ(fileManager->revealed, QStringList{path});
  shoot(dialog, "menu_qr_card");
  shoot(poster, "menu_qr_poster");
}

// Guards the silent way out: no file, no toast, and a card that can still be used.
TEST_F(QrCardTest, ACancelledSaveWritesNothingAndSaysNothing) {
  saves->answer = std::nullopt;
  QDialog* dialog = openAndSave();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitUntil([&] { return saves->asked.size() == 1; }));
  // The question has been recorded by now, but its answer may still be on its way through the
  // coroutine. The short pause gives a wrong write or toast time to appear before the checks.
  QTest::qWait(50);
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(overlayText().isEmpty());
  EXPECT_TRUE(dialog->isVisible()) << "the card stays open";
}

// Escape goes to whatever holds the keyboard, as a key press would.
void pressEscape(QWidget* dialog) {
  // Falls back from the focused widget to the active window and then to the dialog, since a
  // platform without a window manager may report neither of the first two.
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) target = dialog;
  QTest::keyClick(target, Qt::Key_Escape);
}

TEST_F(QrCardTest, EscapeClosesTheCardAfterASave) {
  const QString path = folder.filePath(QStringLiteral("cartaz.png"));
  saves->answer = path;
  QDialog* dialog = openAndSave();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }));
  // Waiting for the toast puts it on screen before the key is pressed, so the test also shows that
  // the toast does not keep Escape from the card.
  ASSERT_TRUE(waitUntil([&] { return !overlayText().isEmpty(); }));
  pressEscape(dialog);
  EXPECT_TRUE(waitUntil([&] { return !dialog->isVisible(); })) << "the card still open";
}

// In a short window the poster scrolls under the bar; saving and closing
// stay in reach at every scroll position.
TEST_F(QrCardTest, InAShortWindowTheBarStaysAndThePosterScrolls) {
  // The window is shrunk before the card opens, so the card is laid out for the small size from
  // the start. Save is not pressed in this test.
  window.resize(800, 600);
  ASSERT_TRUE(waitUntil([&] { return window.size() == QSize(800, 600); }));
  saves->answer = std::nullopt;
  closed = std::make_unique<QCoro::Task<void>>(Alerts::alertMenuOnline(&window, card(), kMenuLink));
  QDialog* dialog = dialogNamed(QStringLiteral("menuQrDialog"));
  ASSERT_NE(dialog, nullptr);
  auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("posterScroll"));
  ASSERT_NE(scroll, nullptr);
  ASSERT_TRUE(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }))
      << "the 950 px poster cannot fit 600 px";
  const QRect shown = dialog->rect();
  // True only if the button is visible, lies wholly within both the dialog and its sheet, and has
  // a visible region equal to its full rectangle. The last condition catches a button that is
  // inside by its geometry but clipped by a parent.
  auto onScreen = [&](const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button || !button->isVisible()) return false;
    const QRect area(button->mapTo(dialog, QPoint()), button->size());
    // Whole, inside the dialog's window, and not cut by the dialog's sheet
    // (the bar and the buttons stand pinned on it, out of any scrolling).
    const QWidget* frame = dialog->findChild<QWidget*>(QStringLiteral("dialogSheet"));
    const QRect frameArea(frame->mapTo(dialog, QPoint()), frame->size());
    return shown.contains(area) && frameArea.contains(area) &&
           button->visibleRegion() == QRegion(button->rect());
  };
  EXPECT_TRUE(onScreen("saveCard"));
  EXPECT_TRUE(onScreen("closeCard"));
  QWidget* poster = dialog->findChild<QWidget*>(QStringLiteral("poster"));
  ASSERT_NE(poster, nullptr);
  EXPECT_EQ(poster->height(), 950) << "the poster keeps its size, it is not squeezed";
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  QApplication::processEvents();
  EXPECT_TRUE(onScreen("saveCard")) << "after scrolling to the end";
  EXPECT_TRUE(onScreen("closeCard")) << "after scrolling to the end";
  // Measured in viewport coordinates: if the viewport were 500 px high, a fully scrolled poster
  // would start at -450 and end at 500. A larger value would mean that part of the poster can't be
  // reached.
  const QPoint posterEnd = poster->mapTo(scroll->viewport(), QPoint(0, poster->height()));
  EXPECT_EQ(posterEnd.y(), scroll->viewport()->height()) << "the end of the poster is reachable";
  shoot(dialog, "menu_qr_card_800x600");
  auto* close = dialog->findChild<QAbstractButton*>(QStringLiteral("closeCard"));
  QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
  EXPECT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
}

// Covers the time limit on waiting for a paint, using the provider directly with a widget that is
// never shown.
TEST_F(QrCardTest, APosterNeverShownFailsAfterItsWait) {
  GenerateQrCodeMenuWidgetProvider holder(
      &toasts, [this](QString suggested) { return askTheFakeDialog(saves, suggested); });
  QWidget hidden;
  holder.setCapture(zunaro::GenerateQrCodeMenuWidget::captureOf(&hidden));
  QElapsedTimer clock;
  clock.start();
  saves->answer = folder.filePath(QStringLiteral("nunca.png"));
  // The limit given to drive must stay above the provider's own wait of 5000 ms, or the test would
  // give up before the provider does.
  drive(holder.saveWidgetAsPng(QStringLiteral("x")), 8000);
  // The 50 ms of slack allows for a timer that fires slightly early.
  EXPECT_GE(clock.elapsed(), GenerateQrCodeMenuWidgetProvider::kBoundaryWaitMs - 50);
  // The question comes after the wait for the poster, so a picture that can't be taken never
  // bothers the user with a dialog.
  EXPECT_TRUE(saves->asked.empty());
  EXPECT_EQ(overlayText(),
            QStringLiteral("RepaintBoundary indisponível (sem size/pintura) após 5000ms."));
}

// Refused characters become one underscore each, so C:\a turns into C__a. Dots are kept inside a
// longer name, but a stem that is blank or just two dots falls back to cardapio.
TEST(QrCardFileName, TheSlugNamesAFileNeverAFolder) {
  struct Case {
    const char* name;
    QString slug;
    QString stem;
  };
  const Case cases[] = {
      {"plain slug", QStringLiteral("pizzaria-do-ze"), QStringLiteral("pizzaria-do-ze")},
      {"empty slug", QString(), QStringLiteral("cardapio")},
      {"blank slug", QStringLiteral("  "), QStringLiteral("cardapio")},
      {"slash", QStringLiteral("../../etc/x"), QStringLiteral(".._.._etc_x")},
      {"backslash and colon", QStringLiteral("C:\\a"), QStringLiteral("C__a")},
      {"dot dot", QStringLiteral(".."), QStringLiteral("cardapio")},
      {"refused characters", QStringLiteral("a*b?c\"d<e>f|g"), QStringLiteral("a_b_c_d_e_f_g")},
      {"control character", QStringLiteral("a\tb"), QStringLiteral("a_b")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GenerateQrCodeMenuWidgetProvider::fileStem(c.slug), c.stem) << c.name;
  }
}

// Saving the posters of several tables into one folder must not make each
// overwrite the last: the proposed name carries the table's name.
TEST_F(QrCardTest, ATablesPosterIsProposedUnderTheTablesName) {
  // No slug reaches the card here, so the table's name stands alone. In the last case the slash,
  // the colon, both quotes and the question mark each become an underscore, while spaces stay.
  struct Case {
    const char* name;
    QString table;
    QString suggested;
  };
  const Case cases[] = {
      {"plain", QStringLiteral("Mesa 7"), QStringLiteral("Mesa 7.png")},
      {"another table", QStringLiteral("Varanda 2"), QStringLiteral("Varanda 2.png")},
      {"unsafe characters", QStringLiteral("Mesa 3/4: \"VIP\"?"),
       QStringLiteral("Mesa 3_4_ _VIP__.png")},
  };
  for (const Case& c : cases) {
    // The wait below expects exactly one question, so those of the previous round must go first.
    saves->asked.clear();
    saves->answer = std::nullopt;
    QDialog* dialog = openAndSave(c.table);
    ASSERT_NE(dialog, nullptr) << c.name;
    ASSERT_TRUE(waitUntil([&] { return saves->asked.size() == 1; })) << c.name;
    EXPECT_EQ(saves->asked[0].suggestedName, c.suggested) << c.name;
    // The card has to be gone before the next round, or openAndSave could pick up the old one.
    dialog->reject();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }));
  }
}

TEST(QrCardFileName, ATablesPosterIsNamedAfterTheCompanyAndTheTable) {
  zunaro::GenerateQrCodeMenuWidget::Options menu;
  menu.slug = QStringLiteral("pizzaria-do-ze");
  EXPECT_EQ(zunaro::GenerateQrCodeMenuWidget::savedName(menu), QStringLiteral("pizzaria-do-ze"));
  zunaro::GenerateQrCodeMenuWidget::Options table = menu;
  // Outer spaces are dropped and inner runs shrink to one, giving "Mesa 12" after the company's
  // slug and a hyphen. The extension is not part of this name.
  table.tableName = QStringLiteral("  Mesa   12 ");
  EXPECT_EQ(zunaro::GenerateQrCodeMenuWidget::savedName(table),
            QStringLiteral("pizzaria-do-ze-Mesa 12"));
  table.tableName = QStringLiteral("   ");
  EXPECT_EQ(zunaro::GenerateQrCodeMenuWidget::savedName(table), QStringLiteral("pizzaria-do-ze"))
      << "a blank table name keeps the company's";
}

// Run in a child process at 150 %: QT_SCALE_FACTOR is read when the
// application starts.
TEST_F(QrCardTest, ScaledChildSavesItsPicture) {
  // In a normal run the variable is unset and the test skips itself; only the parent test below
  // sets it.
  const QString out = qEnvironmentVariable("ZUNARO_QR_SCALED_OUT");
  if (out.isEmpty()) GTEST_SKIP() << "run by AtOneAndAHalfThePictureIsOneAndAHalfThePoster";
  saves->answer = out;
  QDialog* dialog = openAndSave();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(out); }));
  QWidget* poster = dialog->findChild<QWidget*>(QStringLiteral("poster"));
  // The logical size goes into a second file as "width height", because the parent has no poster
  // of its own to measure.
  QFile size(out + QStringLiteral(".size"));
  ASSERT_TRUE(size.open(QIODevice::WriteOnly));
  size.write(QByteArray::number(poster->width()) + ' ' + QByteArray::number(poster->height()));
}

TEST(QrCardScaled, AtOneAndAHalfThePictureIsOneAndAHalfThePoster) {
  QTemporaryDir folder;
  const QString out = folder.filePath(QStringLiteral("scaled.png"));
  QProcess child;
  // Starts from the inherited environment so the child still finds its libraries; the three values
  // inserted replace inherited ones of the same name.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("ZUNARO_QR_SCALED_OUT"), out);
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=QrCardTest.ScaledChildSavesItsPicture")});
  ASSERT_TRUE(child.waitForFinished(60000));
  ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
  QFile sizeFile(out + QStringLiteral(".size"));
  // A skipped child also exits with 0, so this file is the proof that it really ran and saved.
  ASSERT_TRUE(sizeFile.open(QIODevice::ReadOnly));
  const QList<QByteArray> logical = sizeFile.readAll().split(' ');
  ASSERT_EQ(logical.size(), 2);
  const QImage picture(out);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), qRound(logical[0].toInt() * 1.5));
  EXPECT_EQ(picture.height(), qRound(logical[1].toInt() * 1.5));
  // 950 × 1.5 = 1425. The fixed number also catches a poster whose own height has changed, which
  // the ratio checks above would let through.
  EXPECT_EQ(picture.height(), 1425);
}

}  // namespace
}  // namespace online_menu_test
