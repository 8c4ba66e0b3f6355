#pragma once

// The company screens as the navigator opens them over a shown main window,
// with the real toasts and alerts, a file dialog that answers a set path and
// the stand-in on a free port, in Brazilian Portuguese.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QtTest/QTest>

#include <memory>

#include "interface/platform_plugins.h"
#include "routes/route_page.h"
#include "support/standin_scope_fixture.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"

namespace company_test {

using namespace std::chrono_literals;
using testing_support::drive;
using testing_support::waitUntil;

// The open dialog answers the path set here; none: the user cancels.
class PickedFile : public zunaro::FileSelectorPlugin {
 public:
  std::optional<QString> answer;
  int asked{0};
  void openFile(QWidget*, const zunaro::FileDialogOptions&, Answer reply) override {
    ++asked;
    reply(answer);
  }
  void saveFile(QWidget*, const zunaro::FileDialogOptions&, Answer reply) override {
    reply(std::nullopt);
  }
};

class CompanyFixture : public testing_support::StandinWindowFixture {
 protected:
  CompanyFixture() : StandinWindowFixture({1200, 900}) { options.imageCache = true; }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinWindowFixture::SetUp());
    auto owned = std::make_unique<PickedFile>();
    files = owned.get();
    registrar.registerPlugin(zunaro::FileSelectorPlugin::kRegistrationName, std::move(owned));
  }

  template <class Screen>
  Screen* currentScreen() {
    zunaro::RoutePage* page = navigation().currentPage();
    return page ? qobject_cast<Screen*>(page->screen()) : nullptr;
  }

  // Dialogs on screen of that class, newest last.
  template <class T>
  T* shownDialog() {
    T* found = nullptr;
    for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) {
      if (auto* typed = qobject_cast<T*>(dialog); typed && typed->isVisible()) found = typed;
    }
    return found;
  }

  static void type(zunaro::InputApp* input, const QString& text) {
    QLineEdit* line = input->lineEdit();
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    typeInto(line, text);
  }
  // Key presses carrying the text, one character (or surrogate pair) each:
  // QTest::keyClicks knows ASCII only.
  static void typeInto(QWidget* target, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QString piece = text.mid(i, length);
      i += length - 1;
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, piece);
      QCoreApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, piece);
      QCoreApplication::sendEvent(target, &release);
    }
  }

  QString writePicture(const QString& name, const QImage& image, const char* format) {
    const QString path = dataDir.filePath(name);
    image.save(path, format);
    return path;
  }
  QString writeBytes(const QString& name, const QByteArray& bytes) {
    const QString path = dataDir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  void shot(QWidget* widget, const QString& name) {
    const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
    if (out.isEmpty()) return;
    QTest::qWait(50);
    widget->grab().save(out + u'/' + name + QStringLiteral(".png"));
  }

  PickedFile* files{};
};

}  // namespace company_test
