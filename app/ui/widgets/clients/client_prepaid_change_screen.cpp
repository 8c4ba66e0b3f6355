/*
 * Builds the form that adds to or takes from a client's prepaid balance; one class serves both,
 * with isDebit() choosing the texts, colours and field order. Typing and taps go to the provider,
 * and refresh() paints the provider's state back onto the widgets. The confirm is the frame's save
 * button, which starts provider->confirm(); the done callback then closes the route with the
 * balance it is given. The two route classes at the end make the provider from the app scope, hand
 * it to the base and then install the payment method picker.
 */
#include "widgets/clients/client_prepaid_change_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/client_prepaid_change_provider.h"
#include "routes/navigation_service.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "utils/text_editing_controller.h"
#include "widgets/clients/client_profile_frame.h"
#include "widgets/clients/prepaid_balance_card.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_formatter_validator.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/route_form_frame.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

namespace form = form_parts;

const QColor kChangeGreen = QColor::fromRgba(0xFF2E7D32);

// The route's bar over the form; the confirm is the frame's save, under the
// scrolled column that ends with the note.
FormFrameOptions prepaidFrame(ClientPrepaidChangeProvider* provider, ToolbarDeps toolbar) {
  // Reads the provider passed in, as this runs to build the base class, before the screen's
  // provider_ is set.
  const bool debit = provider->isDebit();
  ToolbarAppOptions bar;
  bar.title = Translations::tr(debit ? "debitar_saldo" : "adicionar_credito");
  bar.deps = std::move(toolbar);
  FormFrameOptions frame =
      routeFormFrame(std::move(bar), [provider] { fireAndForget(provider->confirm()); });
  frame.saveText = Translations::tr(debit ? "debitar_saldo" : "adicionar_credito");
  return frame;
}

// A column at most 720 wide, centred in `holder` within `margins`; `row`,
// when given, gets the row around it.
QVBoxLayout* prepaidCentredColumn(QWidget* holder, QMargins margins, QHBoxLayout** row = nullptr) {
  auto* centre = new QHBoxLayout(holder);
  centre->setContentsMargins(margins);
  auto* box = new QWidget(holder);
  // No stretch is needed to centre the box: a layout centres a widget whose maximum is smaller
  // than its cell. With a holder of 1000 px and side margins of 16 the cell is 968 and the box
  // 720, leaving 124 on each side.
  box->setMaximumWidth(720);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(box);
  if (row != nullptr) *row = centre;
  return column;
}

// Makes the done callback: it leaves the route and gives the balance to the navigation service as
// the result of going back.
std::function<void(double)> closeRoute() {
  return [](double balance) { NavigationService::instance().goBack(QVariant(balance)); };
}

}  // namespace

ClientPrepaidChangeScreen::ClientPrepaidChangeScreen(ClientPrepaidChangeProvider* provider,
                                                     ToolbarDeps toolbar,
                                                     std::function<void(double)> close,
                                                     QWidget* parent)
    : FormFrame(prepaidFrame(provider, std::move(toolbar)), parent), provider_(provider) {
  const bool debit = provider_->isDebit();
  setObjectName(debit ? QStringLiteral("clientPrepaidDebitScreen")
                      : QStringLiteral("clientPrepaidDepositScreen"));
  provider_->setOnDone(std::move(close));
  QVBoxLayout* column = body();
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* outer = new QWidget;
  QVBoxLayout* layout = prepaidCentredColumn(outer, {16, 20, 16, 8});
  layout->setSpacing(10);
  // The box made by the helper, at most 720 wide. From here on `body` names this box and hides the
  // frame's body() method used above.
  QWidget* body = layout->parentWidget();
  scroll->setWidget(outer);
  column->addWidget(scroll, 1);

  card_ = new PrepaidBalanceCard(provider_->balance(), provider_->client().name, body);
  layout->addWidget(card_);

  layout->addWidget(
      form::sectionLabel(Translations::tr(debit ? "valor_do_debito" : "valor_da_carga"), body));
  valueText_ = new TextEditingController(QString(), this);
  InputApp::Options valueOptions;
  valueOptions.controller = valueText_;
  valueOptions.keyboardType = InputApp::KeyboardType::number;
  valueOptions.textInputAction = InputApp::TextInputAction::next;
  valueOptions.inputFormatters.append(moneyInputFormatter());
  // Typed text flows from the field to the provider; refresh() writes no value back, it can just
  // empty the field.
  valueOptions.onChanged = [this](const QString& text) { provider_->setValueText(text); };
  if (debit) {
    // The reason comes next in a debit, whatever else can take the focus.
    valueOptions.onEditingComplete = [this] {
      // Read when editing ends, not when the lambda is made: second_ is still null at this point
      // of the constructor.
      if (second_ != nullptr) second_->editor()->setFocus(Qt::TabFocusReason);
    };
  }
  value_ = new InputApp(valueOptions, body);
  value_->setObjectName(QStringLiteral("prepaidValue"));
  layout->addWidget(value_);

  secondText_ = new TextEditingController(QString(), this);
  InputApp::Options secondOptions;
  secondOptions.controller = secondText_;
  secondOptions.maxLength = 200;
  secondOptions.onChanged = [this](const QString& text) { provider_->setSecondText(text); };
  if (debit) {
    secondOptions.keyboardType = InputApp::KeyboardType::multiline;
    secondOptions.minLines = 2;
    secondOptions.maxLines = 4;
  }
  second_ = new InputApp(secondOptions, body);
  second_->setObjectName(debit ? QStringLiteral("prepaidReason")
                               : QStringLiteral("prepaidObservations"));
  QWidget* secondLabel =
      form::sectionLabel(Translations::tr(debit ? "motivo_do_debito" : "observacoes"), body);

  const char* methodLabel = debit ? "forma_da_devolucao" : "forma_de_pagamento_da_carga";
  const char* methodHelp =
      debit ? "descricao_forma_da_devolucao" : "descricao_forma_de_pagamento_da_carga";
  // The help callback holds a QPointer because the holder's lifetime is separate from this
  // widget's: once the holder is gone the pointer is null and a late tap does nothing.
  QPointer<ClientPrepaidChangeProvider> holder(provider_);
  QWidget* methodHeader = form::labelWithHelp(
      Translations::tr(methodLabel),
      [holder, methodHelp] {
        if (holder && holder->feedbackSink()) {
          fireAndForget(holder->feedbackSink()->alert(Translations::tr(methodHelp)));
        }
      },
      body);
  // An empty container that keeps the payment method's place in the column; refresh() passes it,
  // with method_, to showMethodField.
  methodSlot_ = new QWidget(body);
  auto* slotLayout = new QVBoxLayout(methodSlot_);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  // The four widgets are built by now, so the branches decide their order alone: a debit asks for
  // the reason before the refund method, a deposit for the payment method before the observations.
  if (debit) {
    layout->addWidget(secondLabel);
    layout->addWidget(second_);
    layout->addWidget(methodHeader);
    layout->addWidget(methodSlot_);
  } else {
    layout->addWidget(methodHeader);
    layout->addWidget(methodSlot_);
    layout->addWidget(secondLabel);
    layout->addWidget(second_);
  }

  auto* result = new QFrame(body);
  result->setObjectName(QStringLiteral("prepaidResult"));
  auto* resultRow = new QHBoxLayout(result);
  resultRow->setContentsMargins(14, 10, 14, 10);
  resultRow->addWidget(
      form::text(Translations::tr("saldo_apos_operacao"), 14, 500, form::kDarkGrey, result), 1);
  resultValue_ = form::text(QString(), 16, 700, kChangeGreen, result);
  resultValue_->setObjectName(QStringLiteral("prepaidResultValue"));
  resultValue_->setWordWrap(false);
  resultRow->addWidget(resultValue_);
  result_ = result;
  layout->addWidget(result_);
  layout->addWidget(
      form::text(Translations::tr(debit ? "debito_entra_no_caixa" : "carga_nao_pode_ser_editada"),
                 13, 400, QColor::fromRgba(0xFF8A8A8A), body));

  // Starts from the button's current options, so that what the frame has already set there
  // survives the new colour and icon.
  ButtonApp::Options confirmOptions = appSaveButton()->options();
  confirmOptions.color = debit ? form::kRed : kChangeGreen;
  confirmOptions.icon = KitPainting::icon(debit ? QStringLiteral("remove") : QStringLiteral("add"));
  confirmOptions.iconSize = 22;
  appSaveButton()->setOptions(confirmOptions);
  appSaveButton()->setObjectName(QStringLiteral("prepaidConfirm"));
  layout->addStretch(1);
  // The confirm stays under the scrolling column, as wide as it, in view
  // however many errors the fields show.
  auto* foot = new QWidget(this);
  QHBoxLayout* footRow = nullptr;
  QVBoxLayout* footColumn = prepaidCentredColumn(foot, {16, 8, 16, 16}, &footRow);
  column->addWidget(foot);
  placeButtonsLast(footColumn);
  // Under the column's scroll bar too: the confirm keeps the column's edges.
  QScrollBar* bar = scroll->verticalScrollBar();
  connect(bar, &QScrollBar::rangeChanged, foot, [footRow, bar](int, int maximum) {
    // With nothing to scroll, maximum is 0 and the right margin stays 16; once there is something,
    // the bar's width is added, so a 14 px bar gives 30.
    footRow->setContentsMargins(16, 8, 16 + (maximum > 0 ? bar->sizeHint().width() : 0), 16);
  });

  // Comes last, because refresh() uses the card, both fields and the result box without null
  // checks.
  holderLink_.follow(this, provider_, &ClientPrepaidChangeScreen::refresh);
}

ClientPrepaidChangeScreen::~ClientPrepaidChangeScreen() {
  // deleteLater waits for the event loop, so a holder method still on the stack can finish first.
  provider_->deleteLater();
}

// Called by the route classes once the base is complete, since it needs the scope, which the base
// constructor does not get. A screen built straight from the base gets no picker from this class.
void ClientPrepaidChangeScreen::setUpPicker(AppScope& scope) {
  provider_->setPickMethod(oneMethodPicker(this, &scope.get<Api>(), scope.find<Feedback>(),
                                           {PaymentMethodTypeEnum::prepaidCredit}));
}

// Repaints from the provider's current state and keeps no memory of earlier runs, so it can be
// called at any number of changes with the same outcome.
void ClientPrepaidChangeScreen::refresh() {
  card_->setBalance(provider_->balance());
  // The holder clears the form when a lost operation is found done.
  if (provider_->valueText().isEmpty() && !valueText_->text().isEmpty()) valueText_->clear();
  if (provider_->secondText().isEmpty() && !secondText_->text().isEmpty()) secondText_->clear();
  showMethodField(method_, methodSlot_, QStringLiteral("prepaidMethod"),
                  provider_->selectedPaymentMethod(), provider_->methodError().value_or(QString()),
                  [this] { provider_->selectPaymentMethod(); });
  value_->setError(provider_->valueError().value_or(QString()));
  second_->setError(provider_->reasonError().value_or(QString()));
  // Half a cent is the smallest amount that rounds to 0.01: a value of 0.004 keeps the result
  // hidden, 0.01 shows it.
  const bool showResult = provider_->value() >= 0.005;
  result_->setVisible(showResult);
  // The deposit's green is the default. A debit replaces both colours: red for text and border
  // when exceedsBalance() is true, else near-black text with a grey border.
  QColor colour = kChangeGreen;
  QString frame = QStringLiteral("#B9E0C0");
  if (provider_->isDebit()) {
    colour = provider_->exceedsBalance() ? form::kRed : QColor::fromRgba(0xFF232323);
    frame = provider_->exceedsBalance() ? form::kRed.name() : QStringLiteral("#D5D9E0");
  }
  // The #prepaidResult selector keeps the border on the frame itself; a rule without a selector
  // would also reach the labels inside. It depends on the object name set in the constructor.
  result_->setStyleSheet(
      QStringLiteral("#prepaidResult{background:white;border:1px solid %1;border-radius:10px;}")
          .arg(frame));
  resultValue_->setText(CurrencyInputMask::formatDouble(provider_->resultingBalance()));
  resultValue_->setStyleSheet(
      QStringLiteral("color:%1;font-size:16px;font-weight:700;").arg(colour.name()));
  setBusy(provider_->isLoading());
}

ClientPrepaidDepositScreen::ClientPrepaidDepositScreen(AppScope& scope, const QVariant& arguments,
                                                       QWidget* parent)
    : ClientPrepaidChangeScreen(
          new ClientPrepaidDepositScreenProvider(&scope.get<Api>(), scope.find<Feedback>(),
                                                 routeClient(arguments)),
          toolbarDepsFrom(scope), closeRoute(), parent) {
  setUpPicker(scope);
}

// Unlike the deposit's, the debit's provider also receives a balance read from the route
// arguments.
ClientPrepaidDebitScreen::ClientPrepaidDebitScreen(AppScope& scope, const QVariant& arguments,
                                                   QWidget* parent)
    : ClientPrepaidChangeScreen(
          new ClientPrepaidDebitScreenProvider(
              &scope.get<Api>(), scope.find<Feedback>(), routeClient(arguments),
              RouteGenerator::prepaidDebitBalance(RouteGenerator::argumentsMap(arguments))),
          toolbarDepsFrom(scope), closeRoute(), parent) {
  setUpPicker(scope);
}

}  // namespace zunaro
