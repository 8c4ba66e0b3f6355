/*
 * Opens a shift with a starting fund and optional notes, and supplies the money field that the
 * closing screen uses as well. The constructor builds three views over a provider that owns the
 * text controllers and focus nodes. Each change the provider signals runs refresh(), which chooses
 * the view, updates the line about the last closing and copies the amount's error and the saving
 * flag into the widgets. Saving goes through the provider, whose callback closes the route with
 * the result.
 */
#include "pages/cash_register/cash_register_open_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_card_parts.h"
#include "provider/cash_register_open_screen_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/simple_skeleton.h"

namespace zunaro {
namespace {

using cash_cards::Icon;
using cash_cards::Tone;
using cash_cards::toneColor;

QString openTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

QLabel* openWrapped(const QString& text, double size, int weight, const QColor& color) {
  QLabel* label = cash_card_parts::text(text, size, weight, color);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// Builds a masked amount field around a controller it doesn't own. It is returned without a
// parent, so the caller has to put it into a layout. The controller, and next if given, must
// outlive the field.
InputApp* moneyField(TextEditingController* controller, FocusNode* next) {
  InputApp::Options options;
  options.controller = controller;
  options.keyboardType = InputApp::KeyboardType::number;
  // The translated hint carries a "#" where the currency symbol belongs.
  options.hint = openTr("placeholder_valor").replace(u'#', CurrencyInputMask::getCurrencySymbol());
  options.textInputAction =
      next ? InputApp::TextInputAction::next : InputApp::TextInputAction::done;
  // With a next node, submitting moves the focus there; with null the field shows the "done"
  // action and gets no submit handler.
  if (next) options.onSubmitted = [next](const QString&) { next->requestFocus(); };
  // Shared ownership keeps the mask alive inside the formatter, and copies of the options, such as
  // those made through options() and setOptions(), go on using the same mask.
  auto mask = std::make_shared<CurrencyInputMask>();
  options.inputFormatters.append([mask](const QString& before, const QString& after) {
    // The mask wants a cursor with each text and is told that it stands at the end: for "12" it
    // gets position 2. Only the text of its answer is used, not the cursor.
    return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
  });
  return new InputApp(options);
}

CashRegisterOpenScreen::CashRegisterOpenScreen(CashRegisterScreenDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("CashRegisterOpenScreen"));
  setAutoFillBackground(true);
  QPalette pale = palette();
  pale.setColor(QPalette::Window, QColor::fromRgba(0xFFF5F6F8));
  setPalette(pale);
  // Created before the fields, which take pointers to its controllers and focus nodes. The
  // callback passes the provider's result on to whoever opened this route.
  provider_ = new CashRegisterOpenScreenProvider(
      deps_.api, deps_.feedback, [this](const QVariant& result) { kit::closeRoute(this, result); },
      this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ToolbarAppOptions bar;
  bar.title = openTr("abrir_caixa");
  bar.deps = deps_.toolbar;
  layout->addWidget(new ToolbarApp(bar, this));

  auto* centre = new QHBoxLayout;
  stack_ = new QStackedWidget;
  stack_->setMaximumWidth(1100);
  skeleton_ = new SimpleSkeleton({3, true, false}, stack_);
  stack_->addWidget(skeleton_);
  ErrorPageOptions errorOptions;
  errorOptions.message = openTr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = openTr("tentar_novamente");
  // The error page's button only starts the retry; the switch back to the skeleton comes from
  // refresh() once the provider reports that it is loading.
  errorOptions.onPressed = [this] { fireAndForget(provider_->retry()); };
  error_ = new ErrorPage(errorOptions, stack_);
  stack_->addWidget(error_);

  // The form: the fund, the notes and the button.
  auto* formBlock = new QWidget;
  formBlock->setObjectName(QStringLiteral("formBlock"));
  auto* formColumn = new QVBoxLayout(formBlock);
  formColumn->setContentsMargins(0, 0, 0, 0);
  formColumn->setSpacing(16);
  auto* fund = new cash_card_parts::SectionCard(Icon::Money, openTr("fundo_de_caixa"));
  fund->content()->setSpacing(10);
  fund->content()->addWidget(
      openWrapped(openTr("fundo_de_caixa_descricao"), 13, 400, toneColor(Tone::Grey)));
  amount_ = moneyField(&provider_->amountController(), &provider_->notesFocusNode());
  amount_->setObjectName(QStringLiteral("amountField"));
  fund->content()->addWidget(amount_);
  lastClosing_ = openWrapped(QString(), 12, 400, toneColor(Tone::Grey));
  lastClosing_->setObjectName(QStringLiteral("lastClosing"));
  // Stays hidden until refresh() finds a previous closing to tell about, so a register without one
  // shows no empty line.
  lastClosing_->hide();
  fund->content()->addWidget(lastClosing_);
  formColumn->addWidget(fund);
  auto* notesCard = new cash_card_parts::SectionCard(Icon::Receipt, openTr("observacoes_abertura"));
  InputApp::Options notes;
  notes.controller = &provider_->notesController();
  notes.focusNode = &provider_->notesFocusNode();
  notes.keyboardType = InputApp::KeyboardType::multiline;
  notes.textInputAction = InputApp::TextInputAction::newline;
  notes.maxLength = 500;
  notes.minLines = 2;
  notes.maxLines = 3;
  notes_ = new InputApp(notes);
  notes_->setObjectName(QStringLiteral("notesField"));
  notesCard->content()->addWidget(notes_);
  formColumn->addWidget(notesCard);
  // Gets its text, icon and handler from refresh(), which also sets its loading state.
  open_ = new ButtonApp(ButtonApp::Options{});
  open_->setObjectName(QStringLiteral("openButton"));
  formColumn->addWidget(open_);

  auto* side = new QWidget;
  side->setObjectName(QStringLiteral("sideBlock"));
  auto* sideColumn = new QVBoxLayout(side);
  sideColumn->setContentsMargins(0, 0, 0, 0);
  sideColumn->setSpacing(14);
  sideColumn->addWidget(new AutoCloseWarningChip);
  auto* note = new QFrame;
  note->setObjectName(QStringLiteral("responsibility"));
  // Limited by object name, so the grey box isn't repeated around the icon and the text inside it.
  note->setStyleSheet(
      QStringLiteral("#responsibility { background: #EEEFF2; border-radius: 10px; }"));
  auto* noteRow = new QHBoxLayout(note);
  noteRow->setContentsMargins(12, 10, 12, 10);
  auto* info = new QLabel;
  info->setPixmap(kitIcon(KitIcon::HelpOutline, toneColor(Tone::Grey), 18).pixmap(18, 18));
  // Keeps the icon beside the first line when the text wraps to several.
  info->setAlignment(Qt::AlignTop);
  noteRow->addWidget(info);
  QLabel* noteText =
      openWrapped(openTr("caixa_responsabilidade_usuario"), 12, 400, toneColor(Tone::Grey));
  // font() returns a copy, so the italic version has to be set back on the label.
  QFont italic = noteText->font();
  italic.setItalic(true);
  noteText->setFont(italic);
  noteRow->addWidget(noteText, 1);
  sideColumn->addWidget(note);

  columns_ = new TwoBlockColumns(formBlock, side, nullptr, 3, 2);
  auto* body = new QWidget;
  auto* padding = new QVBoxLayout(body);
  padding->setContentsMargins(20, 20, 20, 30);
  padding->addWidget(columns_);
  padding->addStretch(1);
  form_ = new QScrollArea(stack_);
  form_->setObjectName(QStringLiteral("openForm"));
  form_->setWidgetResizable(true);
  form_->setFrameShape(QFrame::NoFrame);
  form_->viewport()->setAutoFillBackground(false);
  form_->setWidget(body);
  stack_->addWidget(form_);
  centre->addWidget(stack_, 1);
  layout->addLayout(centre, 1);

  // From here on refresh() may run at any change, so the widgets it uses are all built by now. The
  // direct call shows the provider's present state without waiting for a signal.
  connect(provider_, &NotifierDefault::changed, this, &CashRegisterOpenScreen::refresh);
  refresh();
}

// Disposing first makes refresh() return early if a change still arrives while the screen is being
// destroyed.
CashRegisterOpenScreen::~CashRegisterOpenScreen() {
  provider_->dispose();
}

void CashRegisterOpenScreen::refresh() {
  if (provider_->isDisposed()) return;
  const CashRegisterOpenScreenProvider& state = *provider_;
  // Tested before the error, so a retry shows the skeleton even if the last failure is still
  // recorded.
  if (state.isLoading()) {
    stack_->setCurrentWidget(skeleton_);
    return;
  }
  // No error but no opening context either is also shown as a failure; the dereference below
  // depends on it.
  if (state.hasError() || !state.openingContext()) {
    stack_->setCurrentWidget(error_);
    return;
  }
  const CashRegisterOpeningContext& context = *state.openingContext();
  // The line needs an amount, a date and a date that formats to some text. If one of them is
  // missing the whole line is hidden, not shown in part. This test also guards the dereference of
  // the amount below.
  const bool last = context.lastClosingAmount && context.lastClosedAt &&
                    !cash_cards::localMoment(context.lastClosedAt).isEmpty();
  lastClosing_->setVisible(last);
  if (last) {
    // The amount replaces the "#" in the translated text, then a dot and the local time follow.
    lastClosing_->setText(openTr("ultimo_fechamento")
                              .replace(u'#', cash_card_parts::money(*context.lastClosingAmount)) +
                          QStringLiteral(" · ") + cash_cards::localMoment(context.lastClosedAt));
  }
  InputApp::Options amount = amount_->options();
  amount.error = state.amountError().value_or(QString());
  // Skipped while the error text is unchanged, so a refresh for another reason doesn't reset the
  // field during typing.
  if (amount.error != amount_->options().error) amount_->setOptions(amount);
  ButtonApp::Options button;
  button.text = openTr("abrir_caixa");
  button.icon = kitIcon(KitIcon::LockOpen, Qt::white, 24);
  button.iconSize = 22;
  // The options are built anew on each refresh, so the busy state follows the provider and ends
  // with the save, whether or not it succeeded.
  button.isLoading = state.isSaving();
  button.onPressed = [this] { fireAndForget(provider_->save()); };
  open_->setOptions(button);
  stack_->setCurrentWidget(form_);
}

}  // namespace zunaro
