/*
 * Runs the closing of a shift and shows its outcome. The first screen owns a provider that loads
 * the summary and saves the closing; each change it signals runs refresh(), which picks the
 * skeleton, the error page or the form and copies the amount's error and the saving flag into the
 * widgets. When the provider finishes, its callback reaches closed(), which either closes the
 * route or replaces it with the result route. The second screen has no provider: its constructor
 * builds the whole page from the shift it is given.
 */
#include "pages/cash_register/cash_register_close_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_card_parts.h"
#include "pages/cash_register/cash_register_open_screen.h"
#include "pages/cash_register/cash_register_summary_card.h"
#include "pages/cash_register/closing_result_card.h"
#include "provider/cash_register_close_screen_provider.h"
#include "translations/translations.h"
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

QString closeTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

CashRegisterCloseScreen::CashRegisterCloseScreen(CashRegisterScreenDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("CashRegisterCloseScreen"));
  // A child QWidget doesn't paint its palette's Window colour unless auto-fill is on, so the pale
  // background needs both this flag and the palette below.
  setAutoFillBackground(true);
  QPalette pale = palette();
  pale.setColor(QPalette::Window, QColor::fromRgba(0xFFF5F6F8));
  setPalette(pale);
  // The widgets below bind to controllers and focus nodes that belong to the provider, so it has
  // to be created before them.
  provider_ = new CashRegisterCloseScreenProvider(
      deps_.api, deps_.feedback,
      [this](std::optional<CashRegister> shift) { closed(std::move(shift)); }, this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ToolbarAppOptions bar;
  bar.title = closeTr("fechar_caixa");
  bar.deps = deps_.toolbar;
  layout->addWidget(new ToolbarApp(bar, this));

  auto* centre = new QHBoxLayout;
  stack_ = new QStackedWidget;
  // The stack is alone in its row, so on a window wider than 1200 it stops growing and sits in the
  // middle.
  stack_->setMaximumWidth(1200);
  skeleton_ = new SimpleSkeleton({4, true, false}, stack_);
  stack_->addWidget(skeleton_);
  ErrorPageOptions errorOptions;
  errorOptions.message = closeTr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = closeTr("tentar_novamente");
  errorOptions.onPressed = [this] { fireAndForget(provider_->retry()); };
  error_ = new ErrorPage(errorOptions, stack_);
  stack_->addWidget(error_);

  auto* formBlock = new QWidget;
  formBlock->setObjectName(QStringLiteral("formBlock"));
  auto* formColumn = new QVBoxLayout(formBlock);
  formColumn->setContentsMargins(0, 0, 0, 0);
  formColumn->setSpacing(16);
  // `_CountedAmountCard`, framed in orange.
  auto* counted = new cash_card_parts::SectionCard(Icon::Money, closeTr("valor_contado"));
  counted->setObjectName(QStringLiteral("_CountedAmountCard"));
  // The selector names this one object, so the orange frame doesn't spread to the labels and the
  // field inside the card. It must stay equal to the object name set above.
  counted->setStyleSheet(
      QStringLiteral("#_CountedAmountCard { background: white; border: 2px solid #E67E22; "
                     "border-radius: 14px; }"));
  counted->content()->setSpacing(10);
  QLabel* explanation =
      cash_card_parts::text(closeTr("valor_contado_descricao"), 13, 400, toneColor(Tone::Grey));
  explanation->setWordWrap(true);
  counted->content()->addWidget(explanation);
  // The second argument makes a submit in the amount move the focus on to the notes.
  amount_ = moneyField(&provider_->amountController(), &provider_->notesFocusNode());
  amount_->setObjectName(QStringLiteral("amountField"));
  {
    // moneyField() has no parameter for the field's own focus node, so it is added to a copy of
    // the options, which keeps the controller, the mask and the submit handler.
    InputApp::Options withFocus = amount_->options();
    withFocus.focusNode = &provider_->amountFocusNode();
    amount_->setOptions(withFocus);
  }
  counted->content()->addWidget(amount_);
  formColumn->addWidget(counted);
  // `_ClosingNotesCard`.
  auto* notesCard =
      new cash_card_parts::SectionCard(Icon::Receipt, closeTr("observacoes_fechamento"));
  InputApp::Options notes;
  notes.controller = &provider_->notesController();
  notes.focusNode = &provider_->notesFocusNode();
  notes.keyboardType = InputApp::KeyboardType::multiline;
  // Return is set to add a line here, not to submit, so the focus chain that starts at the amount
  // ends in this field.
  notes.textInputAction = InputApp::TextInputAction::newline;
  notes.maxLength = 500;
  notes.minLines = 2;
  notes.maxLines = 3;
  notes_ = new InputApp(notes);
  notes_->setObjectName(QStringLiteral("notesField"));
  notesCard->content()->addWidget(notes_);
  formColumn->addWidget(notesCard);
  // Starts with empty options; refresh() fills in the text, colour, icon and handler before the
  // form is shown.
  close_ = new ButtonApp(ButtonApp::Options{});
  close_->setObjectName(QStringLiteral("closeButton"));
  formColumn->addWidget(close_);

  summaryBlock_ = new QWidget;
  summaryBlock_->setObjectName(QStringLiteral("summaryBlock"));
  auto* summaryColumn = new QVBoxLayout(summaryBlock_);
  summaryColumn->setContentsMargins(0, 0, 0, 0);
  auto* columns = new TwoBlockColumns(formBlock, summaryBlock_);
  auto* body = new QWidget;
  auto* padding = new QVBoxLayout(body);
  padding->setContentsMargins(20, 20, 20, 30);
  padding->addWidget(columns);
  padding->addStretch(1);
  form_ = new QScrollArea(stack_);
  form_->setObjectName(QStringLiteral("closeForm"));
  form_->setWidgetResizable(true);
  form_->setFrameShape(QFrame::NoFrame);
  form_->viewport()->setAutoFillBackground(false);
  form_->setWidget(body);
  stack_->addWidget(form_);
  centre->addWidget(stack_, 1);
  layout->addLayout(centre, 1);

  // Connected only after the widgets are built, since refresh() uses them. The direct call that
  // follows shows the state the provider is already in, which no signal would announce.
  connect(provider_, &NotifierDefault::changed, this, &CashRegisterCloseScreen::refresh);
  refresh();
}

// Disposed before the members and child widgets go away; refresh() returns at once for a disposed
// provider, so a late change touches nothing.
CashRegisterCloseScreen::~CashRegisterCloseScreen() {
  provider_->dispose();
}

// Called by the provider. Without a shift there is no result to show, so the route is closed with
// no value.
void CashRegisterCloseScreen::closed(std::optional<CashRegister> shift) {
  if (!shift) {
    kit::closeRoute(this);
    return;
  }
  // The same value is used twice: as the "register" argument of the result route, and as the
  // result this route leaves behind.
  const QVariant handed = QVariant::fromValue(*shift);
  kit::replaceRoute(QStringLiteral("/cash-flow/register/close/result"),
                    QVariantMap{{QStringLiteral("register"), handed}}, handed);
}

void CashRegisterCloseScreen::refresh() {
  if (provider_->isDisposed()) return;
  const CashRegisterCloseScreenProvider& state = *provider_;
  // Loading is tested first, so during a retry the skeleton wins over an earlier error.
  if (state.isLoading()) {
    stack_->setCurrentWidget(skeleton_);
    return;
  }
  // A load that ends without a summary counts as a failure too; the code below dereferences the
  // summary and relies on this check.
  if (state.hasError() || !state.summary()) {
    stack_->setCurrentWidget(error_);
    return;
  }
  // refresh() runs again for amount errors and for saving; without the flag each run would add
  // another summary card. The card keeps the first summary that arrives.
  if (!summaryShown_) {
    summaryShown_ = true;
    summaryBlock_->layout()->addWidget(new CashRegisterSummaryCard(*state.summary()));
  }
  InputApp::Options amount = amount_->options();
  amount.error = state.amountError().value_or(QString());
  // Options are set again only when the error text differs, so a refresh caused by the saving flag
  // leaves the field being edited alone.
  if (amount.error != amount_->options().error) amount_->setOptions(amount);
  ButtonApp::Options button;
  button.text = closeTr("fechar_caixa");
  button.color = QColor::fromRgba(0xFFC42033);
  button.icon = kitIcon(KitIcon::Lock, Qt::white, 24);
  button.iconSize = 22;
  button.isLoading = state.isSaving();
  // Starts the work without waiting for it; the outcome comes back through the changed signal or
  // closed().
  button.onPressed = [this] { fireAndForget(provider_->confirmClose()); };
  close_->setOptions(button);
  stack_->setCurrentWidget(form_);
}

CashRegisterCloseResultScreen::CashRegisterCloseResultScreen(CashRegister shift,
                                                             ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("CashRegisterCloseResultScreen"));
  setAutoFillBackground(true);
  QPalette pale = palette();
  pale.setColor(QPalette::Window, QColor::fromRgba(0xFFF5F6F8));
  setPalette(pale);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ToolbarAppOptions bar;
  bar.title = closeTr("resultado_fechamento");
  bar.deps = toolbar;
  layout->addWidget(new ToolbarApp(bar, this));

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget;
  auto* centre = new QHBoxLayout(body);
  auto* column = new QWidget;
  column->setMaximumWidth(720);
  auto* items = new QVBoxLayout(column);
  items->setContentsMargins(20, 30, 20, 30);
  items->setSpacing(20);
  const cash_cards::Verdict verdict = cash_cards::verdict(shift.difference);
  QLabel* icon = cash_card_parts::iconBadge(verdict.icon, toneColor(verdict.tone), 96);
  icon->setObjectName(QStringLiteral("bigIcon"));
  icon->setProperty("result", int(verdict.result));
  icon_ = icon;
  items->addWidget(icon, 0, Qt::AlignHCenter);
  QLabel* title = cash_card_parts::text(closeTr("caixa_fechado_com_sucesso"), 20, 700);
  title->setObjectName(QStringLiteral("title"));
  title->setAlignment(Qt::AlignCenter);
  items->addWidget(title);
  items->addWidget(new ClosingResultCard(shift));
  ButtonApp::Options home;
  home.text = closeTr("voltar_ao_inicio");
  home.onPressed = [this] { kit::closeRoute(this); };
  home_ = new ButtonApp(home);
  home_->setObjectName(QStringLiteral("homeButton"));
  items->addWidget(home_);
  items->addStretch(1);
  centre->addStretch(1);
  // Stretches of 1, 100 and 1 give the column nearly the whole width until it reaches its 720
  // maximum, after which the sides share the rest. Leaving margins aside, 510 pixels split into 5,
  // 500 and 5, while 1000 split into 140, 720 and 140.
  centre->addWidget(column, 100);
  centre->addStretch(1);
  scroll->setWidget(body);
  layout->addWidget(scroll, 1);
}

}  // namespace zunaro
