// The keyboard in the kit's dialogs, as a user presses it: Esc closes every
// kind of dialog and sheet wherever the focus is, Enter confirms a time
// picker, a destructive question starts on cancel; the crop frame shows on
// any picture and its handles are taken from inside; the phone field's
// country button is no Tab stop.
#include "kit2_fixture.h"
#include "support/test_support.h"
#include "widgets/kit/alert_dialog.h"
#include "widgets/kit/crop_image_dialog.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/phone_number_field.h"
#include "widgets/kit/time_picker_button_icon.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>

using namespace zunaro;

namespace dialog_keys_test {

using testing_support::waitUntil;

// Presses a key where the keyboard is: on the widget with the focus.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  // A fatal assertion leaves just this helper, not the test that called it: the failure is
  // recorded and the caller goes on with its next line.
  ASSERT_NE(focus, nullptr) << "nothing has the focus";
  QTest::keyClick(focus, key, modifiers);
}

// The object name matters: the Esc test looks the field up by it to decide whether it has to move
// the focus and type first.
InputApp* nameField(QWidget* parent) {
  InputApp::Options options;
  options.hint = QStringLiteral("Nome");
  auto* field = new InputApp(options, parent);
  field->setObjectName(QStringLiteral("nameField"));
  return field;
}

// One kind of dialog for the Esc test. `open` returns a dialog that may still be on its way to the
// screen; the loop below waits for it to show.
struct EscCase {
  const char* name;
  // Opens the dialog over `window` and puts the focus where the case says.
  std::function<QDialog*(QWidget& window)> open;
};

TEST(DialogKeys, EscClosesEveryKindOfDialogWhereverTheFocusIs) {
  const EscCase cases[] = {
      {"a form dialog, focus in its field",
       [](QWidget& window) -> QDialog* {
         KitDialog* dialog = openKitDialog(
             &window, {.objectName = QStringLiteral("form"), .title = QStringLiteral("Cliente")},
             [](KitDialog* d) { return nameField(d->card()); });
         return dialog;
       }},
      {"a sheet, focus in its field",
       [](QWidget& window) -> QDialog* {
         auto* content = new QWidget;
         auto* column = new QVBoxLayout(content);
         column->addWidget(nameField(content));
         return DynamicBottomSheet::bottomSheet(content, &window, QStringLiteral("Filtros"));
       }},
      {"an alert, focus on its button",
       [](QWidget& window) -> QDialog* {
         AlertDialog::Content content;
         content.title = QStringLiteral("Atenção");
         content.message = QStringLiteral("Falha ao salvar");
         content.confirmText = QStringLiteral("Voltar");
         auto* alert = new AlertDialog(content, &window);
         // With this attribute the alert deletes itself once closed, so the loop must not touch it
         // after Esc without checking that it still exists.
         alert->setAttribute(Qt::WA_DeleteOnClose);
         alert->open();
         return alert;
       }},
      {"a time picker, focus in the hour",
       [](QWidget& window) -> QDialog* {
         auto* picker = new TimePickerDialog(QTime(8, 0), &window);
         picker->open();
         return picker;
       }},
  };
  for (const EscCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit2::KitScope kit;
    QWidget& window = kit.window();
    // A QPointer turns null when its dialog is deleted. The checks after Esc need that, because
    // some of these dialogs are destroyed by closing and others are just hidden.
    QPointer<QDialog> dialog = c.open(window);
    ASSERT_TRUE(waitUntil([&] { return dialog && dialog->isVisible(); }));
    dialog->activateWindow();
    // The form and the sheet get the focus and some text in their field, so Esc is pressed in a
    // line edit in use. The alert and the time picker have no such field and keep the focus they
    // took on opening.
    if (auto* field = dialog->findChild<InputApp*>(QStringLiteral("nameField"))) {
      field->lineEdit()->setFocus();
      QTest::keyClicks(field->lineEdit(), QStringLiteral("Ana"));
    }
    // Being visible is not enough: the focus can arrive later, and a key pressed before that would
    // go to another window or to nothing.
    ASSERT_TRUE(waitUntil([&] {
      QWidget* focus = QApplication::focusWidget();
      return focus && focus->window() == dialog.data();
    })) << "the focus is not in the dialog";
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !dialog || !dialog->isVisible(); }, 2000))
        << "Esc left it open";
    // The result can be read just from a dialog that outlived its closing. For one already
    // deleted, being gone is the whole proof.
    if (dialog) {
      EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
  }
}

// One way to press Enter. `inMinutes` says which of the two boxes has the focus at that moment;
// both are filled in beforehand in either case.
struct EnterCase {
  const char* name;
  bool inMinutes;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

TEST(DialogKeys, EnterInATimePickerConfirmsTheTypedTime) {
  const EnterCase cases[] = {
      {"Return in the minutes", true, Qt::Key_Return, Qt::NoModifier},
      {"Return in the hour", false, Qt::Key_Return, Qt::NoModifier},
      {"the keypad's Enter", true, Qt::Key_Enter, Qt::KeypadModifier},
  };
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit2::KitScope kit;
    QWidget& window = kit.window();
    std::vector<QTime> chosen;
    // The picker starts at 18:30 and the test types 21:45, so hour and minute both differ from the
    // start. A confirmation that dropped either typed value would hand on a different time.
    auto* icon = new TimePickerButtonIcon(
        {.initialTime = QTime(18, 30), .onTimeSelected = [&](QTime t) { chosen.push_back(t); }},
        &window);
    icon->show();
    QTest::mouseClick(icon->button(), Qt::LeftButton);
    QPointer<TimePickerDialog> picker = icon->picker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(waitUntil([&] { return picker->isVisible(); }));
    picker->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    picker->hourBox()->setFocus();
    // Selecting the text first makes the typed digits replace the preset hour instead of being
    // added to it. The minutes are treated the same way.
    picker->hourBox()->selectAll();
    QTest::keyClicks(picker->hourBox(), QStringLiteral("21"));
    picker->minuteBox()->setFocus();
    picker->minuteBox()->selectAll();
    QTest::keyClicks(picker->minuteBox(), QStringLiteral("45"));
    // The minutes were typed last, so the focus is already there; the hour case has to move it
    // back.
    if (!c.inMinutes) picker->hourBox()->setFocus();
    pressKey(c.key, c.modifiers);
    ASSERT_TRUE(waitUntil([&] { return !picker || !picker->isVisible(); }, 2000))
        << "Enter left the picker open";
    // Comparing the whole list checks the number of calls as well as the time: an Enter that
    // reported nothing, or reported twice, fails here.
    EXPECT_EQ(chosen, std::vector<QTime>{QTime(21, 45)});
  }
}

// One question and what it should do on opening: `focused` is the object name of the button
// holding the focus, `byEnter` the way the alert reports having been closed once Return is
// pressed.
struct QuestionCase {
  const char* name;
  bool destructive;
  const char* focused;  // the button with the focus when it opens
  AlertDialog::Closed byEnter;
};

TEST(DialogKeys, ADestructiveQuestionOpensOnCancelSoEnterDoesNotConfirm) {
  const QuestionCase cases[] = {
      {"delete a product", true, "cancel", AlertDialog::Closed::Cancel},
      {"an ordinary question", false, "confirm", AlertDialog::Closed::Confirm},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit2::KitScope kit;
    QWidget& window = kit.window();
    AlertDialog::Content content;
    content.title = QStringLiteral("Excluir produto");
    content.message = QStringLiteral("Deseja realmente excluir o produto Pizza?");
    content.confirmText = QStringLiteral("Excluir");
    content.cancelText = QStringLiteral("Cancelar");
    content.destructive = c.destructive;
    auto* alert = new AlertDialog(content, &window);
    alert->open();
    ASSERT_TRUE(waitUntil([&] { return alert->isVisible(); }));
    alert->activateWindow();
    // Waits for some widget to have the focus, so that the next line can read its name without
    // meeting a null pointer.
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() != nullptr; }));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focused));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !alert->isVisible(); }, 2000));
    EXPECT_EQ(alert->closedBy(), c.byEnter);
    // This alert has no delete-on-close attribute, so it is still there for `closedBy()` after it
    // hides. The test deletes it by hand before the window it belongs to goes away.
    delete alert;
  }
}

// One call of the app-wide confirmation: the key pressed while it is open and the answer its
// caller should receive.
struct ConfirmCase {
  const char* name;
  bool destructive;
  Qt::Key key;
  AlertAnswer answer;
};

TEST(DialogKeys, TheAppsConfirmationOfADeletionAnswersEnterWithCancel) {
  const ConfirmCase cases[] = {
      {"a deletion, Enter", true, Qt::Key_Return, AlertAnswer::Cancelled},
      {"a deletion, space on the focused button", true, Qt::Key_Space, AlertAnswer::Cancelled},
      {"another question, Enter", false, Qt::Key_Return, AlertAnswer::Confirmed},
  };
  for (const ConfirmCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit2::KitScope kit;
    kit.window();
    Feedback& feedback = kit.scope.get<Feedback>();
    // The task is kept and not awaited yet. Waiting for the answer here would block the test
    // before it could press the key that gives the answer.
    QCoro::Task<AlertAnswer> asked = feedback.confirm(
        QStringLiteral("Deseja realmente excluir o cupom PROMO10?"), QStringLiteral("Excluir"),
        QStringLiteral("Cancelar"), QStringLiteral("Excluir cupom"), c.destructive);
    AlertDialog* alert = nullptr;
    // `confirm` hands back a task and no dialog, so the alert has to be found among the open ones,
    // once it is there.
    ASSERT_TRUE(waitUntil([&] {
      const QList<AlertDialog*> open = kit2::openDialogs<AlertDialog>();
      alert = open.isEmpty() ? nullptr : open.first();
      return alert != nullptr;
    }));
    alert->activateWindow();
    ASSERT_TRUE(waitUntil([&] {
      // The key goes to whatever has the focus, so the focus must be inside this alert first.
      return QApplication::focusWidget() && QApplication::focusWidget()->window() == alert;
    }));
    pressKey(c.key);
    // With the key pressed the task can finish. Driving it to its end yields the answer the caller
    // of `confirm` would see, not just how the dialog closed.
    EXPECT_EQ(testing_support::drive(std::move(asked), 3000), c.answer);
  }
}

// Makes a picture file in memory. PNG loses nothing, so the plain colours and the sharp squares
// reach the dialog exactly as painted here.
QByteArray pictureOf(const QColor& colour, QSize size, bool checkered = false) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  if (checkered) {
    QPainter p(&image);
    for (int y = 0; y < size.height(); y += 20) {
      // Every other row starts one square further right: at y = 0 the black squares begin at x =
      // 0, 40, 80, at y = 20 they begin at x = 20, 60, 100.
      for (int x = (y / 20) % 2 * 20; x < size.width(); x += 40)
        p.fillRect(x, y, 20, 20, Qt::black);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Whether the square around `at` holds both a light and a dark pixel.
bool showsLightAndDark(const QImage& image, QPoint at, int reach) {
  // Lightness runs from 0 to 255. Above 200 counts as light and below 70 as dark; the tones
  // between count as neither. On a plain white picture the dark pixel can therefore come just from
  // what is drawn over it, and on a black one the light pixel.
  bool light = false;
  bool dark = false;
  for (int y = at.y() - reach; y <= at.y() + reach; ++y) {
    for (int x = at.x() - reach; x <= at.x() + reach; ++x) {
      // A square that reaches past the image is cut to it, since reading a pixel outside is
      // invalid.
      if (!image.rect().contains(x, y)) continue;
      const int lightness = image.pixelColor(x, y).lightness();
      light = light || lightness > 200;
      dark = dark || lightness < 70;
    }
  }
  return light && dark;
}

struct CropCase {
  const char* name;
  QColor colour;
  QSize size;
  bool checkered;
};

TEST(DialogKeys, TheCropFrameShowsOnAnyPictureAndItsCornerIsTakenFromInside) {
  const CropCase cases[] = {
      {"a white landscape", Qt::white, {800, 600}, false},
      {"a black portrait", Qt::black, {450, 800}, false},
      {"a white square", Qt::white, {800, 800}, false},
      {"a checkered landscape", Qt::white, {800, 500}, true},
  };
  for (const CropCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit2::KitScope kit;
    QWidget& window = kit.window();
    window.resize(1100, 760);
    auto* dialog = new CropImageDialog(pictureOf(c.colour, c.size, c.checkered), &window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
    CropArea* area = dialog->area();
    // The picture as shown: fitted into the area, centred.
    const QSizeF fitted = QSizeF(c.size).scaled(QSizeF(area->size()), Qt::KeepAspectRatio);
    // The fitted picture touches two sides of the area and leaves equal bars on the others. In an
    // area of 400 × 400, for example, a picture of 800 × 600 is shown as 400 × 300 with its top
    // left at (0, 50).
    const QPoint topLeft(qRound((area->width() - fitted.width()) / 2),
                         qRound((area->height() - fitted.height()) / 2));
    const QPoint bottomRight = topLeft + QPoint(qRound(fitted.width()), qRound(fitted.height()));
    const QImage shown = area->grab().toImage();
    // The saved image is there for a person to look at; no check reads it back.
    shown.save(QStringLiteral("/tmp/keys97_crop_%1.png")
                   .arg(QString::fromLatin1(c.name).replace(u' ', u'_')));
    // The frame on the whole picture: each corner's handle shows.
    for (const QPoint corner :
         {topLeft, bottomRight - QPoint(1, 1), QPoint(topLeft.x(), bottomRight.y() - 1),
          QPoint(bottomRight.x() - 1, topLeft.y())}) {
      // Steps 10 pixels from the corner towards the middle of the picture. With a reach of 9 the
      // searched square covers 1 to 19 pixels from the corner, so it stays on the picture and the
      // empty bars beside it cannot supply the light or dark pixel.
      const QPoint inside(corner.x() + (corner.x() == topLeft.x() ? 10 : -10),
                          corner.y() + (corner.y() == topLeft.y() ? 10 : -10));
      EXPECT_TRUE(showsLightAndDark(shown, inside, 9))
          << "no handle seen at " << inside.x() << "," << inside.y();
    }
    // An edge's middle shows the frame too.
    EXPECT_TRUE(
        showsLightAndDark(shown, QPoint((topLeft.x() + bottomRight.x()) / 2, topLeft.y() + 3), 3));

    // The top-left handle taken from inside the picture, dragged in.
    const QPoint grip = topLeft + QPoint(12, 12);
    QTest::mousePress(area, Qt::LeftButton, {}, grip);
    QTest::mouseMove(area, grip + QPoint(40, 20));
    QTest::mouseMove(area, grip + QPoint(80, 40));
    QTest::mouseRelease(area, Qt::LeftButton, {}, grip + QPoint(80, 40));
    // Picture pixels per shown pixel, as the selection is measured in the picture and the mouse on
    // the screen. With 800 pixels shown across 400 the scale is 2, and a drag of 80 moves the left
    // edge by 160.
    const double scale = c.size.width() / fitted.width();
    const QRect cut = area->selection();
    // The edge moves by the distance dragged; where inside the handle the press landed adds
    // nothing. The tolerance is three shown pixels, converted to picture pixels.
    EXPECT_NEAR(cut.left(), 80 * scale, 3 * scale);
    EXPECT_NEAR(cut.top(), 40 * scale, 3 * scale);
    // `QRect::right()` is left + width - 1, so the 1 is added back. The corner opposite the
    // dragged one must stay at the end of the picture.
    EXPECT_NEAR(cut.right() + 1, c.size.width(), 1);
    EXPECT_NEAR(cut.bottom() + 1, c.size.height(), 1);
    // The smaller frame, taken in its middle, moves whole.
    const QPoint middle = topLeft + QPoint(qRound(fitted.width() / 2), qRound(fitted.height() / 2));
    QTest::mousePress(area, Qt::LeftButton, {}, middle);
    QTest::mouseMove(area, middle - QPoint(30, 20));
    QTest::mouseMove(area, middle - QPoint(60, 40));
    QTest::mouseRelease(area, Qt::LeftButton, {}, middle - QPoint(60, 40));
    // The left edge was 80 shown pixels in and the frame moved 60 back, which leaves 20. Width and
    // height must be the same as before, or the drag would have resized the frame instead of
    // moving it.
    EXPECT_NEAR(area->selection().left(), 20 * scale, 3 * scale);
    EXPECT_NEAR(area->selection().width(), cut.width(), 1);
    EXPECT_NEAR(area->selection().height(), cut.height(), 1);
    dialog->reject();
  }
}

TEST(DialogKeys, TabGoesFromTheFieldBeforeStraightToThePhoneNumber) {
  kit2::KitScope kit;
  QWidget& window = kit.window();
  auto* form = new QWidget(&window);
  auto* column = new QVBoxLayout(form);
  auto* name = new QLineEdit(form);
  name->setObjectName(QStringLiteral("name"));
  auto* phone = new PhoneNumberField(QStringLiteral("BR"), {}, form);
  auto* email = new QLineEdit(form);
  email->setObjectName(QStringLiteral("email"));
  column->addWidget(name);
  column->addWidget(phone);
  column->addWidget(email);
  form->show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  name->setFocus();
  QTest::keyClicks(name, QStringLiteral("Ana"));
  pressKey(Qt::Key_Tab);
  // The phone field's country button sits between the two line edits, and Tab must pass over it.
  EXPECT_EQ(QApplication::focusWidget(), phone->lineEdit());
  // Typing goes to the focused widget and not to `phone` directly, so the digits arriving shows
  // that the Tab really ended in the number.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11987654321"));
  EXPECT_EQ(phone->digits(), QStringLiteral("11987654321"));
  pressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), email);
  // Going backwards from the e-mail has to skip the button as well.
  pressKey(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), phone->lineEdit());
  // The mouse still opens the countries.
  QTest::mouseClick(phone->countryButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return phone->countryPicker() != nullptr; }));
  // Closes the picker again, so that it is not still open when the form and the window are torn
  // down.
  phone->countryPicker()->reject();
}

}  // namespace dialog_keys_test
