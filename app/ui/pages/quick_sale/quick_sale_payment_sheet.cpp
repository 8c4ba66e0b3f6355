/*
 * Shows the payment step of a quick sale in a dialog, with the sale's state kept in the
 * QuickSaleScreenProvider. The constructor makes the lasting parts once (title, description,
 * closing date, confirm) and leaves placeholders for the summary, the payment and the client. What
 * the user does is sent to the provider, and each change it announces runs refresh(), which builds
 * those three sections anew and swaps them into the same places. The description field is outside
 * the swapped sections, so a refresh does not replace it while the user types. open() wraps the
 * sheet in its dialog and turns the sheet's close request into a rejection.
 */
#include "pages/quick_sale/quick_sale_payment_sheet.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

#include <memory>

#include "provider/quick_sale_screen_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "utils/text_editing_controller.h"
#include "widgets/order_editing/retroactive_date_picker_field.h"
#include "widgets/kit/holder_view.h"
#include "utils/number_text.h"

namespace zunaro {
namespace {

// Wraps long text by default; callers showing an amount turn that off. Colours for fromRgba carry
// their alpha in the top byte, so 0xFF232323 is opaque.
QLabel* paySheetLabel(const QString& text, double size, int weight, QWidget* parent,
                      QColor color = QColor::fromRgba(0xFF232323)) {
  QLabel* label = kitTextLabel(text, size, weight, color, parent);
  label->setWordWrap(true);
  return label;
}

// A row of a caption on the left and an amount on the right.
QWidget* payAmountRow(const QString& caption, QLabel*& value, const QString& amount, double size,
                      int weight, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // The caption takes the spare width and so pushes the amount to the right. It must also be made
  // before the amount: buildSummary() finds it as the first label in the row.
  layout->addWidget(paySheetLabel(caption, size, weight, row), 1);
  value = paySheetLabel(amount, size, weight, row);
  // The amount stays on one line; in a narrow sheet it is the caption that wraps.
  value->setWordWrap(false);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(value);
  return row;
}

// The builders cast this widget's layout to QVBoxLayout without a check, so the layout type here
// must not change on its own.
QWidget* paySection(QWidget* parent) {
  auto* made = new QWidget(parent);
  auto* layout = new QVBoxLayout(made);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  return made;
}

// A field that opens a chooser on a tap, showing the chosen value (with a
// clear button) or the hint.
InputClicable* payChooser(const QString& name, const std::optional<QString>& value,
                          std::function<void()> onTap, std::function<void()> onClear,
                          QWidget* parent) {
  InputClicable::Options field;
  field.onTap = std::move(onTap);
  field.hint = Translations::tr("toque_para_selecionar");
  if (value) {
    field.value = *value;
    field.onClear = std::move(onClear);
  }
  auto* made = new InputClicable(field, parent);
  made->setObjectName(name);
  return made;
}

// A switch with its note in grey below, both added to `layout`.
SwitchApp* paySwitch(const QString& name, const char* label, bool value,
                     std::function<void(bool)> onChanged, const char* note, QVBoxLayout* layout,
                     QWidget* parent) {
  SwitchAppOptions options;
  // `label` and `note` are translation keys, not finished text.
  options.label = Translations::tr(QString::fromUtf8(label));
  options.value = value;
  options.onChanged = std::move(onChanged);
  auto* made = new SwitchApp(options, parent);
  made->setObjectName(name);
  layout->addWidget(made);
  layout->addWidget(paySheetLabel(Translations::tr(QString::fromUtf8(note)), 13, 400, parent,
                                  QColor::fromRgba(0xFF6B6B6B)));
  return made;
}

}  // namespace

// `provider` may be null: the handlers check for it, and the three sections then stay empty
// because refresh() returns at once.
QuickSalePaymentSheet::QuickSalePaymentSheet(QuickSaleScreenProvider* provider,
                                             OrderLineSession session, QWidget* parent)
    : QWidget(parent), provider_(provider), session_(std::move(session)) {
  setObjectName(QStringLiteral("quickSalePaymentSheetContent"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(24, 10, 24, 10);
  column_->setSpacing(14);

  // The dialog pins the title row and the confirm above and below the part
  // that scrolls, inside the column's margins.
  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("quickSaleSheetTitle"));
  KitDialog::markTitleRow(top);
  auto* header = new QHBoxLayout(top);
  header->setContentsMargins(0, 8, 0, 4);
  header->addWidget(paySheetLabel(Translations::tr("cobrar"), 20, 700, this), 1);
  KitIconButton::Options closeLook;
  closeLook.symbol = KitIcon::Close;
  closeLook.tooltip = Translations::tr("fechar");
  // The sheet does not close itself. It only asks, and open() connects the request to the dialog.
  closeLook.onPressed = [this] { Q_EMIT closeRequested(); };
  close_ = new KitIconButton(closeLook, this);
  close_->setObjectName(QStringLiteral("quickSaleSheetClose"));
  header->addWidget(close_);
  column_->addWidget(top);

  summary_ = new QWidget(this);
  payment_ = new QWidget(this);
  clientSection_ = new QWidget(this);
  column_->addWidget(summary_);
  column_->addWidget(payment_);
  column_->addWidget(clientSection_);

  column_->addWidget(paySheetLabel(Translations::tr("descricao_do_pedido"), 14, 600, this));
  // The text starts from the provider and afterwards flows only towards it; refresh() never writes
  // it back. The signal is connected after the controller is made, so the starting text is not
  // sent back as an edit.
  descriptionText_ =
      new TextEditingController(provider_ ? provider_->description() : QString(), this);
  connect(descriptionText_, &TextEditingController::textChanged, this, [this](const QString& text) {
    if (provider_) provider_->setDescription(text);
  });
  InputApp::Options described;
  described.controller = descriptionText_;
  described.hint = Translations::tr("opcional");
  described.textInputAction = InputApp::TextInputAction::done;
  // This handler is stored before description_ is assigned, so it reads the member when it runs
  // and checks it then.
  described.onEditingComplete = [this] {
    if (description_ && description_->editor()) description_->editor()->clearFocus();
  };
  description_ = new InputApp(described, this);
  description_->setObjectName(QStringLiteral("quickSaleDescription"));
  column_->addWidget(description_);

  RetroactiveDatePickerField::Options dated;
  dated.label = Translations::tr("data_do_fechamento");
  dated.description = Translations::tr("data_do_fechamento_descricao");
  dated.takeSession(session_);
  if (provider_ && provider_->closeDate()) dated.value = *provider_->closeDate();
  dated.onChanged = [this](QDateTime value) {
    if (!provider_) return;
    // The field expresses "no date" as an invalid QDateTime, while the provider uses an empty
    // optional. This line converts one way and refresh() the other.
    provider_->setCloseDate(value.isValid() ? std::optional<QDateTime>(value) : std::nullopt);
  };
  closeDate_ = new RetroactiveDatePickerField(dated, this);
  column_->addWidget(closeDate_);

  ButtonApp::Options confirmed;
  confirmed.text = Translations::tr("confirmar_venda");
  confirmed.icon = KitPainting::icon(QStringLiteral("check"));
  confirmed.iconSize = 22;
  // Painted as the confirm of the kit's pair; the caption colour is the
  // button's own choice, readable on whatever the brand's fill is.
  confirmed.themeFill = ButtonApp::Options::ThemeFill::secondary;
  // The handler does not wait for the submission. Progress shows through refresh(), which reads
  // the provider's loading state.
  confirmed.onPressed = [this] {
    if (provider_) fireAndForget(provider_->submit());
  };
  auto* foot = new QWidget(this);
  foot->setObjectName(QStringLiteral("quickSaleSheetActions"));
  KitDialog::markActionRow(foot);
  auto* footRow = new QVBoxLayout(foot);
  footRow->setContentsMargins(0, 10, 0, 10);
  confirm_ = new ButtonApp(confirmed, foot);
  confirm_->setObjectName(QStringLiteral("quickSaleConfirm"));
  footRow->addWidget(confirm_);
  column_->addWidget(foot);

  if (provider_)
    connect(provider_, &NotifierDefault::changed, this, &QuickSalePaymentSheet::refresh);
  // Fills the placeholders for the first time. It has to stay last, as refresh() also uses the
  // close button, the date field and the confirm button.
  refresh();
}

// Puts `made` where `section` stands and points the caller's member at it. The place is looked up
// each time because old widgets linger: the summary at 1 is replaced by a new one at 1, the old
// one moves to 2 until it is deleted, and the payment section is then found at 3, not 2.
void QuickSalePaymentSheet::replaceSection(QWidget*& section, QWidget* made) {
  const int at = column_->indexOf(section);
  column_->insertWidget(at, made);
  // Hidden at once so that old and new never show together, but deleted later: a refresh may be
  // running inside a signal from a switch or chooser in this very section.
  section->hide();
  section->deleteLater();
  section = made;
}

// Needs a provider, which refresh() has checked. The summary is made from the provider's current
// figures each time, so no label has to be updated in place.
QWidget* QuickSalePaymentSheet::buildSummary() {
  QWidget* made = paySection(this);
  auto* layout = static_cast<QVBoxLayout*>(made->layout());
  const QuickSaleScreenProvider& sale = *provider_;
  // These labels belong to the section about to be deleted. Without increase rows nothing would
  // reassign them, so they are cleared first; total_ is set on every path.
  subtotal_ = nullptr;
  rateLabel_ = nullptr;
  rateValue_ = nullptr;
  if (sale.showsIncreaseRows()) {
    layout->addWidget(payAmountRow(Translations::tr("subtotal"), subtotal_,
                                   CurrencyInputMask::formatDouble(sale.total()), 15, 400, made));
    // The method is dereferenced here, so showsIncreaseRows() may be true only while a method is
    // chosen.
    const QString caption = Translations::tr("valor_da_taxa") + QStringLiteral(" (") +
                            NumberText::fixed(sale.selectedPaymentMethod()->increase, 1) +
                            QStringLiteral("%)");
    QWidget* rate = payAmountRow(
        caption, rateValue_, CurrencyInputMask::formatDouble(sale.increaseValue()), 15, 400, made);
    // payAmountRow() hands back only the amount label; the first label made in the row is the
    // caption.
    rateLabel_ = rate->findChild<QLabel*>();
    layout->addWidget(rate);
  }
  layout->addWidget(payAmountRow(Translations::tr("total"), total_,
                                 CurrencyInputMask::formatDouble(sale.totalWithIncrease()), 24, 700,
                                 made));
  total_->setObjectName(QStringLiteral("quickSaleSheetTotal"));
  return made;
}

// Makes the method chooser, plus the prepaid strip and the no-tax switch when they apply. The
// members for parts left out stay null, so whoever reads them must allow for that.
QWidget* QuickSalePaymentSheet::buildPayment() {
  QWidget* made = paySection(this);
  auto* layout = static_cast<QVBoxLayout*>(made->layout());
  const QuickSaleScreenProvider& sale = *provider_;
  method_ = nullptr;
  prepaid_ = nullptr;
  prepaidBalance_ = nullptr;
  noTax_ = nullptr;
  // A credit sale asks for no payment method, but a section is still returned so that its place in
  // the column is kept. The explicit hide() outlasts insertion into the layout, so it stays
  // invisible.
  if (sale.sellAsCredit()) {
    made->hide();
    return made;
  }
  layout->addWidget(paySheetLabel(Translations::tr("forma_de_pagamento"), 14, 600, made));
  // The callbacks can outlive the provider, so they hold a guarded pointer and do nothing once it
  // is gone.
  QPointer<QuickSaleScreenProvider> holder = provider_;
  const auto& method = sale.selectedPaymentMethod();
  method_ = payChooser(
      QStringLiteral("quickSaleMethod"), method ? std::optional(method->name) : std::nullopt,
      holderAction(holder.data(), &QuickSaleScreenProvider::selectPaymentMethod),
      holderAction(holder.data(), &QuickSaleScreenProvider::clearPaymentMethod), made);
  layout->addWidget(method_);
  if (sale.isPayingWithPrepaid()) {
    prepaid_ = new QFrame(made);
    // The style sheet below selects by this name, so the two must change together. The selector
    // also keeps the background off the labels inside the strip.
    prepaid_->setObjectName(QStringLiteral("quickSalePrepaid"));
    prepaid_->setStyleSheet(
        QStringLiteral("#quickSalePrepaid { background: #E6F4EA; border-radius: 10px; }"));
    auto* strip = new QHBoxLayout(prepaid_);
    strip->setContentsMargins(14, 10, 14, 10);
    auto* wallet = new QLabel(prepaid_);
    wallet->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("wallet")), 22,
                                          QColor(0x1E8E3E), devicePixelRatioF()));
    strip->addWidget(wallet);
    strip->addWidget(
        paySheetLabel(Translations::tr("saldo_pre_pago"), 15, 600, prepaid_, QColor(0x1E6B34)), 1);
    // With no client chosen the strip shows a balance of zero.
    const double balance = sale.selectedClient() ? sale.selectedClient()->prepaidBalance : 0.0;
    prepaidBalance_ = paySheetLabel(CurrencyInputMask::formatDouble(balance), 15, 700, prepaid_,
                                    QColor(0x1E6B34));
    prepaidBalance_->setWordWrap(false);
    strip->addWidget(prepaidBalance_);
    layout->addWidget(prepaid_);
  }
  // Waiving the charge makes sense only if there is one: a method with an increase of 2.5 gets the
  // switch, one with 0 does not.
  if (sale.selectedPaymentMethod() && sale.selectedPaymentMethod()->increase > 0) {
    noTax_ = paySwitch(
        QStringLiteral("quickSaleNoTax"), "desconsiderarTaxa", sale.noTax(),
        [holder](bool value) {
          if (holder) holder->setNoTax(value);
        },
        "descricaoDesconsiderarTaxa", layout, made);
  }
  return made;
}

// Makes the client chooser, or a hidden section when the sale may not choose a client. Switching
// credit on here is what makes buildPayment() hide the payment section.
QWidget* QuickSalePaymentSheet::buildClient() {
  QWidget* made = paySection(this);
  auto* layout = static_cast<QVBoxLayout*>(made->layout());
  const QuickSaleScreenProvider& sale = *provider_;
  client_ = nullptr;
  credit_ = nullptr;
  if (!sale.mayChooseClient()) {
    made->hide();
    return made;
  }
  QPointer<QuickSaleScreenProvider> holder = provider_;
  layout->addWidget(paySheetLabel(Translations::tr("cliente"), 14, 600, made));
  const auto& client = sale.selectedClient();
  client_ = payChooser(QStringLiteral("quickSaleClient"),
                       client ? std::optional(client->name) : std::nullopt,
                       holderAction(holder.data(), &QuickSaleScreenProvider::selectClient),
                       holderAction(holder.data(), &QuickSaleScreenProvider::unselectClient), made);
  layout->addWidget(client_);
  // The credit switch appears only once a client who is allowed credit is chosen; otherwise
  // credit_ stays null.
  if (sale.selectedClient() && sale.selectedClient()->allowCredit) {
    credit_ = paySwitch(
        QStringLiteral("quickSaleCredit"), "venda_fiado", sale.sellAsCredit(),
        [holder](bool value) {
          if (holder) holder->setSellAsCredit(value);
        },
        "descricao_fechar_como_fiado", layout, made);
  }
  return made;
}

// Brings the sheet in line with the provider. With a missing or disposed provider it leaves
// everything as it was, which is also what lets the builders use provider_ unchecked.
void QuickSalePaymentSheet::refresh() {
  if (!provider_ || provider_->isDisposed()) return;
  replaceSection(summary_, buildSummary());
  replaceSection(payment_, buildPayment());
  replaceSection(clientSection_, buildClient());
  closeDate_->setValue(provider_->closeDate() ? *provider_->closeDate() : QDateTime());
  const bool loading = provider_->isLoading();
  // The close button is off while the provider is loading, so it cannot be used to leave in the
  // middle of a submission.
  close_->setEnabled(!loading);
  // Starts from the button's present options so that its text, icon and handler are kept and only
  // the loading state changes.
  ButtonApp::Options confirmed = confirm_->options();
  confirmed.isLoading = loading;
  confirm_->setOptions(confirmed);
}

// Gives the caller the dialog itself, not the outcome of the sale. The dialog is deleted when it
// closes, so a caller that keeps the pointer should guard it.
KitDialog* QuickSalePaymentSheet::open(QWidget* context, QuickSaleScreenProvider* provider,
                                       OrderLineSession session) {
  // The dialog is parented to the whole window holding `context`, or to nothing when `context` is
  // null.
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("quickSalePaymentSheet"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(false);
  QFrame* card = dialog->card();
  card->setMaximumWidth(kMaxWidth);
  // Taking the smaller value keeps the minimum from exceeding the maximum: a kMaxWidth of 400
  // would give a minimum of 400, not 480.
  card->setMinimumWidth(qMin(kMaxWidth, 480));
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* sheet = new QuickSalePaymentSheet(provider, std::move(session), card);
  layout->addWidget(sheet);
  QPointer<KitDialog> guard(dialog);
  connect(sheet, &QuickSalePaymentSheet::closeRequested, dialog, [guard] {
    if (guard) guard->reject();
  });
  dialog->open();
  return dialog;
}

}  // namespace zunaro
