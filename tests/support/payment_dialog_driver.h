#pragma once

// Drives the order's payment dialog as a cashier does.

#include <QLineEdit>
#include <QString>
#include <QTest>

#include "models/payment_method.h"
#include "provider/order_payments_widget_provider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/payments/order_payments_widget.h"

namespace testing_support {

// Chooses cash, types `digits` into the value field key by key (read as
// cents) and presses "Inserir".
inline void insertCash(zunaro::OrderPaymentsWidget* payment, const QString& digits) {
  zunaro::PaymentMethod money;
  money.id = 1;
  money.name = QStringLiteral("Dinheiro");
  payment->provider()->setSelectedPaymentMethod(money);
  QLineEdit* value = payment->valueInput()->lineEdit();
  value->setFocus();
  value->selectAll();
  QTest::keyClick(value, Qt::Key_Backspace);
  for (const QChar digit : digits) {
    QTest::keyClick(value, Qt::Key_End);
    QTest::keyClicks(value, QString(digit));
  }
  QTest::mouseClick(payment->insertButton(), Qt::LeftButton);
}

}  // namespace testing_support
