#include "pages/login/login_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "main/app_access.h"
#include "main/app_scope.h"
#include "pages/login/login_screen_provider.h"
#include "widgets/kit/text_editing_controller.h"
#include "pages/mobile/mobile_page.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/asset_picture.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"

namespace zunaro {
namespace {

QLabel* label(const QString& text, QWidget* parent, int size = 16, bool bold = false) {
  auto* result = new QLabel(text, parent);
  QFont font = result->font();
  font.setPixelSize(size);
  font.setBold(bold);
  result->setFont(font);
  result->setStyleSheet(QStringLiteral("color: #232323;"));
  return result;
}

}  // namespace

LoginScreen::LoginScreen(QWidget* parent) : QWidget(parent), provider_(new LoginScreenProvider) {
  setObjectName(QStringLiteral("LoginScreen"));
  provider_->setParent(this);
  stack_ = new QStackedLayout(this);

  form_ = new QWidget(this);
  auto* outer = new QVBoxLayout(form_);
  auto* scroll = new QScrollArea(form_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  outer->addWidget(scroll);
  auto* centre = new QWidget;
  auto* centreLayout = new QVBoxLayout(centre);
  centreLayout->addStretch();
  scroll->setWidget(centre);

  auto* card = new QFrame(centre);
  card->setObjectName(QStringLiteral("loginCard"));
  card->setMaximumWidth(480);
  card->setMinimumWidth(400);
  card->setStyleSheet(QStringLiteral("#loginCard { background: white; border-radius: 28px; }"));
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(32, 32, 32, 32);
  cardLayout->setSpacing(10);
  centreLayout->addWidget(card, 0, Qt::AlignHCenter);
  centreLayout->addStretch();

  cardLayout->addWidget(new AssetLogo(60, card), 0, Qt::AlignHCenter);
  cardLayout->addWidget(label(Translations::tr(QStringLiteral("login")), card, 29, true));

  cardLayout->addWidget(label(Translations::tr(QStringLiteral("email_valido")), card));
  InputApp::Options emailOptions;
  emailOptions.controller = &provider_->emailController();
  emailOptions.focusNode = &provider_->emailFocus();
  emailOptions.keyboardType = InputApp::KeyboardType::emailAddress;
  emailOptions.textCapitalization = InputApp::TextCapitalization::none;
  emailOptions.textInputAction = InputApp::TextInputAction::next;
  emailOptions.autofillHints = {QStringLiteral("email"), QStringLiteral("username")};
  emailOptions.fillColor = QColor::fromRgba(0xFFF2F2F2);
  emailOptions.onSubmitted = [this](const QString&) { provider_->passwordFocus().requestFocus(); };
  email_ = new InputApp(emailOptions, card);
  email_->setObjectName(QStringLiteral("emailInput"));
  cardLayout->addWidget(email_);

  cardLayout->addWidget(label(Translations::tr(QStringLiteral("senha")), card));
  InputApp::Options passwordOptions;
  passwordOptions.controller = &provider_->passwordController();
  passwordOptions.focusNode = &provider_->passwordFocus();
  passwordOptions.isPassword = true;
  passwordOptions.textCapitalization = InputApp::TextCapitalization::none;
  passwordOptions.autofillHints = {QStringLiteral("password")};
  passwordOptions.fillColor = QColor::fromRgba(0xFFF2F2F2);
  passwordOptions.onSubmitted = [this](const QString&) { fireAndForget(provider_->login()); };
  password_ = new InputApp(passwordOptions, card);
  password_->setObjectName(QStringLiteral("passwordInput"));
  cardLayout->addWidget(password_);

  auto* forgotRow = new QHBoxLayout;
  forgotRow->addStretch();
  auto* forgot = new QPushButton(Translations::tr(QStringLiteral("esqueci_minha_senha")), card);
  forgot->setObjectName(QStringLiteral("forgotLink"));
  forgot->setFlat(true);
  forgot->setCursor(Qt::PointingHandCursor);
  forgot->setStyleSheet(QStringLiteral("color: #1E487B; border: none; font-size: 14px;"));
  connect(forgot, &QPushButton::clicked, this,
          [this] { fireAndForget(provider_->forgotPassword()); });
  forgot_ = forgot;
  auto* busy = new QProgressBar(card);
  busy->setRange(0, 0);
  busy->setTextVisible(false);
  busy->setFixedSize(35, 35);
  forgotBusy_ = busy;
  forgotRow->addWidget(forgot_);
  forgotRow->addWidget(forgotBusy_);
  cardLayout->addLayout(forgotRow);

  loginButton_ = new ButtonApp({}, card);
  loginButton_->setObjectName(QStringLiteral("loginButton"));
  cardLayout->addWidget(loginButton_);

  auto* orRow = new QHBoxLayout;
  auto line = [card] {
    auto* frame = new QFrame(card);
    frame->setFrameShape(QFrame::HLine);
    frame->setStyleSheet(QStringLiteral("color: #D0D0D0;"));
    return frame;
  };
  orRow->addWidget(line(), 1);
  orRow->addWidget(label(QStringLiteral("ou"), card, 14));
  orRow->addWidget(line(), 1);
  cardLayout->addLayout(orRow);

  ButtonApp::Options registerOptions;
  registerOptions.text = Translations::tr(QStringLiteral("cadastrar"));
  registerOptions.onPressed = [this] { fireAndForget(provider_->openRegistration()); };
  registerOptions.color = QColor(Qt::white);
  registerOptions.textColor = QColor::fromRgba(0xFF232323);
  registerOptions.border = BorderSide{QColor::fromRgba(0xFF232323), 1};
  register_ = new ButtonApp(registerOptions, card);
  register_->setObjectName(QStringLiteral("registerButton"));
  cardLayout->addWidget(register_);

  version_ = new QLabel(form_);
  version_->setStyleSheet(QStringLiteral("color: white;"));
  outer->addWidget(version_, 0, Qt::AlignRight);

  mobile_ = new MobilePage(this);
  stack_->addWidget(form_);
  stack_->addWidget(mobile_);

  connect(provider_, &NotifierDefault::changed, this, &LoginScreen::refresh);
  if (AuthProvider* auth = currentAuthProvider()) {
    connect(auth, &NotifierDefault::changed, this, &LoginScreen::refresh);
  }
  refresh();
}

LoginScreen::~LoginScreen() = default;

bool LoginScreen::showsNarrowPage() const {
  return stack_->currentWidget() == mobile_;
}

void LoginScreen::refresh() {
  AuthProvider* auth = currentAuthProvider();
  const bool signingIn = auth && auth->isLoading();

  InputApp::Options emailOptions = email_->options();
  emailOptions.error = provider_->emailError();
  email_->setOptions(emailOptions);
  InputApp::Options passwordOptions = password_->options();
  passwordOptions.error = provider_->passwordError();
  password_->setOptions(passwordOptions);

  ButtonApp::Options loginOptions = loginButton_->options();
  loginOptions.text = Translations::tr(QStringLiteral("entrar"));
  loginOptions.isLoading = signingIn;
  loginOptions.onPressed = [this] {
    AuthProvider* current = currentAuthProvider();
    if (current && current->isLoading()) return;
    fireAndForget(provider_->login());
  };
  loginButton_->setOptions(loginOptions);

  forgot_->setVisible(!provider_->isLoading());
  forgotBusy_->setVisible(provider_->isLoading());
  version_->setText(auth ? auth->appVersion() : QString());
}

void LoginScreen::updateNarrow() {
  stack_->setCurrentWidget(width() < kNarrowWidth ? static_cast<QWidget*>(mobile_) : form_);
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateNarrow();
}

void LoginScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor a = QColor::fromRgba(0xFF8FA6C2), b = QColor::fromRgba(0xFF1E487B),
         c = QColor::fromRgba(0xFF5F7FA6);
  if (AppScope* scope = AppScope::current()) {
    const ThemePalette& palette = scope->get<ThemeProvider>().themePalette();
    if (palette.l20.isValid()) a = palette.l20;
    if (palette.l60.isValid()) b = palette.l60;
    if (palette.l30.isValid()) c = palette.l30;
  }
  QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
  gradient.setColorAt(0, a);
  gradient.setColorAt(0.5, b);
  gradient.setColorAt(1, c);
  painter.fillRect(rect(), gradient);
}

}  // namespace zunaro
