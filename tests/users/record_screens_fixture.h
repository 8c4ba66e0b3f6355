#pragma once

// The paged record screens (neighbourhood prices, permission groups,
// permissions) built over the application's scope and the stand-in, with a
// recording feedback that answers their confirmations.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <set>

#include "main/app_sessions.h"
#include "provider/record_list_provider.h"
#include "support/fake_feedback.h"
#include "users/users_screen_fixture.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/simple_skeleton.h"

namespace record_screens_test {

using testing_support::drive;
using testing_support::waitUntil;

class RecordScreensFixture : public users_test::UsersScreenFixture {
 protected:
  void TearDown() override {
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
      if (dialog->isVisible()) dialog->reject();
    }
    delete screen_;
    UsersScreenFixture::TearDown();
  }

  void signInOwner() { signIn("dono@zunaro.test", "Dono123"); }
  void signInStaff() { signIn("suporte@zunaro.test", "Suporte123"); }
  void signInWaiter() { signIn("garcom@zunaro.test", "Garcom123"); }

  // Puts the screen in the window and waits until its first page has ended.
  template <class Screen>
  Screen* show(Screen* screen) {
    screen_ = screen;
    stack->addWidget(screen);
    stack->setCurrentWidget(screen);
    QCoreApplication::processEvents();
    return screen;
  }

  static QWidget* currentPage(zunaro::RecordListBody* body) {
    return body->stack()->currentWidget();
  }
  static bool idle(zunaro::RecordListSource& source) {
    return !source.holder().isLoading() && !source.holder().isLoadingMore();
  }

  // The one shown form dialog of that name.
  zunaro::KitDialog* form(const char* name) {
    zunaro::KitDialog* found = nullptr;
    waitUntil([&] {
      found = qobject_cast<zunaro::KitDialog*>(shownDialog(QString::fromLatin1(name)));
      return found != nullptr;
    });
    return found;
  }

  // Types as the keyboard does, after selecting what is there.
  static void retype(zunaro::InputApp* field, const QString& text) {
    QWidget* editor = field->editor();
    editor->setFocus();
    if (QLineEdit* line = field->lineEdit()) {
      line->selectAll();
      QTest::keyClick(line, Qt::Key_Backspace);
    } else if (QPlainTextEdit* multi = field->textEdit()) {
      multi->selectAll();
      QTest::keyClick(multi, Qt::Key_Backspace);
    }
    if (!text.isEmpty()) QTest::keyClicks(editor, text);
  }
  static QString errorOf(zunaro::InputApp* field) { return field->options().error; }

  static void press(zunaro::ButtonApp* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  // Scrolls the list to its end.
  static void scrollToEnd(zunaro::RecordListBody* body) {
    QScrollBar* bar = body->scrollArea()->verticalScrollBar();
    QCoreApplication::processEvents();
    bar->setValue(bar->maximum());
  }

  // Where each row's text is unique: no row lost or twice.
  template <class Text>
  static bool allDistinct(int count, Text text) {
    std::set<QString> seen;
    for (int i = 0; i < count; ++i) seen.insert(text(i));
    return int(seen.size()) == count;
  }

  void picture(QWidget* widget, const QString& name) { savePicture(widget, name); }

  testing_support::FakeFeedback fake;
  QWidget* screen_{};
};

}  // namespace record_screens_test
