/*
 * Shows the current value of the cash fund in a popup and keeps it in step with its provider. The
 * constructor builds the title bar and the loading, error and balance pages once; after that
 * refresh() only picks the page and rewrites three labels. Closing goes through the closeRequested
 * signal, which the dialog made in open() answers by rejecting itself. The widget never closes the
 * dialog directly, so it can also stand in another container.
 */
#include "pages/cash_register/cash_flow_balance_widget.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_card_parts.h"
#include "provider/cash_flow_balance_widget_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/date_utils_app.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/top_card.h"

namespace zunaro {
namespace {

using cash_cards::Tone;
using cash_cards::toneColor;

// Hands back the label it was given, so that creating, centring and storing a label fit in one
// expression.
QLabel* centred(QLabel* label) {
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

}  // namespace

CashFlowBalanceWidget::CashFlowBalanceWidget(CashFlowBalanceWidgetProvider* provider,
                                             QWidget* parent)
    : HolderView(provider, "CashFlowBalanceWidget", parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The close button stands in every state (Esc does what it does): the
  // dialog ignores presses outside it.
  KitIconButton::Options close;
  close.symbol = KitIcon::Close;
  close.color = Qt::white;
  close.tooltip = Translations::tr("fechar");
  // Only a signal is sent from here; whoever hosts the widget decides what closing means.
  close.onPressed = [this] { Q_EMIT closeRequested(); };
  close_ = new KitIconButton(close);
  close_->setObjectName(QStringLiteral("closeButton"));
  ToolbarModalOptions bar;
  bar.title = Translations::tr("saldo_fundo_de_caixa");
  bar.actions = {close_};
  column->addWidget(new ToolbarModal(bar, this));

  // The retry on the error page starts the same load again without waiting for it; its outcome
  // arrives through the provider's notifications and refresh().
  const cash_card_parts::LoadPages pages = cash_card_parts::loadPages(
      {3, false, true}, [this] { fireAndForget(provider_->loadFund()); }, this);
  stack_ = pages.stack;
  skeleton_ = pages.skeleton;
  error_ = pages.error;

  // The balance page is built by hand and joins the stack only at setLoaded(), once its labels are
  // in place. The value, update and load labels start empty because refresh() fills them.
  balance_ = new QWidget(stack_);
  auto* balanceColumn = new QVBoxLayout(balance_);
  balanceColumn->setContentsMargins(20, 18, 20, 18);
  balanceColumn->setSpacing(12);
  auto* face = new QWidget;
  auto* faceColumn = new QVBoxLayout(face);
  faceColumn->setContentsMargins(0, 0, 0, 16);
  faceColumn->setSpacing(6);
  faceColumn->addWidget(new TopCard(QStringLiteral("payments"), Translations::tr("saldo")));
  faceColumn->addSpacing(8);
  faceColumn->addWidget(centred(cash_card_parts::text(Translations::tr("saldo_fundo_de_caixa"), 14,
                                                      500, toneColor(Tone::Grey))));
  value_ = centred(cash_card_parts::text(QString(), 30, 700));
  value_->setObjectName(QStringLiteral("fundValue"));
  faceColumn->addWidget(value_);
  faceColumn->addSpacing(10);
  updated_ = centred(cash_card_parts::text(QString(), 13, 400, toneColor(Tone::Grey)));
  updated_->setObjectName(QStringLiteral("fundUpdatedAt"));
  faceColumn->addWidget(updated_);
  balanceColumn->addWidget(new CardApp(face));
  loaded_ = centred(cash_card_parts::text(QString(), 12, 400, toneColor(Tone::Grey)));
  loaded_->setObjectName(QStringLiteral("fundLoadedAt"));
  balanceColumn->addWidget(loaded_);
  pages.setLoaded(balance_);
  column->addWidget(stack_, 1);

  // Linked last, since refresh() uses the stack and the three labels without testing them for
  // null.
  holderLink_.follow(this, provider_.data(), &CashFlowBalanceWidget::refresh);
}

CashFlowBalanceWidgetProvider& CashFlowBalanceWidget::provider() const {
  return *provider_;
}

// Runs on the provider's notifications and reads the whole state each time, so no order of changes
// has to be tracked.
void CashFlowBalanceWidget::refresh() {
  if (provider_->isDisposed()) return;
  // The last argument says there is content to show. It is constantly true because a fund has no
  // empty page: even a value of zero is a balance to display.
  stack_->showFor(provider_->isLoading(), provider_->hasError(), true);
  // While loading or after a failure the labels keep their former texts, as the fund is read only
  // when a load has succeeded.
  if (provider_->isLoading() || provider_->hasError()) return;
  const CashFund& fund = provider_->fund();
  value_->setText(CurrencyInputMask::formatDouble(fund.value));
  updated_->setText(
      Translations::tr("ultima_alteracao") + QStringLiteral(": ") +
      DateUtilsApp::parseDateTime(fund.updatedAt, QStringLiteral("dd/MM/yyyy HH:mm")));
  loaded_->setText(Translations::tr("dados_carregados_em") + QStringLiteral(": ") +
                   provider_->loadedAt());
}

// A null context gives a dialog without a parent window. The new provider passes to the content,
// which is a child of the dialog's card, while the API and feedback in deps stay the caller's and
// must outlive the popup.
KitDialog* CashFlowBalanceWidget::open(QWidget* context, const CashFundPopupDeps& deps) {
  page_parts::BackKeyDialog* dialog = page_parts::backKeyDialog(
      context ? context->window() : nullptr, QStringLiteral("cashBalanceDialog"), 420, 480);
  auto* content = new CashFlowBalanceWidget(
      new CashFlowBalanceWidgetProvider(deps.api, deps.feedback, deps.clock), dialog->card());
  connect(content, &CashFlowBalanceWidget::closeRequested, dialog,
          page_parts::rejectDialog(dialog));
  // Esc emits the same signal as the close button, so both ways out end in the one rejection
  // connected above.
  page_parts::showBackKeyDialog(dialog, content, [content] { Q_EMIT content->closeRequested(); });
  return dialog;
}

}  // namespace zunaro
