/*
 * Shows the sign-in form over a colour gradient and swaps it for the mobile page when the window
 * is narrow. The typed text, focus and field errors belong to the provider; the widgets are bound
 * to it and call its actions. Whenever the provider or the auth provider reports a change,
 * refresh() copies the new state into the widgets and places the card again. Resizing picks the
 * page by width and then places the card. The gradient is painted by the screen itself, so the
 * scroll area and its page must stay unfilled for it to be seen.
 */
#include "pages/login/login_screen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "main/app_scope.h"
#include "provider/login_screen_provider.h"
#include "utils/text_editing_controller.h"
#include "pages/mobile/mobile_page.h"
#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/asset_picture.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

// Colours by palette, not by style sheet: a style sheet makes every widget
// beneath it polish through the style-sheet engine, which the login screen,
// shown right after the start screen, cannot afford.
void setTextColour(QWidget* widget, const QColor& colour) {
  // Changes one role in a copy of the widget's palette, so its other colours stay as they were.
  // Labels draw their text with WindowText, and plain frames draw their line with it.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

QLabel* label(const QString& text, QWidget* parent, double size = 16, int weight = 400) {
  auto* result = new QLabel(text, parent);
  result->setFont(KitPainting::font(size, weight));
  setTextColour(result, QColor::fromRgba(0xFF232323));
  return result;
}

// Elevation 9 as a soft drop shadow under the card's rounded corners.
const KitDropShadow kLoginCardShadow{28, 36, QPointF(0, 9), QColor(0, 0, 0, 80)};

// The page the card sits on: it paints the card's shadow beneath it. The
// card repaints alone (a caret, a key) without the shadow; when it moves or
// changes size the shadow is painted again where it was and where it goes.
class LoginCardBackdrop : public QWidget {
 public:
  LoginCardBackdrop() = default;

  // The card must be a direct child of this widget: its geometry() is in its parent's coordinates
  // and is used here unchanged for painting the shadow.
  void setCard(QWidget* card) {
    card_ = card;
    card->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == card_) {
      switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
          // Qt has already given the card its new geometry when the event arrives, so the old
          // place is known only from shadowArea_. Repainting just the new place would leave a
          // strip of old shadow behind. On the first event shadowArea_ is still empty and the
          // first update asks for nothing.
          update(shadowArea_.toAlignedRect());
          shadowArea_ = KitPainting::dropShadowBounds(card_->geometry(), kLoginCardShadow);
          update(shadowArea_.toAlignedRect());
          break;
        default:
          break;
      }
    }
    // The base class does not consume the event, so the card still handles its own move or resize.
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent* event) override {
    // After a Hide event the old area is repainted with nothing in it, which removes the shadow.
    if (card_ == nullptr || card_->isHidden()) return;
    QPainter painter(this);
    KitPainting::paintDropShadow(painter, card_->geometry(), kLoginCardShadow, event->region());
  }

 private:
  QPointer<QWidget> card_;
  // The area the shadow covered after the last event, in this widget's coordinates.
  QRectF shadowArea_;
};

// The white card with rounded corners the form sits on.
class LoginCard : public QFrame {
 public:
  explicit LoginCard(QWidget* parent) : QFrame(parent) {}

 protected:
  // Replaces the frame's own painting. The corners outside the curve are left unpainted, so the
  // shadow and the gradient show through there.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
  }

 private:
  static constexpr double kRadius = 28;
};

// The product logo on a rounded tile of the primary colour fading to 85 %,
// casting a soft shadow of the same colour.
class LogoTile : public AssetLogoTile {
 public:
  explicit LogoTile(QWidget* parent) : AssetLogoTile(60, 88, 16, parent) {}

 protected:
  void paintTile(QPainter& painter, const QRectF& tile) override {
    const QColor primary = KitTheme::brandPrimary();
    // The shadow in the primary colour, fading outwards and a little down.
    for (int i = 8; i >= 1; --i) {
      QColor glow = primary;
      glow.setAlpha(10);
      painter.setPen(Qt::NoPen);
      painter.setBrush(glow);
      const double grow = i * 1.6;
      painter.drawRoundedRect(tile.adjusted(-grow, -grow * 0.4, grow, grow * 1.3), kRadius + grow,
                              kRadius + grow);
    }
    // Runs from corner to corner. The tile goes on after the glow, which shows faintly through the
    // 85 % end at the bottom right.
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    QColor faded = primary;
    faded.setAlphaF(0.85F);
    fill.setColorAt(0, primary);
    fill.setColorAt(1, faded);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, kRadius, kRadius);
  }

 private:
  static constexpr double kRadius = 22;
};

}  // namespace

// Members are initialised in the order of their declaration, and auth_ is declared before
// provider_, so it is already set when it is handed to the provider. It may be null: the code
// below checks it before each use. The provider is a child of the screen and lives as long as it
// does.
LoginScreen::LoginScreen(AppScope& scope, QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      auth_(scope.authProvider()),
      provider_(new LoginScreenProvider(scope.get<Api>(),
                                        scope.get<ConfigurationsSingleton>().store(), auth_,
                                        scope.find<Feedback>(), this)) {
  setObjectName(QStringLiteral("LoginScreen"));
  stack_ = new QStackedLayout(this);

  form_ = new QWidget(this);
  auto* outer = new QVBoxLayout(form_);
  scroll_ = new QScrollArea(form_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Made without a parent; the scroll area takes ownership in setWidget().
  auto* centre = new LoginCardBackdrop;
  centre->setObjectName(QStringLiteral("loginCentre"));
  // Only the area and its page are see-through; the scroll bar gets its own
  // look over the gradient.
  scroll_->setAutoFillBackground(false);
  scroll_->verticalScrollBar()->setStyleSheet(QStringLiteral(
      "QScrollBar:vertical { background: transparent; width: 12px; margin: 6px 3px; }"
      "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 150); border-radius: 3px;"
      " min-height: 40px; }"
      "QScrollBar::handle:vertical:hover { background: rgba(255, 255, 255, 210); }"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
      "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
  scroll_->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll_);
  centreLayout_ = new QVBoxLayout(centre);
  auto* centreLayout = centreLayout_;
  // The page already has its layout here, as QScrollArea requires before setWidget(). The call
  // also turns on the page's background fill, so switching that off has to come after it.
  scroll_->setWidget(centre);
  // The area fills the page it is given; this one shows the gradient.
  centre->setAutoFillBackground(false);

  auto* card = new LoginCard(centre);
  card->setObjectName(QStringLiteral("loginCard"));
  card->setMaximumWidth(480);
  card->setMinimumWidth(400);
  // Done before the card is first shown or placed, so the filter sees the first geometry and the
  // shadow appears with the card.
  centre->setCard(card);
  card_ = card;
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(36, 28, 36, 32);
  cardLayout->setSpacing(8);
  // The card hangs from a top margin set on resize: an error line makes it
  // longer downwards instead of moving it.
  centreLayout->addWidget(card, 0, Qt::AlignHCenter | Qt::AlignTop);
  centreLayout->addStretch();

  cardLayout->addWidget(new LogoTile(card), 0, Qt::AlignHCenter);
  QLabel* title = label(Translations::tr(QStringLiteral("login")), card, 28.6, 700);
  title->setContentsMargins(0, 0, 0, 8);
  cardLayout->addWidget(title);

  // The input works on the provider's own controller and focus node. What is typed is therefore
  // what the provider reads, and the provider can send the focus back to a field that has an
  // error.
  InputApp::Options emailOptions;
  emailOptions.controller = &provider_->emailController();
  emailOptions.focusNode = &provider_->emailFocus();
  emailOptions.keyboardType = InputApp::KeyboardType::emailAddress;
  emailOptions.textCapitalization = InputApp::TextCapitalization::none;
  emailOptions.textInputAction = InputApp::TextInputAction::next;
  emailOptions.autofillHints = {QStringLiteral("email"), QStringLiteral("username")};
  emailOptions.fillColor = QColor::fromRgba(0xFFF2F2F2);
  // Enter in the e-mail field moves on to the password, and Enter in the password field starts the
  // sign-in.
  emailOptions.onSubmitted = [this](const QString&) { provider_->passwordFocus().requestFocus(); };
  email_ = addTitledInput(cardLayout, label(Translations::tr(QStringLiteral("email_valido")), card),
                          emailOptions, QStringLiteral("emailInput"));

  InputApp::Options passwordOptions;
  passwordOptions.controller = &provider_->passwordController();
  passwordOptions.focusNode = &provider_->passwordFocus();
  passwordOptions.isPassword = true;
  passwordOptions.textCapitalization = InputApp::TextCapitalization::none;
  passwordOptions.autofillHints = {QStringLiteral("password")};
  passwordOptions.fillColor = QColor::fromRgba(0xFFF2F2F2);
  passwordOptions.onSubmitted = [this](const QString&) { fireAndForget(provider_->login()); };
  password_ = addTitledInput(cardLayout, label(Translations::tr(QStringLiteral("senha")), card),
                             passwordOptions, QStringLiteral("passwordInput"));

  auto* forgotRow = new QHBoxLayout;
  forgotRow->addStretch();
  auto* forgot = new QPushButton(Translations::tr(QStringLiteral("esqueci_minha_senha")), card);
  forgot->setObjectName(QStringLiteral("forgotLink"));
  forgot->setFlat(true);
  forgot->setCursor(Qt::PointingHandCursor);
  forgot->setFont(KitPainting::font(14, 500));
  // The bottom border is there from the start, only transparent. Focus changes just its colour, so
  // the text does not shift by two pixels.
  forgot->setStyleSheet(
      QStringLiteral("QPushButton { color: #1E487B; border: none; border-bottom: 2px solid "
                     "transparent; padding: 4px 2px; background: transparent; }"
                     "QPushButton:hover { color: #3399CB; }"
                     "QPushButton:focus { border-bottom-color: #1E487B; }"));
  connect(forgot, &QPushButton::clicked, this,
          [this] { fireAndForget(provider_->forgotPassword()); });
  forgot_ = forgot;
  // A range of 0 to 0 makes Qt show a moving bar without a percentage. It shares the row with the
  // link, and refresh() shows exactly one of the two.
  auto* busy = new QProgressBar(card);
  busy->setRange(0, 0);
  busy->setTextVisible(false);
  busy->setFixedSize(35, 35);
  busy->setObjectName(QStringLiteral("forgotBusy"));
  forgotBusy_ = busy;
  forgotRow->addWidget(forgot_);
  forgotRow->addWidget(forgotBusy_);
  cardLayout->addLayout(forgotRow);

  // Starts with empty options: refresh(), called at the end of this constructor, sets its text,
  // loading state and handler.
  loginButton_ = new ButtonApp({}, card);
  loginButton_->setObjectName(QStringLiteral("loginButton"));
  cardLayout->addWidget(loginButton_);

  auto* orRow = new QHBoxLayout;
  // Each call makes a new line, since one widget cannot stand on both sides of the word. A plain
  // frame takes its line colour from the text role set here.
  auto line = [card] {
    auto* frame = new QFrame(card);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Plain);
    setTextColour(frame, QColor::fromRgba(0xFFD0D0D0));
    return frame;
  };
  orRow->addWidget(line(), 1);
  QLabel* orText = label(Translations::tr(QStringLiteral("ou")), card, 14);
  orText->setObjectName(QStringLiteral("loginOr"));
  orText->setContentsMargins(8, 0, 8, 0);
  orRow->addWidget(orText);
  orRow->addWidget(line(), 1);
  cardLayout->addLayout(orRow);

  ButtonApp::Options registerOptions;
  registerOptions.text = Translations::tr(QStringLiteral("cadastrar"));
  registerOptions.onPressed = [this] { fireAndForget(provider_->openRegistration()); };
  registerOptions.color = QColor(Qt::white);
  registerOptions.textColor = QColor::fromRgba(0xFF232323);
  registerOptions.border = BorderSide{QColor::fromRgba(0xFF232323), 1};
  registerOptions.icon = kitIcon(KitIcon::PersonAdd, QColor::fromRgba(0xFF232323), 24);
  registerOptions.iconSize = 22;
  register_ = new ButtonApp(registerOptions, card);
  register_->setObjectName(QStringLiteral("registerButton"));
  cardLayout->addWidget(register_);

  // Stands below the scroll area, not inside it, so it stays in place while the form scrolls. It
  // lies on the gradient, hence the white text.
  version_ = new QLabel(form_);
  version_->setObjectName(QStringLiteral("loginVersion"));
  version_->setFont(KitPainting::font(13));
  setTextColour(version_, Qt::white);
  outer->addWidget(version_, 0, Qt::AlignRight);

  // The narrow-window page is made the first time the window is narrow.
  stack_->addWidget(form_);

  connect(provider_, &NotifierDefault::changed, this, &LoginScreen::refresh);
  if (auth_) connect(auth_, &NotifierDefault::changed, this, &LoginScreen::refresh);
  // Must come last: it uses the inputs, the buttons, the version label and the card without
  // checking them for null.
  refresh();
}

LoginScreen::~LoginScreen() = default;

// False until the window has been narrow once, because the mobile page does not exist before that.
bool LoginScreen::showsNarrowPage() const {
  return mobile_ != nullptr && stack_->currentWidget() == mobile_;
}

// Brings the widgets in line with the current state. It can run any number of times, because it
// works out everything again from the providers.
void LoginScreen::refresh() {
  AuthProvider* auth = auth_;
  const bool signingIn = auth && auth->isLoading();

  // Takes the present options, changes only the error and sets them back, so the controller, hints
  // and handlers from the constructor are kept. An empty error means there is none.
  InputApp::Options emailOptions = email_->options();
  emailOptions.error = provider_->emailError();
  email_->setOptions(emailOptions);
  InputApp::Options passwordOptions = password_->options();
  passwordOptions.error = provider_->passwordError();
  password_->setOptions(passwordOptions);

  ButtonApp::Options loginOptions = loginButton_->options();
  loginOptions.text = Translations::tr(QStringLiteral("entrar"));
  loginOptions.isLoading = signingIn;
  // The loading state shown on the button dates from the last refresh, so the handler asks again
  // at the moment of the press and does not start a second sign-in.
  loginOptions.onPressed = [this] {
    if (auth_ && auth_->isLoading()) return;
    fireAndForget(provider_->login());
  };
  loginButton_->setOptions(loginOptions);

  forgot_->setVisible(!provider_->isLoading());
  forgotBusy_->setVisible(provider_->isLoading());
  version_->setText(auth ? auth->appVersion() : QString());
  // Runs after the errors are set, since the card is measured with or without their lines.
  placeCard();
}

// A width of 699 is narrow and 700 is not. The mobile page is made once and then kept, and the
// form stays in the stack, so going back and forth loses no input.
void LoginScreen::updateNarrow() {
  const bool narrow = width() < kNarrowWidth;
  if (narrow && mobile_ == nullptr) {
    mobile_ = new MobilePage(scope_.get<PluginDirectory>().find<UrlLauncherPlugin>(), this);
    stack_->addWidget(mobile_);
  }
  stack_->setCurrentWidget(narrow ? static_cast<QWidget*>(mobile_) : form_);
}

void LoginScreen::placeCard() {
  // Centred by the height the card has without error lines, so the lines
  // that come and go below the fields never move what is above them.
  const bool errorsShown =
      !provider_->emailError().isEmpty() || !provider_->passwordError().isEmpty();
  // Measures again only while no error is shown, or when nothing has been measured yet. If the
  // card grows from 500 to 540 because of an error, 500 is still used and the top edge stays where
  // it was.
  if (!errorsShown || cardRestHeight_ == 0) cardRestHeight_ = card_->sizeHint().height();
  // With a viewport 800 high and a card of 500, the top margin is 150. With a viewport of 520 it
  // would be 10, so the minimum of 24 applies and the page scrolls if it no longer fits.
  const int top = std::max(kMinCardMargin, (scroll_->viewport()->height() - cardRestHeight_) / 2);
  centreLayout_->setContentsMargins(0, top, 0, 0);
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateNarrow();
  placeCard();
}

void LoginScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first showing sets the focus; when the screen is shown again, it is left alone.
  if (focusedOnce_) return;
  focusedOnce_ = true;
  // Once laid out and shown: the e-mail is where typing starts.
  QTimer::singleShot(0, this, [this] {
    if (!email_->lineEdit()) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || !isAncestorOf(focus))
      email_->lineEdit()->setFocus(Qt::OtherFocusReason);
  });
}

void LoginScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Fallback colours for the start, middle and end. Each is replaced separately, so a palette that
  // lacks one entry still supplies the other two. The palette is read on every paint, so the next
  // repaint shows a changed theme.
  QColor a = QColor::fromRgba(0xFF8FA6C2), b = QColor::fromRgba(0xFF1E487B),
         c = QColor::fromRgba(0xFF5F7FA6);
  {
    const ThemePalette& palette = scope_.get<ThemeProvider>().themePalette();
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
