// The host's file dialog as the company profile opens it for the logo: it
// starts in Downloads, then in the folder of the last file chosen; it offers
// pictures only; and Qt's own texts in it follow the interface language.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include "company_fixture.h"
#include "pages/company/company_form_screen.h"
#include "plugins/platform_plugins.h"
#include "widgets/kit/crop_image_dialog.h"

namespace company_test {
namespace {

using CompanyUpdateScreen = zunaro::CompanyFormScreen;

// Signs in, walks to the company form by real navigation, then clicks the logo tile and inspects
// the QFileDialog that appears among the main window's children. The dialog is read as an ordinary
// Qt widget: its folder, name filters, buttons and labels. One test opens it three times in a row,
// because the folder carries over from one opening to the next; the other reopens it after each
// change of locale. A dialog has to be rejected before pickLogo is called again, since pickLogo
// accepts whichever file dialog is visible.
class FileDialogTest : public CompanyFixture {
 protected:
  void SetUp() override {
    CompanyFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so the failure is
    // checked here before its objects are used.
    if (HasFatalFailure()) return;
    // The host's own file selector in place of the fixture's stand-in.
    hostPlugins.registerPlugin(zunaro::FileSelectorPlugin::kRegistrationName,
                               zunaro::host::MakeFileSelector());
    scope.get<zunaro::PluginDirectory>().setRegistrar(&hostPlugins);
    signIn("dono@zunaro.test", "Dono123");
    ASSERT_TRUE(auth->isSignedIn());
    // The company page is asked for only once the dashboard is current; otherwise the sign-in's
    // own navigation could still land on top of it.
    ASSERT_TRUE(waitUntil(
        [this] {
          zunaro::RoutePage* page = navigation().currentPage();
          return page && page->name() == QStringLiteral("/dashboard");
        },
        8000));
    navigation().navigateTo(QStringLiteral("/company/myCompany"));
    ASSERT_TRUE(waitUntil([this] { return currentScreen<CompanyUpdateScreen>() != nullptr; }));
    page = currentScreen<CompanyUpdateScreen>();
  }
  void TearDown() override {
    // A test that stops at a failed assertion leaves its dialog open, so leftovers are closed
    // while the window still exists.
    for (QFileDialog* dialog : window.findChildren<QFileDialog*>()) dialog->reject();
    CompanyFixture::TearDown();
  }

  // Taps the logo and answers the file dialog that opens.
  QFileDialog* pickLogo() {
    QTest::mouseClick(page->logoTile(), Qt::LeftButton);
    QFileDialog* shown = nullptr;
    // Dialogs rejected earlier may still be children of the window, hence the visibility check. On
    // a timeout the result stays null, which the callers assert on.
    waitUntil([&] {
      for (QFileDialog* dialog : window.findChildren<QFileDialog*>()) {
        if (dialog->isVisible()) shown = dialog;
      }
      return shown != nullptr;
    });
    return shown;
  }

  // A missing box or button gives an empty string, so the comparison in the test fails with a
  // readable message instead of crashing.
  static QString buttonText(QFileDialog* dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog->findChild<QDialogButtonBox*>();
    QAbstractButton* button = box ? box->button(which) : nullptr;
    return button ? button->text() : QString();
  }

  zunaro::PluginRegistrar hostPlugins;
  CompanyUpdateScreen* page{};
};

TEST_F(FileDialogTest, StartsInDownloadsThenWhereTheLastFileWasChosenAndOffersPicturesOnly) {
  // mkpath also succeeds when the folder already exists, so a home that has Downloads is fine.
  ASSERT_TRUE(QDir::home().mkpath(QStringLiteral("Downloads")));
  const QString downloads = QDir::homePath() + QStringLiteral("/Downloads");
  ASSERT_TRUE(QDir(dataDir.path()).mkpath(QStringLiteral("Fotos")));
  QImage square(120, 120, QImage::Format_RGB32);
  square.fill(Qt::darkBlue);
  const QString picture = writePicture(QStringLiteral("Fotos/logo.png"), square, "PNG");

  QFileDialog* first = pickLogo();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->directory().absolutePath(), downloads);
  // QFileDialog falls back to the working directory when it is given no folder, so this tells a
  // deliberate start folder from the default.
  EXPECT_NE(first->directory().absolutePath(), QDir::currentPath());
  // A single filter means the user has no second entry, such as all files, to switch to.
  ASSERT_EQ(first->nameFilters().size(), 1);
  const QString filter = first->nameFilters().first();
  EXPECT_TRUE(filter.startsWith(QStringLiteral("Imagens ("))) << filter.toStdString();
  for (const char* pattern : {"*.png", "*.jpg", "*.jpeg"}) {
    EXPECT_TRUE(filter.contains(QLatin1String(pattern))) << pattern;
  }
  EXPECT_FALSE(filter.contains(QStringLiteral("*.xlsx")));
  EXPECT_FALSE(filter.contains(QStringLiteral("(*)")));

  // The picture chosen in the dialog's list, then "Abrir": the crop dialog
  // follows.
  first->selectFile(picture);
  auto* box = first->findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  QAbstractButton* open = box->button(QDialogButtonBox::Open);
  ASSERT_NE(open, nullptr);
  // Enabled once the dialog has read the folder and found the file.
  ASSERT_TRUE(waitUntil([open] { return open->isEnabled(); }));
  QTest::mouseClick(open, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return shownDialog<zunaro::CropImageDialog>() != nullptr; }));
  // Cancelling the crop does not undo the choice of file: the next dialog is still expected in the
  // Fotos folder.
  shownDialog<zunaro::CropImageDialog>()->reject();
  ASSERT_TRUE(waitUntil([this] { return shownDialog<zunaro::CropImageDialog>() == nullptr; }));

  QFileDialog* second = pickLogo();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->directory().absolutePath(), QFileInfo(picture).absolutePath());
  // A cancel keeps the folder last chosen.
  second->reject();
  QFileDialog* third = pickLogo();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->directory().absolutePath(), QFileInfo(picture).absolutePath());
  third->reject();
}

TEST_F(FileDialogTest, QtsOwnTextsFollowTheInterfaceLanguage) {
  struct Case {
    const char* language;
    const char* country;
    const char* open;
    const char* cancel;
    const char* lookIn;
  };
  // The ampersand marks the keyboard mnemonic and is part of the button's text, so it has to match
  // too.
  const Case cases[] = {
      {"pt", "BR", "&Abrir", "Cancelar", "Procurar em:"},
      {"es", "", "&Abrir", "Cancelar", "Ver en:"},
      {"en", "", "&Open", "Cancel", "Look in:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The locale is set before the dialog is opened, so what is checked is the text a new dialog
    // is built with.
    scope.get<zunaro::LocalizationScope>().setLocale(
        {QString::fromLatin1(c.language), QString::fromLatin1(c.country)});
    QFileDialog* dialog = pickLogo();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(buttonText(dialog, QDialogButtonBox::Open), QString::fromUtf8(c.open));
    EXPECT_EQ(buttonText(dialog, QDialogButtonBox::Cancel), QString::fromUtf8(c.cancel));
    // lookInLabel is the object name inside Qt's own widget dialog; a native system dialog would
    // have no such child.
    auto* lookIn = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), QString::fromUtf8(c.lookIn));
    dialog->reject();
    // Must already be hidden here, or the next round's pickLogo could return this dialog with the
    // previous language's texts.
    ASSERT_FALSE(dialog->isVisible());
  }
}

}  // namespace
}  // namespace company_test
