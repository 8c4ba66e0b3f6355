#include "kit2_fixture.h"
#include "support/kit_pair.h"
#include "support/test_support.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_floating_button.h"

#include <QCursor>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

using namespace zunaro;

using testing_support::nearColour;
using testing_support::paintedButton;
using testing_support::pairContrast;
using Painted = testing_support::PaintedButton;

// The cancel of the dialogs' and forms' button pair, over the company's
// tertiary colour: its caption reads at 4.5:1 on every fill a company may
// pick, the default yellow first.
struct CancelCase {
  const char* name;
  const char* tertiary;
};

class CancelCaptionContrast : public testing::TestWithParam<CancelCase> {};

TEST_P(CancelCaptionContrast, ReadsOnTheTertiaryFill) {
  kit2::KitScope kit;
  kit.signInWithBrand(QStringLiteral("FF1E487B"), QString::fromLatin1(GetParam().tertiary));
  AlertButtons buttons({.confirmText = QStringLiteral("Salvar"), .onConfirm = [] {}});
  buttons.resize(500, 90);
  buttons.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&buttons));
  const Painted cancel = paintedButton(buttons.cancelButton());
  EXPECT_TRUE(nearColour(
      cancel.fill, QColor::fromRgba(QString::fromLatin1(GetParam().tertiary).toUInt(nullptr, 16))))
      << cancel.fill.name().toStdString();
  EXPECT_GE(pairContrast(cancel.caption, cancel.fill), 4.5)
      << cancel.caption.name().toStdString() << " on " << cancel.fill.name().toStdString();
  const Painted save = paintedButton(buttons.confirmButton());
  EXPECT_GE(pairContrast(save.caption, save.fill), 4.5);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, CancelCaptionContrast,
    testing::Values(CancelCase{"DefaultYellow", "FFD9A21B"}, CancelCase{"PaleYellow", "FFFFEB3B"},
                    CancelCase{"MidGrey", "FF777777"}, CancelCase{"Teal", "FF00C19D"},
                    CancelCase{"Navy", "FF1E487B"}, CancelCase{"White", "FFFFFFFF"}),
    [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// A company's new colours reach a pair already on screen.
TEST(AlertButtonsLook, CancelFollowsTheBrandWithoutBeingBuiltAgain) {
  kit2::KitScope kit;
  kit.signInWithBrand(QStringLiteral("FF1E487B"), QStringLiteral("FFD9A21B"));
  AlertButtons buttons({.confirmText = QStringLiteral("Salvar"), .onConfirm = [] {}});
  buttons.resize(500, 90);
  buttons.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&buttons));
  kit.signInWithBrand(QStringLiteral("FF1E487B"), QStringLiteral("FF6A1B9A"));
  const Painted cancel = paintedButton(buttons.cancelButton());
  EXPECT_TRUE(nearColour(cancel.fill, QColor::fromRgb(0x6A1B9A)))
      << cancel.fill.name().toStdString();
  EXPECT_GE(pairContrast(cancel.caption, cancel.fill), 4.5);
}

// Every editor's save, alone or in a pair, is the same button: the same
// fill, height and caption colour as the pair's confirm.
struct FrameCase {
  const char* name;
  FormButtons buttons;
  bool hasCancel;
};

class FormFrameOneSave : public testing::TestWithParam<FrameCase> {};

TEST_P(FormFrameOneSave, SaveLooksLikeThePairsConfirm) {
  kit2::KitScope kit;
  kit.signInWithBrand(QStringLiteral("FF1E487B"), QStringLiteral("FFD9A21B"));
  // An earlier test may have left the pointer where a button shows up here:
  // it goes to a corner that only padding covers, so nothing paints hovered.
  QCursor::setPos(0, 0);
  AlertButtons reference({.confirmText = QStringLiteral("salvar"), .onConfirm = [] {}});
  reference.resize(500, 90);
  reference.show();
  FormFrameOptions options;
  options.buttons = GetParam().buttons;
  options.onSave = [] {};
  options.onCancel = [] {};
  FormFrame frame(options);
  frame.body()->addWidget(new QLabel(QStringLiteral("Nome")));
  frame.resize(500, 300);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  ButtonApp* save = frame.saveButton();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(frame.cancelButton() != nullptr, GetParam().hasCancel);
  const Painted expected = paintedButton(reference.confirmButton());
  const Painted shown = paintedButton(save);
  EXPECT_TRUE(nearColour(shown.fill, expected.fill)) << shown.fill.name().toStdString();
  EXPECT_TRUE(nearColour(shown.caption, expected.caption)) << shown.caption.name().toStdString();
  EXPECT_EQ(save->height(), reference.confirmButton()->height());
  if (GetParam().hasCancel) {
    const Painted cancel = paintedButton(frame.cancelButton());
    EXPECT_TRUE(nearColour(cancel.fill, paintedButton(reference.cancelButton()).fill));
    EXPECT_LT(frame.cancelButton()->mapTo(&frame, QPoint()).x(), save->mapTo(&frame, QPoint()).x());
  }
}

INSTANTIATE_TEST_SUITE_P(Kit, FormFrameOneSave,
                         testing::Values(FrameCase{"Alert", FormButtons::alert, true},
                                         FrameCase{"Save", FormButtons::save, false}),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                           return std::string(info.param.name);
                         });

// The floating add button: 56 round in the brand colour, its symbol
// readable on it, following a change of brand.
TEST(KitFloatingButton, RoundInTheBrandColourWithAReadableSymbol) {
  kit2::KitScope kit;
  kit.signInWithBrand(QStringLiteral("FF1E487B"), QStringLiteral("FFD9A21B"));
  QWidget page;
  page.resize(600, 400);
  int presses = 0;
  auto* add = new KitFloatingButton([&presses] { ++presses; }, QStringLiteral("Novo"), &page);
  page.show();
  add->place();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  EXPECT_EQ(add->size(), QSize(56, 56));
  EXPECT_EQ(add->geometry().bottomRight() + QPoint(1, 1), QPoint(600 - 28, 400 - 28));
  const QImage shot = add->grab().toImage();
  const QColor centreLeft = shot.pixelColor(8, 28);
  EXPECT_TRUE(nearColour(centreLeft, QColor::fromRgb(0x1E487B))) << centreLeft.name().toStdString();
  // The corner is outside the circle: no brand there.
  EXPECT_FALSE(nearColour(shot.pixelColor(1, 1), QColor::fromRgb(0x1E487B)))
      << shot.pixelColor(1, 1).name().toStdString();
  EXPECT_GE(pairContrast(paintedButton(add).caption, QColor::fromRgb(0x1E487B)), 4.5);
  QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_EQ(presses, 1);

  kit.signInWithBrand(QStringLiteral("FFFFC107"), QStringLiteral("FFD9A21B"));
  const QImage amber = add->grab().toImage();
  EXPECT_TRUE(nearColour(amber.pixelColor(8, 28), QColor::fromRgb(0xFFC107)))
      << amber.pixelColor(8, 28).name().toStdString();
  EXPECT_GE(pairContrast(paintedButton(add).caption, QColor::fromRgb(0xFFC107)), 4.5);
}

// A dialog opened over a screen dims its floating button with the rest of
// the screen: what the user sees at the button's place is the dimmed button.
TEST(KitFloatingButton, UnderADialogsBackdrop) {
  kit2::KitScope kit;
  kit.signInWithBrand(QStringLiteral("FF1E487B"), QStringLiteral("FFD9A21B"));
  QWidget& window = kit.window();
  window.resize(800, 600);
  auto* column = new QVBoxLayout(&window);
  column->addWidget(new QLabel(QStringLiteral("Produtos")));
  auto* add = new KitFloatingButton([] {}, QStringLiteral("Novo"), &window);
  add->show();
  add->place();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint inButton = add->mapTo(&window, QPoint(8, 28));
  const QColor bright = window.grab().toImage().pixelColor(inButton);

  KitDialog* dialog =
      openKitDialog(&window, {.objectName = QStringLiteral("someDialog")}, [](KitDialog* d) {
        auto* text = new QLabel(QStringLiteral("Excluir?"), d->card());
        text->setMinimumSize(200, 80);
        return text;
      });
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  const QPoint onDialog = dialog->mapFromGlobal(window.mapToGlobal(inButton));
  const QColor seen = dialog->grab().toImage().pixelColor(onDialog);
  // Black at 54 % over the button: each channel keeps about 46 %.
  const QColor dimmed =
      QColor::fromRgbF(bright.redF() * 0.46f, bright.greenF() * 0.46f, bright.blueF() * 0.46f);
  EXPECT_TRUE(nearColour(seen, dimmed, 6))
      << seen.name().toStdString() << " for " << bright.name().toStdString();
  dialog->reject();
}
