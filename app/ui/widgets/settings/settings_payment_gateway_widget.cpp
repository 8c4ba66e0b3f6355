/*
 * Shows the online payment card of the settings: a header with a fees button above a loading
 * skeleton, a credentials form or a summary of the connected gateway. Payment state lives in the
 * provider; the buttons call its methods, and refresh() reads it back to pick the view and rewrite
 * the texts. The constructor builds the views once and links refresh() to the provider last,
 * because refresh() uses widgets from the form and the summary alike. Saving and disconnecting run
 * as coroutines nobody waits for, so their progress shows through the provider's flags.
 */
#include "widgets/settings/settings_payment_gateway_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/form_parts.h"
#include "provider/settings_payment_gateway_widget_provider.h"

namespace zunaro {
namespace {

using Status = SettingsPaymentGatewayWidgetProvider::Status;
namespace form = form_parts;

// Where a page of the card sits in it.
const QMargins kGatewayPageMargins{0, 6, 0, 0};

// The status pill a page of the card opens with.
QLabel* statusPill(QWidget* page, QVBoxLayout* column) {
  // The pill starts without text or colours; updatePill() sets them from the provider's status.
  auto* pill = new QLabel(page);
  pill->setObjectName(QStringLiteral("statusPill"));
  // Maximum stops the pill from growing past its text, so the tinted background stays a small
  // badge.
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  column->addWidget(pill, 0, Qt::AlignLeft);
  return pill;
}

// A page of the card: its column, opening with the status pill.
QVBoxLayout* pageWithPill(QWidget* page, const QString& name, int spacing, QLabel** pill) {
  // Used by the summary page. The form gets its column from FormFrame instead and calls
  // statusPill() directly.
  page->setObjectName(name);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(kGatewayPageMargins);
  column->setSpacing(spacing);
  *pill = statusPill(page, column);
  return column;
}

// A button of the card, named, whose click runs `onClick`.
QPushButton* gatewayButton(const QString& text, form::ButtonKind kind, const char* name,
                           QWidget* page, std::function<void()> onClick) {
  QPushButton* button = form::button(text, kind, page);
  button->setObjectName(QLatin1String(name));
  // With the page as context object, the connection ends when the page is destroyed.
  QObject::connect(button, &QPushButton::clicked, page, std::move(onClick));
  return button;
}

// A page's two buttons at its right end, its room left under them.
void closePage(QVBoxLayout* column, QPushButton* first, QPushButton* second) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(first);
  buttons->addWidget(second);
  column->addLayout(buttons);
  column->addStretch(1);
}

}  // namespace

SettingsPaymentGatewayWidget::SettingsPaymentGatewayWidget(
    SettingsPaymentGatewayWidgetProvider* provider, Feedback* feedback, QWidget* parent)
    : QFrame(parent), provider_(provider), feedback_(feedback) {
  setObjectName(QStringLiteral("settingsPaymentGateway"));
  // The widget takes ownership: the provider is deleted with it, so the caller must not delete it
  // as well.
  provider->setParent(this);
  // The selector matches the object name set above. Without it the border and background would
  // also apply to child widgets.
  setStyleSheet(QStringLiteral(
      "#settingsPaymentGateway{background:white;border:1px solid #E2E5EA;border-radius:12px;}"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 20);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  // The title takes the row's spare width, which pushes the fees button to the right end.
  header->addWidget(kitIconLabel(QStringLiteral("wallet"), 22, KitThemeColor::primary(), this));
  header->addWidget(
      form::text(Translations::tr("pagamento_online"), 18, 700, QColor::fromRgba(0xFF232323), this),
      1);
  auto* fees =
      form::button(QStringLiteral("% ") + Translations::tr("taxas"), form::ButtonKind::link, this);
  fees->setObjectName(QStringLiteral("feesButton"));
  connect(fees, &QPushButton::clicked, this, &SettingsPaymentGatewayWidget::showFees);
  header->addWidget(fees);
  column->addLayout(header);
  column->addWidget(form::text(Translations::tr("descricao_secao_pagamento_online"), 14, 400,
                               form::kDarkGrey, this));

  // One of the three views shows at a time; hidden ones take no room.
  pages_ = new ListPages(this);
  pages_->setSizedByShownPage(true);
  DefaultSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 3;
  skeletonOptions.childAspectRatio = 8;
  skeleton_ = new DefaultSkeleton(skeletonOptions, pages_);
  skeleton_->setObjectName(QStringLiteral("gatewaySkeleton"));
  form_ = buildForm();
  connected_ = buildConnected();
  // Nothing connected shows the form, and so does a failed load: the form
  // is the empty page and the error page; a connected gateway the content.
  pages_->setPages(skeleton_, form_, form_, connected_);
  column->addWidget(pages_);

  // Linked after the pages exist, since refresh() dereferences pages_, the pills and the fields.
  holderLink_.follow(this, provider, &SettingsPaymentGatewayWidget::refresh);
}

// Builds the form once for both gateways. What depends on the chosen gateway or the status, such
// as the pill, the tutorial caption, the key's label and hint and the wallet block's visibility,
// is left for refresh().
QWidget* SettingsPaymentGatewayWidget::buildForm() {
  // The pair's save shows its own busy dots (refresh): the cancel beside it
  // stays as it is while the account is checked.
  FormFrameOptions frame;
  frame.margins = kGatewayPageMargins;
  frame.spacing = 10;
  frame.saveText = Translations::tr("conectar_conta");
  frame.onSave = [this] {
    // A second press while a save is running does nothing, so two saves are not started from here.
    if (provider_->isSaving()) return;
    fireAndForget(provider_->save());
  };
  frame.onCancel = [this] { provider_->cancelEditing(); };
  auto* page = new FormFrame(frame);
  page->setObjectName(QStringLiteral("gatewayForm"));
  QVBoxLayout* column = page->body();
  formPill_ = statusPill(page, column);

  column->addWidget(form::sectionLabel(Translations::tr("provedor_pagamento"), page));
  auto* chips = new QHBoxLayout;
  asaasChip_ = form::chip(QStringLiteral("Asaas"), page);
  asaasChip_->setObjectName(QStringLiteral("asaasChip"));
  wooviChip_ = form::chip(QStringLiteral("Woovi"), page);
  wooviChip_->setObjectName(QStringLiteral("wooviChip"));
  // A chip does not mark itself as chosen. It tells the provider, and refresh() sets the look of
  // both chips from the provider's value.
  connect(asaasChip_, &QPushButton::clicked, this,
          [this] { provider_->setProvider(QStringLiteral("asaas")); });
  connect(wooviChip_, &QPushButton::clicked, this,
          [this] { provider_->setProvider(QStringLiteral("woovi")); });
  chips->addWidget(asaasChip_);
  chips->addWidget(wooviChip_);
  chips->addStretch(1);
  column->addLayout(chips);

  // Created without a caption, because the text names the gateway shown and refresh() writes it.
  tutorial_ = gatewayButton(QString(), form::ButtonKind::link, "tutorialButton", page,
                            [this] { provider_->openTutorial(); });
  column->addWidget(tutorial_, 0, Qt::AlignLeft);

  auto* keyRow = new QHBoxLayout;
  keyLabel_ = form::sectionLabel(QString(), page);
  keyRow->addWidget(keyLabel_);
  keyRow->addWidget(form::helpButton(
      [this] {
        // Read at the click, so the help fits the gateway chosen at that moment. A value other
        // than "asaas" gets the Woovi texts.
        const bool asaas = provider_->provider() == QLatin1String("asaas");
        showHelp(
            Translations::tr(asaas ? "onde_encontrar_chave_api" : "onde_encontrar_app_id_woovi"),
            Translations::tr(asaas ? "ajuda_chave_api" : "ajuda_app_id_woovi"));
      },
      page));
  keyRow->addStretch(1);
  column->addLayout(keyRow);
  InputApp::Options keyOptions;
  // The field edits the provider's own controller and focus node, so the typed text is in the
  // provider without a copying step here.
  keyOptions.controller = &provider_->apiKey().controller;
  keyOptions.focusNode = &provider_->apiKey().focus;
  keyOptions.isPassword = true;
  // Credentials have to stay exactly as typed, so automatic capitals are turned off.
  keyOptions.textCapitalization = InputApp::TextCapitalization::none;
  keyField_ = new InputApp(keyOptions, page);
  keyField_->setObjectName(QStringLiteral("apiKeyField"));
  column->addWidget(keyField_);

  // Label, help mark and field share one widget so that refresh() can hide them together when the
  // gateway is not Asaas.
  walletBlock_ = new QWidget(page);
  auto* walletColumn = new QVBoxLayout(walletBlock_);
  walletColumn->setContentsMargins(0, 0, 0, 0);
  walletColumn->setSpacing(8);
  walletColumn->addWidget(form::labelWithHelp(
      Translations::tr("wallet_id"),
      [this] {
        showHelp(Translations::tr("onde_encontrar_wallet_id"), Translations::tr("ajuda_wallet_id"));
      },
      walletBlock_));
  InputApp::Options walletOptions;
  walletOptions.controller = &provider_->walletId().controller;
  walletOptions.focusNode = &provider_->walletId().focus;
  walletOptions.hint = Translations::tr("wallet_id_hint");
  walletOptions.textCapitalization = InputApp::TextCapitalization::none;
  // This is the form's last field, so finishing it gives up the focus and does not move on.
  walletOptions.onEditingComplete = [this] { provider_->walletId().focus.unfocus(); };
  walletField_ = new InputApp(walletOptions, walletBlock_);
  walletField_->setObjectName(QStringLiteral("walletIdField"));
  walletColumn->addWidget(walletField_);
  column->addWidget(walletBlock_);

  cancel_ = page->cancelButton();
  cancel_->setObjectName(QStringLiteral("cancelEditing"));
  saveButton_ = page->saveButton();
  saveButton_->setObjectName(QStringLiteral("saveGateway"));
  // Called once the fields are in the column, so the buttons come after them; the stretch that
  // follows takes the spare height below.
  page->placeButtonsLast(column);
  column->addStretch(1);
  return page;
}

// Builds the summary with empty lines; refresh() fills them from the provider's gateway when the
// form is not being edited.
QWidget* SettingsPaymentGatewayWidget::buildConnected() {
  auto* page = new QWidget;
  QVBoxLayout* column = pageWithPill(page, QStringLiteral("gatewayConnected"), 8, &connectedPill_);
  providerLine_ = form::text(QString(), 15, 500, QColor::fromRgba(0xFF232323), page);
  providerLine_->setObjectName(QStringLiteral("providerLine"));
  walletLine_ = form::text(QString(), 14, 400, form::kDarkGrey, page);
  walletLine_->setObjectName(QStringLiteral("walletLine"));
  verifiedLine_ = form::text(QString(), 14, 400, form::kDarkGrey, page);
  verifiedLine_->setObjectName(QStringLiteral("verifiedLine"));
  column->addWidget(providerLine_);
  column->addWidget(walletLine_);
  column->addWidget(verifiedLine_);
  changeProvider_ = gatewayButton(Translations::tr("alterar_provedor"), form::ButtonKind::outlined,
                                  "changeProvider", page, [this] { provider_->startEditing(); });
  disconnect_ = gatewayButton(Translations::tr("desconectar"), form::ButtonKind::danger,
                              "disconnectGateway", page, [this] {
                                // Ignores a click while a disconnect is under way, in addition to
                                // refresh() disabling the button for that time.
                                if (provider_->isDisconnecting()) return;
                                fireAndForget(provider_->alertDisconnect());
                              });
  closePage(column, changeProvider_, disconnect_);
  return page;
}

// Derives the pill's text, mark and colour from the provider's status. Both pages call it with
// their own pill, so the two look the same for the same status.
void SettingsPaymentGatewayWidget::updatePill(QLabel* pill) {
  QString text;
  QString mark;
  QColor colour;
  // There is no default branch: a status without a case here would leave the text empty and the
  // colour invalid.
  switch (provider_->status()) {
    case Status::connected:
      text = Translations::tr("conectado");
      mark = QStringLiteral("\u2713");
      colour = form::kGreen;
      break;
    case Status::invalid:
      text = Translations::tr("credenciais_invalidas");
      mark = QStringLiteral("\u26A0");
      colour = form::kOrange;
      break;
    case Status::empty:
      text = Translations::tr("nao_conectado");
      mark = QStringLiteral("\u2715");
      colour = form::kDarkGrey;
      break;
  }
  pill->setText(mark + u' ' + text);
  // The background is the text colour at 12 percent opacity. HexArgb below keeps that alpha; plain
  // name() would drop it and paint the background in the text's own solid colour.
  QColor fill = colour;
  fill.setAlphaF(0.12f);
  pill->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:12px;padding:4px 12px;"
                                     "font-size:13px;font-weight:600;")
                          .arg(colour.name(), fill.name(QColor::HexArgb)));
}

QWidget* SettingsPaymentGatewayWidget::currentView() const {
  return pages_->currentWidget();
}

// Brings the view in line with the provider and can be called repeatedly, as it updates existing
// widgets and creates none. While loading it stops after choosing the page; otherwise it updates
// just the page in sight, so the other one may hold older texts until it is shown.
void SettingsPaymentGatewayWidget::refresh() {
  if (!provider_) return;
  SettingsPaymentGatewayWidgetProvider& state = *provider_;
  const bool manage = state.canManage();
  // Editing counts as having no content, which leads to the form; not editing leads to the
  // summary. Loading comes first and shows the skeleton.
  pages_->showFor(state.isLoading(), false, !state.isEditing());
  if (state.isLoading()) return;
  if (state.isEditing()) {
    updatePill(formPill_);
    const bool asaas = state.provider() == QLatin1String("asaas");
    form::setChipSelected(asaasChip_, asaas);
    // Compared by itself and not set to !asaas, so a provider value that is neither of the two
    // leaves both chips unmarked.
    form::setChipSelected(wooviChip_, state.provider() == QLatin1String("woovi"));
    asaasChip_->setEnabled(manage);
    wooviChip_->setEnabled(manage);
    // The translation carries a # where the gateway's name goes.
    QString tutorial = Translations::tr("assistir_tutorial_gateway");
    tutorial.replace(
        u'#', SettingsPaymentGatewayWidgetProvider::providerDisplayName(state.shownProvider()));
    tutorial_->setText(QStringLiteral("\u25B6 ") + tutorial);
    keyLabel_->setText(Translations::tr(asaas ? "chave_api" : "app_id"));
    // Starts from the field's current options, so the controller, focus node and password setting
    // given in buildForm() are kept.
    InputApp::Options keyOptions = keyField_->options();
    keyOptions.hint = Translations::tr(asaas ? "chave_api" : "app_id_hint");
    // The error holds a translation key. When there is none, the empty text clears a message shown
    // earlier.
    keyOptions.error = state.apiKey().error ? Translations::tr(*state.apiKey().error) : QString();
    // With Asaas a wallet field follows, so the key field offers "next" and moves the focus there.
    // With Woovi that block is hidden and the key is the last field, so it offers "done" and drops
    // the focus.
    keyOptions.textInputAction =
        asaas ? InputApp::TextInputAction::next : InputApp::TextInputAction::done;
    SettingsPaymentGatewayWidgetProvider* holder = provider_;
    // The callback keeps the value of `asaas` from this pass, so it has to be set again on each
    // refresh to follow a change of gateway.
    keyOptions.onEditingComplete = [holder, asaas] {
      if (asaas) {
        holder->walletId().focus.requestFocus();
      } else {
        holder->apiKey().focus.unfocus();
      }
    };
    keyField_->setOptions(keyOptions);
    // Hiding the block leaves the wallet id in its controller untouched.
    walletBlock_->setVisible(asaas);
    InputApp::Options walletOptions = walletField_->options();
    walletOptions.error =
        state.walletId().error ? Translations::tr(*state.walletId().error) : QString();
    walletField_->setOptions(walletOptions);
    // With an empty status there is no connected gateway to go back to, so cancel is hidden. With
    // invalid credentials it stays.
    cancel_->setVisible(state.status() != Status::empty);
    ButtonApp::Options save = saveButton_->options();
    const QString caption = state.status() == Status::empty ? Translations::tr("conectar_conta")
                                                            : Translations::tr("validar");
    // The options are set again only if one differs. The last test looks reversed but is not:
    // isDisabled should be the opposite of `manage`, so equal values mean it is out of date, as
    // when both are true and the button must be enabled.
    if (save.text != caption || save.isLoading != state.isSaving() || save.isDisabled == manage) {
      save.text = caption;
      save.isLoading = state.isSaving();
      save.isDisabled = !manage;
      saveButton_->setOptions(save);
    }
    return;
  }
  updatePill(connectedPill_);
  const PaymentGateway& gateway = state.gateway();
  providerLine_->setText(
      Translations::tr("provedor_pagamento") + QStringLiteral(": ") +
      SettingsPaymentGatewayWidgetProvider::providerDisplayName(gateway.provider));
  // The wallet line is for Asaas with a wallet id. Its text is written in any case, using the
  // masked id, and the line is hidden when it does not apply.
  const bool showWallet = gateway.provider == QLatin1String("asaas") && !gateway.walletId.isEmpty();
  QString wallet = Translations::tr("carteira_asaas_mascarada");
  wallet.replace(u'#', gateway.walletIdMasked());
  walletLine_->setText(wallet);
  walletLine_->setVisible(showWallet);
  // The time is optional, so it is tested before use; without it the line is hidden and may keep
  // an older text. It is converted to the user's time zone for display.
  if (gateway.verifiedAt) {
    QString verified = Translations::tr("verificado_em");
    verified.replace(
        u'#', gateway.verifiedAt->toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    verifiedLine_->setText(verified);
  }
  verifiedLine_->setVisible(gateway.verifiedAt.has_value());
  changeProvider_->setEnabled(manage);
  // An ellipsis stands in for the caption while the disconnect runs, and the button stays disabled
  // until it ends. Without the right to manage it is disabled at all times.
  disconnect_->setText(state.isDisconnecting() ? QStringLiteral("\u2026")
                                               : Translations::tr("desconectar"));
  disconnect_->setEnabled(manage && !state.isDisconnecting());
}

// Opens a dialog whose OK button leads to the tutorial and whose cancel button just closes it.
// Without a feedback object no dialog appears.
void SettingsPaymentGatewayWidget::showHelp(const QString& title, const QString& text) {
  if (feedback_ == nullptr) return;
  AlertOptions options;
  options.title = title;
  options.titleOk = Translations::tr("ver_tutorial");
  // The dialog may still be open after this widget, and the provider it owns, are gone. The
  // QPointer turns null then, and the button does nothing.
  QPointer<SettingsPaymentGatewayWidgetProvider> holder(provider_);
  options.okButton = [holder] {
    if (holder) holder->openTutorial();
  };
  options.cancelText = Translations::tr("fechar");
  options.cancelFunction = [] {};
  options.ownText = true;
  QCoro::Task<AlertAnswer> shown = feedback_->alert(text, std::move(options));
  fireAndForget(std::move(shown));
}

// Shows the platform fee notice for the gateway currently shown, with its name in place of the #,
// and the transaction fee text as a second paragraph. Like showHelp(), it does nothing without a
// feedback object and does not wait for the answer.
void SettingsPaymentGatewayWidget::showFees() {
  if (feedback_ == nullptr) return;
  QString notice = Translations::tr("aviso_taxa_plataforma");
  notice.replace(
      u'#', SettingsPaymentGatewayWidgetProvider::providerDisplayName(provider_->shownProvider()));
  AlertOptions options;
  options.title = Translations::tr("taxas");
  options.ownText = true;
  QCoro::Task<AlertAnswer> shown =
      feedback_->alert(notice + QStringLiteral("\n\n") + Translations::tr("taxa_zunaro_transacao"),
                       std::move(options));
  fireAndForget(std::move(shown));
}

}  // namespace zunaro
