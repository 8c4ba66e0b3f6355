// The batch close dialog: the one payment method for every marked order.
#include <gtest/gtest.h>

#include <QTest>

#include <optional>
#include <vector>

#include "support/fake_feedback.h"
#include "support/kit_pair.h"
#include "support/test_support.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/orders/close_batch_modal.h"

namespace orders_test {
namespace {

using zunaro::CloseBatchModal;
using zunaro::CloseBatchModalProvider;
using zunaro::PaymentMethod;

PaymentMethod method(qint64 id, const char* name) {
  PaymentMethod m;
  m.id = id;
  m.name = QString::fromUtf8(name);
  return m;
}

// Owns one shown dialog and records what it reports. The callbacks capture this object and the
// provider holds the address of its feedback, so it has to stay in place for as long as the dialog
// lives.
struct CloseBatchUnderTest {
  explicit CloseBatchUnderTest(bool required) {
    auto* provider = new CloseBatchModalProvider(
        [this](std::optional<PaymentMethod> chosen) { confirmed.push_back(chosen); }, required,
        &feedback);
    // The answer is read when the picker runs, so a test can set pickerAnswer between two presses.
    // Left empty, it plays a picker closed without a choice.
    provider->setPaymentPicker([this]() -> QCoro::Task<QList<PaymentMethod>> {
      ++pickerOpened;
      co_return pickerAnswer;
    });
    dialog = new CloseBatchModal(provider);
    dialog->show();
  }
  // The destructor body runs before the fields are destroyed, so the dialog goes while the
  // feedback and lists its callbacks use still exist.
  ~CloseBatchUnderTest() { delete dialog; }

  // The assert leaves only this helper: after a missing button the failure is recorded, but the
  // calling test carries on.
  void press(const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  QString fieldText() const {
    return dialog->findChild<zunaro::InputClicable*>(QStringLiteral("paymentMethod"))
        ->shownText()
        ->fullText();
  }

  testing_support::FakeFeedback feedback;
  CloseBatchModal* dialog{};
  // One entry for each confirmation. An entry without a value means confirmed with no method,
  // which differs from an empty vector, where nothing was confirmed.
  std::vector<std::optional<PaymentMethod>> confirmed;
  QList<PaymentMethod> pickerAnswer;
  int pickerOpened{0};
};

TEST(CloseBatchModal, ConfirmingWithoutAMethodDependsOnTheCompanyRule) {
  {
    CloseBatchUnderTest ui(/*required=*/true);
    ui.press("confirmar");
    EXPECT_TRUE(ui.confirmed.empty());
    ASSERT_EQ(ui.feedback.toasts.size(), 1u);
    EXPECT_EQ(ui.feedback.toasts.front().message,
              zunaro::Translations::tr(QStringLiteral("selecione_uma_forma_de_pagamento")));
    EXPECT_EQ(ui.feedback.toasts.front().options.type, zunaro::ToastOverlayTypeEnum::warn);
    EXPECT_TRUE(ui.dialog->isVisible());
  }
  {
    CloseBatchUnderTest ui(/*required=*/false);
    ui.press("confirmar");
    ASSERT_EQ(ui.confirmed.size(), 1u);
    // The callback did run, once, and was handed no method.
    EXPECT_FALSE(ui.confirmed.front().has_value());
    EXPECT_EQ(ui.dialog->result(), QDialog::Accepted);
  }
}

TEST(CloseBatchModal, ThePickersFirstMethodIsTheChoice) {
  CloseBatchUnderTest ui(/*required=*/true);
  EXPECT_EQ(ui.fieldText(), zunaro::Translations::tr(QStringLiteral("toque_para_selecionar")));

  // Closed without a choice: nothing changes.
  ui.press("searchPaymentMethod");
  // The field's text stays the same in this step, so the picker's counter is what shows that it
  // ran.
  ASSERT_TRUE(testing_support::waitUntil([&] { return ui.pickerOpened == 1; }));
  EXPECT_EQ(ui.fieldText(), zunaro::Translations::tr(QStringLiteral("toque_para_selecionar")));

  // The first entry has the larger id, so choosing the smallest id or the last entry would fail
  // the check for id 4.
  ui.pickerAnswer = {method(4, "Pix"), method(1, "Dinheiro")};
  ui.press("searchPaymentMethod");
  ASSERT_TRUE(testing_support::waitUntil([&] { return ui.fieldText() == "Pix"; }));
  ui.press("confirmar");
  ASSERT_EQ(ui.confirmed.size(), 1u);
  ASSERT_TRUE(ui.confirmed.front().has_value());
  EXPECT_EQ(ui.confirmed.front()->id, 4);
  EXPECT_TRUE(ui.feedback.toasts.empty());
}

// Its buttons are the kit's cancel/confirm pair, as in every dialog.
TEST(CloseBatchModal, EndsInTheKitsPair) {
  CloseBatchUnderTest ui(/*required=*/false);
  ASSERT_TRUE(testing_support::waitUntil([&] { return ui.dialog->isVisible(); }));
  auto* cancel = ui.dialog->findChild<QAbstractButton*>(QStringLiteral("cancelar"));
  auto* confirm = ui.dialog->findChild<QAbstractButton*>(QStringLiteral("confirmar"));
  ASSERT_NE(cancel, nullptr);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(cancel->text(), zunaro::Translations::tr(QStringLiteral("cancelar")));
  EXPECT_EQ(confirm->text(), zunaro::Translations::tr(QStringLiteral("confirmar")));
  EXPECT_TRUE(testing_support::isKitPair(cancel, confirm));
}

TEST(CloseBatchModal, CancelClosesWithoutConfirming) {
  // The rule here would let a confirmation through without a method, so the empty list is due to
  // the cancel button.
  CloseBatchUnderTest ui(/*required=*/false);
  ui.press("cancelar");
  EXPECT_EQ(ui.dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(ui.confirmed.empty());
}

}  // namespace
}  // namespace orders_test
