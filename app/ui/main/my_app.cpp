#include "main/my_app.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "main/app_access.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "routes/navigation_service.h"
#include "translations/app_localizations_delegate.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/app_colors.h"
#include "utils/fire_and_forget.h"
#include "widgets/enviorment_banner/environment_banner.h"

namespace zunaro {
namespace {

// How many widgets a dialog hangs from: a dialog opened over another one
// hangs deeper and closes first.
int sessionDialogDepth(const QWidget* widget) {
  int depth = 0;
  for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) ++depth;
  return depth;
}

// Every dialog still open over `window`, and over the dialogs on it, closes:
// they belong to screens of a session that has ended. Closed as finished
// without an answer, also the prompts that refuse to be dismissed.
void closeSessionDialogsOver(QWidget* window) {
  QList<QPointer<QDialog>> open;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (!dialog || !dialog->isVisible()) continue;
    for (QWidget* up = dialog->parentWidget(); up; up = up->parentWidget()) {
      if (up->window() == window) {
        open.append(dialog);
        break;
      }
    }
  }
  std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) {
    return sessionDialogDepth(a) > sessionDialogDepth(b);
  });
  for (const QPointer<QDialog>& dialog : std::as_const(open)) {
    if (dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
  }
}

}  // namespace

MyApp::MyApp(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("MyApp"));
  // The locale: the system's, resolved to the four the application speaks.
  scope_.get<LocalizationScope>().setLocale(AppLocalizationsDelegate::resolve(QLocale::system()));

  stack_ = new QStackedWidget;
  stack_->setObjectName(QStringLiteral("rootNavigator"));
  banner_ = new EnvironmentBanner(stack_, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(banner_);

  NavigationService& navigation = scope_.get<NavigationService>();
  navigation.setMainWindow(window());
  navigation.setNavigator(stack_);
  // The colours come from the session once a context exists to read it in.
  if (auto* theme = scope_.find<ThemeProvider>()) theme->initColors();

  if (AuthProvider* auth = currentAuthProvider()) {
    connect(auth, &NotifierDefault::changed, this, &MyApp::rebuild);
    // A session that ends, whether signed out, deleted or refused by the
    // server, leaves no dialog of its screens over the login. At once: what
    // the screens say next (why the session ended) opens over the pages.
    connect(auth, &AuthProvider::signedOut, this, [this] { closeSessionDialogsOver(window()); });
  }
  rebuild();
  // The initial route: the start screen.
  fireAndForget(navigation.push(QString()));
}

MyApp::~MyApp() {
  if (auto* navigation = scope_.find<NavigationService>()) {
    if (navigation->navigator() == stack_) navigation->setNavigator(nullptr);
  }
}

QPalette MyApp::themeFor(const User& user, const QPalette& base) {
  QPalette palette = base;
  const QColor primary =
      AppColors::fromCompanyHex(user.company.primaryColor, AppColors::kDefaultPrimary);
  const QColor text = QColor::fromRgba(0xFF252525);
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Highlight, primary);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Button, primary);
  palette.setColor(QPalette::ButtonText, Qt::white);
  return palette;
}

void MyApp::rebuild() {
  const AuthProvider* auth = currentAuthProvider();
  const User user = auth ? auth->user() : User{};
  setPalette(themeFor(user, QApplication::palette()));
  setAutoFillBackground(true);
  QFont font = this->font();
  font.setFamilies({QStringLiteral("Poppins"), font.family()});
  setFont(font);
  if (QWidget* top = window(); top && top != this) {
    top->setWindowTitle(Translations::tr(QStringLiteral("appname")));
  }
}

}  // namespace zunaro
