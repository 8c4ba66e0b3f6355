/*
 * Builds one till form out of a mode: a small table gives the names, texts and sizes, and the
 * constructor puts together the pages, the cards and the button. The provider holds the amount,
 * the notes and the state of loading and saving. The button starts the provider's save, and the
 * shift or nothing comes back through ended(), which closes or replaces the route. In the other
 * direction refresh() copies the provider's state onto the widgets. The provider must exist before
 * the cards are built, and the widgets before the provider is followed.
 */
#include "pages/cash_register/cash_register_shift_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_card_parts.h"
#include "pages/cash_register/cash_register_summary_card.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/simple_skeleton.h"

namespace zunaro {
namespace {

using cash_cards::Icon;
using cash_cards::Tone;
using cash_cards::toneColor;

QLabel* shiftWrapped(const QString& text, double size, int weight, const QColor& color) {
  QLabel* label = cash_card_parts::text(text, size, weight, color);
  label->setWordWrap(true);
  return label;
}

// What tells the two modes apart on screen.
struct ShiftLook {
  const char* screenName;
  // A translation key that serves twice: the title bar and the text of the save button.
  const char* title;
  // The widest the pages may grow, in logical pixels.
  int width;
  int skeletonRows;
  const char* notesTitle;
  const char* buttonName;
  const char* formName;
};

// Both looks are static, so the reference stays valid after the call and the constructor can keep
// it.
const ShiftLook& shiftLookOf(CashRegisterShiftScreen::Mode mode) {
  static const ShiftLook open{"CashRegisterOpenScreen", "abrir_caixa", 1100,      3,
                              "observacoes_abertura",   "openButton",  "openForm"};
  static const ShiftLook close{"CashRegisterCloseScreen", "fechar_caixa", 1200,       4,
                               "observacoes_fechamento",  "closeButton",  "closeForm"};
  return mode == CashRegisterShiftScreen::Mode::open ? open : close;
}

// The money field, moving on to `next` when submitted.
InputApp* shiftMoneyField(TextEditingController* controller, FocusNode* focus, FocusNode* next) {
  // `focus` may be null, as it is when opening; `next` is used without a check and must point to a
  // node.
  InputApp::Options options = cash_card_parts::moneyFieldOptions(controller, focus);
  options.onSubmitted = [next](const QString&) { next->requestFocus(); };
  return new InputApp(options);
}

}  // namespace

CashRegisterShiftScreen::CashRegisterShiftScreen(Mode mode, CashRegisterScreenDeps deps,
                                                 QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  const ShiftLook& look = shiftLookOf(mode);
  setObjectName(QString::fromLatin1(look.screenName));
  // Created before the cards: mode(), amountCard() and sideBlock() all read provider_.
  provider_ = new CashRegisterShiftFormProvider(
      mode, deps_.api, deps_.feedback,
      [this](std::optional<CashRegister> shift) { ended(std::move(shift)); }, this);

  ToolbarAppOptions bar;
  bar.title = Translations::tr(QLatin1String(look.title));
  bar.deps = deps_.toolbar;
  QVBoxLayout* layout = cash_card_parts::palePage(this, bar).column;

  auto* centre = new QHBoxLayout;
  const cash_card_parts::LoadPages pages = cash_card_parts::loadPages(
      {look.skeletonRows, true, false}, [this] { fireAndForget(provider_->retry()); });
  stack_ = pages.stack;
  // On a wider window the layout centres the capped stack: at 1500, the opening form has 200 free
  // on each side.
  stack_->setMaximumWidth(look.width);
  skeleton_ = pages.skeleton;
  error_ = pages.error;

  // The form: the amount, the notes and the button.
  FormFrameOptions frame;
  // The scrolled body below brings the padding, so the frame adds none.
  frame.margins = {0, 0, 0, 0};
  frame.spacing = 16;
  frame.buttons = FormButtons::save;
  frame.saveText = Translations::tr(QLatin1String(look.title));
  // The save is not waited for here; the shift reaches ended() through the callback given to the
  // provider.
  frame.onSave = [this] { fireAndForget(provider_->save()); };
  frame_ = new FormFrame(frame);
  frame_->setObjectName(QStringLiteral("formBlock"));
  QVBoxLayout* formColumn = frame_->body();
  formColumn->addWidget(amountCard());
  auto* notesCard = new cash_card_parts::SectionCard(
      Icon::Receipt, Translations::tr(QLatin1String(look.notesTitle)));
  InputApp::Options notes;
  // The field works on the provider's own controller and focus node, so the provider can save the
  // text without asking the widget, and the amount field can pass the focus here.
  notes.controller = &provider_->notes().controller;
  notes.focusNode = &provider_->notes().focus;
  notes.keyboardType = InputApp::KeyboardType::multiline;
  notes.textInputAction = InputApp::TextInputAction::newline;
  notes.maxLength = 500;
  notes.minLines = 2;
  notes.maxLines = 3;
  notes_ = new InputApp(notes);
  notes_->setObjectName(QStringLiteral("notesField"));
  notesCard->content()->addWidget(notes_);
  formColumn->addWidget(notesCard);
  // Under the notes and after them in the Tab order: from the notes, Tab
  // reaches the action, not the title bar's back button.
  frame_->placeButtonsLast(formColumn);
  action_ = frame_->appSaveButton();
  action_->setObjectName(QString::fromLatin1(look.buttonName));
  {
    // Closing is red and locks; opening unlocks.
    ButtonApp::Options button = action_->options();
    if (mode == Mode::close) button.color = toneColor(Tone::Red);
    button.icon = kitIcon(mode == Mode::open ? KitIcon::LockOpen : KitIcon::Lock, Qt::white, 24);
    button.iconSize = 22;
    action_->setOptions(button);
  }

  // Opening gives the form the larger part (3 to 2), closing gives it to the figures (2 to 3). No
  // view is followed, so the limit of 900 applies to the columns themselves, inside the padding:
  // the body must be 940 wide for two blocks side by side.
  columns_ = mode == Mode::open ? new TwoBlockColumns(frame_, sideBlock(), nullptr, 3, 2)
                                : new TwoBlockColumns(frame_, sideBlock());
  auto* body = new QWidget;
  auto* padding = new QVBoxLayout(body);
  padding->setContentsMargins(20, 20, 20, 30);
  padding->addWidget(columns_);
  // Takes up the height left over, so a short form stays at the top.
  padding->addStretch(1);
  form_ = cash_card_parts::paleScroll(stack_);
  form_->setObjectName(QString::fromLatin1(look.formName));
  form_->setWidget(body);
  pages.setLoaded(form_);
  centre->addWidget(stack_, 1);
  layout->addLayout(centre, 1);

  // Comes last because refresh() uses amount_, frame_ and the mode's own label or block without
  // checking them for null.
  holderLink_.follow(this, provider_, &CashRegisterShiftScreen::refresh);
}

// Builds the card and sets amount_ on the way; lastClosing_ is set when opening and stays null
// when closing.
QWidget* CashRegisterShiftScreen::amountCard() {
  const bool opening = mode() == Mode::open;
  auto* card = new cash_card_parts::SectionCard(
      Icon::Money, Translations::tr(QLatin1String(opening ? "fundo_de_caixa" : "valor_contado")));
  if (!opening) {
    // `_CountedAmountCard`, framed in orange.
    card->setObjectName(QStringLiteral("_CountedAmountCard"));
    // The selector names this one object, so the border is not inherited by the widgets inside the
    // card.
    card->setStyleSheet(
        QStringLiteral("#_CountedAmountCard { background: white; border: 2px solid #E67E22; "
                       "border-radius: 14px; }"));
  }
  card->content()->setSpacing(10);
  card->content()->addWidget(shiftWrapped(
      Translations::tr(
          QLatin1String(opening ? "fundo_de_caixa_descricao" : "valor_contado_descricao")),
      13, 400, toneColor(Tone::Grey)));
  // The fund is proposed and needs no focus of its own; the count does.
  amount_ =
      shiftMoneyField(&provider_->amount().controller,
                      opening ? nullptr : &provider_->amount().focus, &provider_->notes().focus);
  amount_->setObjectName(QStringLiteral("amountField"));
  card->content()->addWidget(amount_);
  if (opening) {
    // Starts empty and hidden; refresh() fills it once the opening context has loaded.
    lastClosing_ = shiftWrapped(QString(), 12, 400, toneColor(Tone::Grey));
    lastClosing_->setObjectName(QStringLiteral("lastClosing"));
    lastClosing_->hide();
    card->content()->addWidget(lastClosing_);
  }
  return card;
}

// The second column. When closing it is an empty block, since the figures are not there yet:
// refresh() puts the summary card into its layout after loading.
QWidget* CashRegisterShiftScreen::sideBlock() {
  if (mode() == Mode::close) {
    summaryBlock_ = new QWidget;
    summaryBlock_->setObjectName(QStringLiteral("summaryBlock"));
    auto* summaryColumn = new QVBoxLayout(summaryBlock_);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    return summaryBlock_;
  }
  auto* side = new QWidget;
  side->setObjectName(QStringLiteral("sideBlock"));
  auto* sideColumn = new QVBoxLayout(side);
  sideColumn->setContentsMargins(0, 0, 0, 0);
  sideColumn->setSpacing(14);
  sideColumn->addWidget(new AutoCloseWarningChip);
  auto* note = new QFrame;
  note->setObjectName(QStringLiteral("responsibility"));
  note->setStyleSheet(
      QStringLiteral("#responsibility { background: #EEEFF2; border-radius: 10px; }"));
  auto* noteRow = new QHBoxLayout(note);
  noteRow->setContentsMargins(12, 10, 12, 10);
  auto* info = new QLabel;
  info->setPixmap(kitIcon(KitIcon::HelpOutline, toneColor(Tone::Grey), 18).pixmap(18, 18));
  info->setAlignment(Qt::AlignTop);
  noteRow->addWidget(info);
  QLabel* noteText = shiftWrapped(Translations::tr("caixa_responsabilidade_usuario"), 12, 400,
                                  toneColor(Tone::Grey));
  QFont italic = noteText->font();
  italic.setItalic(true);
  noteText->setFont(italic);
  // The stretch gives the text the rest of the row, the width at which it wraps.
  noteRow->addWidget(noteText, 1);
  sideColumn->addWidget(note);
  return side;
}

// Where the provider's work ends, with the shift or with nothing. Opening closes the route in both
// cases, with an invalid QVariant as the result when there is no shift; closing does the same
// without a shift, and otherwise goes on to the result screen.
void CashRegisterShiftScreen::ended(std::optional<CashRegister> shift) {
  if (mode() == Mode::open || !shift) {
    kit::closeRoute(this, shift ? QVariant::fromValue(*shift) : QVariant());
    return;
  }
  const QVariant handed = QVariant::fromValue(*shift);
  // The shift is passed twice: as the argument of the new route and as the result of the one it
  // replaces.
  kit::replaceRoute(QStringLiteral("/cash-flow/register/close/result"),
                    QVariantMap{{QStringLiteral("register"), handed}}, handed);
}

// Runs for the provider's changes, so it must bear being repeated: it sets states and adds the
// summary card just once.
void CashRegisterShiftScreen::refresh() {
  if (provider_->isDisposed()) return;
  CashRegisterShiftFormProvider& state = *provider_;
  // Having nothing loaded counts as a failure even without an error; while loading is still going
  // on, that is told to the stack separately.
  const bool failed = state.hasError() || !state.hasLoaded();
  stack_->showFor(state.isLoading(), failed, true);
  // The lines below dereference the opening context or the summary, which need a finished load.
  if (state.isLoading() || failed) return;
  const bool opening = mode() == Mode::open;
  if (opening) {
    const CashRegisterOpeningContext& context = *state.openingContext();
    // An amount without a time, or a time that gives no text, hides the whole line rather than
    // showing half of it.
    const bool last = context.lastClosingAmount && context.lastClosedAt &&
                      !cash_cards::localMoment(context.lastClosedAt).isEmpty();
    lastClosing_->setVisible(last);
    if (last) {
      lastClosing_->setText(Translations::tr("ultimo_fechamento")
                                .replace(u'#', cash_card_parts::money(*context.lastClosingAmount)) +
                            QStringLiteral(" · ") + cash_cards::localMoment(context.lastClosedAt));
    }
  } else if (!summaryShown_) {
    // Without this flag each later change, such as the start of a save, would add another card.
    summaryShown_ = true;
    summaryBlock_->layout()->addWidget(new CashRegisterSummaryCard(*state.summary()));
  }
  // Options are set again just when the error text differs, so other changes leave the field
  // alone. No error becomes an empty string, which also clears an earlier one.
  InputApp::Options amount = amount_->options();
  amount.error = state.amount().error.value_or(QString());
  if (amount.error != amount_->options().error) amount_->setOptions(amount);
  frame_->setBusy(state.isSaving());
}

}  // namespace zunaro
