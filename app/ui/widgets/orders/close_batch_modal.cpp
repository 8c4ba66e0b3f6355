/*
 * Builds a fixed-width dialog that shows one payment method and confirms it through its provider.
 * The constructor lays out the texts, an empty slot, a search button and the button pair, then
 * links refresh() to the provider; refresh() fills the slot with a field that shows the provider's
 * description. The field and the search button lead to the same picker action. The dialog keeps no
 * choice of its own: it asks the provider to confirm, and the answer decides whether it closes.
 */
#include "widgets/orders/close_batch_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

QLabel* batchText(const QString& name, const QString& text, const QString& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  // Without a fixed format QLabel guesses, and a text with tags in it would be rendered as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setStyleSheet(style);
  return label;
}

}  // namespace

CloseBatchModal::CloseBatchModal(CloseBatchModalProvider* provider, QWidget* parent)
    : HolderView(provider, "closeBatchModal", parent) {
  card()->setFixedWidth(480);
  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(26, 24, 26, 24);
  layout->setSpacing(10);

  layout->addWidget(batchText(
      QStringLiteral("title"), Translations::tr(QStringLiteral("fechar_pedidos_selecionados")),
      QStringLiteral("font-size: 15pt; font-weight: 600; color: #232323;"), card()));
  layout->addWidget(
      batchText(QStringLiteral("description"),
                Translations::tr(QStringLiteral("selecione_forma_pagamento_para_todos")),
                QStringLiteral("font-size: 11pt; color: #555555;"), card()));
  layout->addSpacing(6);
  layout->addWidget(
      batchText(QStringLiteral("label"), Translations::tr(QStringLiteral("formas_de_pagamento")),
                QStringLiteral("font-size: 10.5pt; font-weight: 600; color: #232323;"), card()));

  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  // Holds the method field alone, so that refresh() can swap it without touching the search button
  // beside it.
  fieldSlot_ = new QVBoxLayout();
  fieldSlot_->setContentsMargins(0, 0, 0, 0);
  row->addLayout(fieldSlot_, 1);
  KitIconButton::Options searchOptions;
  searchOptions.icon = KitPainting::icon(QStringLiteral("search"));
  searchOptions.themeColor = KitThemeColor::primary();
  searchOptions.size = 24;
  searchOptions.onPressed =
      holderAction(provider_.data(), &CloseBatchModalProvider::openPaymentMethodSelection);
  auto* search = new KitIconButton(searchOptions, card());
  search->setObjectName(QStringLiteral("searchPaymentMethod"));
  row->addWidget(search, 0, Qt::AlignTop);
  layout->addLayout(row);
  layout->addSpacing(10);

  AlertButtons::Options pair;
  pair.confirmText = Translations::tr(QStringLiteral("confirmar"));
  // A false from confirm(), or a provider that is already gone, leaves the dialog open.
  pair.onConfirm = [this] {
    // Closed first: the orders are sent by the tab, which outlives it.
    if (provider_ && provider_->confirm()) accept();
  };
  pair.onCancel = [this] { reject(); };
  pair.paddingFactor = 0;
  auto* buttons = new AlertButtons(std::move(pair), card());
  buttons->cancelButton()->setObjectName(QStringLiteral("cancelar"));
  buttons->confirmButton()->setObjectName(QStringLiteral("confirmar"));
  layout->addWidget(buttons);

  // Linked last, because refresh() puts its field into fieldSlot_, which must exist by then.
  holderLink_.follow(this, provider_.data(), &CloseBatchModal::refresh);
}

void CloseBatchModal::refresh() {
  if (!provider_) return;
  // The field takes its value when made: a new one for each state.
  InputClicable::Options field;
  field.value = provider_->description();
  field.onTap =
      holderAction(provider_.data(), &CloseBatchModalProvider::openPaymentMethodSelection);
  auto* method = new InputClicable(std::move(field), card());
  method->setObjectName(QStringLiteral("paymentMethod"));
  if (method_) {
    fieldSlot_->replaceWidget(method_, method);
    // Deleted from the event loop and not at once: the change may have started in the old field's
    // own tap, whose handler could still be on the stack.
    method_->deleteLater();
  } else {
    fieldSlot_->addWidget(method);
  }
  method_ = method;
}

}  // namespace zunaro
