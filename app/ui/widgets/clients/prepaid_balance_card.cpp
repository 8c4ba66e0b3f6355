#include "widgets/clients/prepaid_balance_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

const QColor kBalanceGreen = QColor::fromRgba(0xFF2E7D32);
const QColor kBalanceGrey = QColor::fromRgba(0xFF8A8A8A);

}  // namespace

QColor PrepaidBalanceCard::accentFor(double balance) {
  return balance >= 0.005 ? kBalanceGreen : kBalanceGrey;
}

PrepaidBalanceCard::PrepaidBalanceCard(double balance, const std::optional<QString>& clientName,
                                       QWidget* parent)
    : QFrame(parent), balance_(balance) {
  setObjectName(QStringLiteral("prepaidBalanceCard"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 16, 18, 16);
  row->setSpacing(14);
  icon_ = new QLabel(this);
  row->addWidget(icon_, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(payment_form::text(Translations::tr(QStringLiteral("saldo_pre_pago")), 14, 500,
                                       payment_form::kDarkGrey, this));
  amount_ = payment_form::text(QString(), 28, 700, kBalanceGreen, this);
  amount_->setObjectName(QStringLiteral("prepaidBalanceAmount"));
  amount_->setWordWrap(false);
  column->addWidget(amount_);
  if (clientName && !clientName->isEmpty()) {
    column->addWidget(payment_form::text(*clientName, 14, 400, payment_form::kDarkGrey, this));
  }
  row->addLayout(column, 1);
  restyle();
}

void PrepaidBalanceCard::setBalance(double balance) {
  balance_ = balance;
  restyle();
}

QColor PrepaidBalanceCard::accent() const {
  return accentFor(balance_);
}

void PrepaidBalanceCard::restyle() {
  const QColor colour = accent();
  icon_->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("wallet")), 30, colour,
                                       devicePixelRatioF()));
  amount_->setText(CurrencyInputMask::formatDouble(balance_));
  amount_->setStyleSheet(
      QStringLiteral("color:%1;font-size:28px;font-weight:700;").arg(colour.name()));
  setStyleSheet(QStringLiteral("#prepaidBalanceCard{background:white;border:2px solid %1;"
                               "border-radius:14px;}")
                    .arg(colour.name()));
}

}  // namespace zunaro
