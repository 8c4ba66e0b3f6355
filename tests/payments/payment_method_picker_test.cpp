// The payment method picker in both modes and the filter field, against the
// stand-in's 60 demo methods (45 a page).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include "payment_api_fixture.h"
#include "support/fake_feedback.h"
#include "translations/translations.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/payments/payment_method_filter_widget.h"
#include "widgets/payments/payment_method_widget_select.h"

namespace payments_test {
namespace {

using testing_support::waitUntil;
using zunaro::PaymentMethod;
using zunaro::PaymentMethodCardListSelect;
using zunaro::PaymentMethodTypeEnum;
using zunaro::PaymentMethodWidgetSelect;
using zunaro::PaymentMethodWidgetSelectProvider;

// Drives the payment method picker and the filter field with mouse clicks and checks what comes
// out at the other end. A test opens a dialog on the shown host window, waits until the first page
// has settled, then taps rows or presses buttons found by object name. The outcome is read from
// the lists handed to the callback, from the toasts, routes and alerts kept by the fake feedback,
// or from the requests the server recorded. The load must have finished before rows are read,
// because they are built from its reply.
class PaymentMethodPickerTest : public PaymentApiFixture {
 protected:
  // The base class goes first, since openPicker() needs its api. A Qt child widget counts as
  // visible only while its ancestors are, so the host is shown before the tests ask a dialog on it
  // for isVisible().
  void SetUp() override {
    PaymentApiFixture::SetUp();
    host.resize(1280, 800);
    host.show();
  }

  // The picker shown in its dialog; answers it once page 1 has loaded.
  PaymentMethodWidgetSelect* openPicker(const QString& action,
                                        QList<PaymentMethodTypeEnum> hidden = {}) {
    // The callback appends every answer as a list of its own, so chosen.size() counts answers
    // while chosen.first().size() counts the methods in one answer.
    auto* provider = new PaymentMethodWidgetSelectProvider(
        api.get(), &feedback, [this](const QList<PaymentMethod>& list) { chosen.append(list); },
        action, std::move(hidden));
    dialog = PaymentMethodWidgetSelect::open(&host, provider);
    auto* picker = dialog->findChild<PaymentMethodWidgetSelect*>();
    // The wait ends when loading stops, whether the page arrived or failed, which is why the error
    // test can use this helper too. EXPECT is needed here because the ASSERT macros return without
    // a value and would not compile in a function that returns a pointer.
    EXPECT_TRUE(waitUntil([provider] { return !provider->isLoading(); }));
    return picker;
  }

  static void tap(QWidget* widget) {
    // A failed ASSERT leaves this helper, not the test that called it; it keeps the click from
    // reaching a null widget.
    ASSERT_NE(widget, nullptr);
    // The point is counted from the widget's own top left corner: a row 60 pixels high is clicked
    // at (20, 30).
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(20, widget->height() / 2));
  }
  static void press(QWidget* root, const char* name) {
    // The search goes down through all descendants and gives null for an unknown name, which is
    // then printed with the failure.
    auto* button = root->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  QWidget host;
  testing_support::FakeFeedback feedback;
  // Turns null by itself when the dialog is deleted, so a test can ask whether it is gone without
  // touching freed memory.
  QPointer<zunaro::KitDialog> dialog;
  // The outer list has one entry per answer, in the order given; an empty inner list is an answer
  // with no method in it.
  QList<QList<PaymentMethod>> chosen;
};

TEST_F(PaymentMethodPickerTest, SingleChoiceHandsBackTheTappedMethodOnly) {
  PaymentMethodWidgetSelect* picker = openPicker(QStringLiteral("selectItem"));
  ASSERT_NE(picker, nullptr);
  const standin::StandinRequest sent = server.lastRequest();
  EXPECT_EQ(sent.path, QStringLiteral("payment-method/list"));
  // Compared as text, so key order, the page size of 45 and the presence of an empty query all
  // count.
  EXPECT_EQ(sent.body, R"({"page":1,"per_page":45,"query":""})");
  ASSERT_EQ(picker->rows().size(), 45);
  // In single mode the tap itself is the answer: there is neither a confirm button nor a checkbox
  // on the row.
  EXPECT_EQ(picker->findChild<QAbstractButton*>(QStringLiteral("selectMethods")), nullptr);
  EXPECT_EQ(picker->rows().first()->checkBox(), nullptr);
  // The surcharge in its plain decimal form, the cash badge on cash.
  EXPECT_EQ(picker->rows().first()->increaseLabel()->text(), QStringLiteral("0%"));
  EXPECT_NE(picker->rows().first()->findChild<QLabel*>(QStringLiteral("cashBadge")), nullptr);
  EXPECT_EQ(picker->rows().at(1)->findChild<QLabel*>(QStringLiteral("cashBadge")), nullptr);

  // Pictures are saved only when the variable names a folder; a normal run skips this. The event
  // loop is turned a few times first so that pending layout and paint work is done before the
  // grab.
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    dialog->card()->grab().save(out + QStringLiteral("/picker_single.png"));
  }
  // Row 3 is the fourth method, and the demo ids count from 1 in list order, hence id 4 below.
  tap(picker->rows().at(3));
  ASSERT_EQ(chosen.size(), 1);
  ASSERT_EQ(chosen.first().size(), 1);
  EXPECT_EQ(chosen.first().first().id, 4);
  EXPECT_EQ(chosen.first().first().name, QStringLiteral("Pix"));
  // The picker does not close itself.
  EXPECT_TRUE(dialog && dialog->isVisible());
  // Its title bar stands pinned on the dialog, over the list.
  press(dialog, "closePicker");
  // Closing may hide the dialog or delete it, and either one passes. The count after it shows that
  // closing adds no second answer.
  EXPECT_TRUE(waitUntil([this] { return !dialog || !dialog->isVisible(); }));
  EXPECT_EQ(chosen.size(), 1);
}

// The server still sends full pages and the hidden type is dropped after each arrives, so a page
// can show fewer than 45 rows while the paging itself goes on unchanged.
TEST_F(PaymentMethodPickerTest, HiddenTypesAreLeftOutPerPageAndTheNextPageAppends) {
  PaymentMethodWidgetSelect* picker =
      openPicker(QStringLiteral("selectItem"), {PaymentMethodTypeEnum::prepaidCredit});
  PaymentMethodWidgetSelectProvider* provider = picker->provider();
  for (const PaymentMethod& method : provider->items()) {
    EXPECT_NE(method.type, PaymentMethodTypeEnum::prepaidCredit) << method.name.toStdString();
  }
  const qsizetype firstPage = provider->items().size();
  // Proves that page 1 did hold prepaid methods; without one there, the loop above would pass
  // without having tested the filter.
  EXPECT_LT(firstPage, 45);
  provider->loadMore();
  // Both conditions matter: isLoadingMore() is also false when no load ever began, and the page
  // number shows that the second page was taken in.
  ASSERT_TRUE(waitUntil([provider] {
    return provider->pagination().currentPage == 2 && !provider->isLoadingMore();
  }));
  EXPECT_EQ(provider->items().size(), 50);  // 60 less the 10 prepaid methods
  // Rows and items agree at 50, so page 2 was added behind page 1 rather than put in its place.
  EXPECT_EQ(picker->rows().size(), 50);
  EXPECT_EQ(server.lastRequest().field(QStringLiteral("page")).toInt(), 2);
  // The last page asks for nothing more.
  server.clearRequests();
  // With 60 methods at 45 a page, page 2 is the last one, and the call returns without sending a
  // request.
  provider->loadMore();
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(PaymentMethodPickerTest, MultipleChoiceHandsBackTheTickedInListOrder) {
  PaymentMethodWidgetSelect* picker = openPicker(QStringLiteral("selectMultiItem"));
  ASSERT_EQ(picker->rows().size(), 45);
  ASSERT_NE(picker->rows().first()->checkBox(), nullptr);
  // Confirming with nothing ticked is a valid answer, an empty list, and the picker stays usable
  // for the taps that follow.
  press(picker, "selectMethods");
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_TRUE(chosen.first().isEmpty());

  // Ticked out of order on purpose of the check below: rows 5, 1 and 8, with 8 tapped twice and so
  // off again. The answer is rows 1 and 5, in list order and not in tap order.
  tap(picker->rows().at(5));
  tap(picker->rows().at(1));
  tap(picker->rows().at(8));
  tap(picker->rows().at(8));  // unticked again
  EXPECT_TRUE(picker->rows().at(1)->checkBox()->isChecked());
  EXPECT_FALSE(picker->rows().at(8)->checkBox()->isChecked());
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    dialog->card()->grab().save(out + QStringLiteral("/picker_multi.png"));
  }
  press(picker, "selectMethods");
  ASSERT_EQ(chosen.size(), 2);
  ASSERT_EQ(chosen.last().size(), 2);
  EXPECT_EQ(chosen.last().at(0).id, picker->provider()->items().at(1).id);
  EXPECT_EQ(chosen.last().at(1).id, picker->provider()->items().at(5).id);
}

TEST_F(PaymentMethodPickerTest, AFailedFirstPageOffersARetry) {
  // Set before the picker opens, because opening sends the first request. It applies once, so the
  // retry gets the real reply.
  server.setFault(
      QStringLiteral("POST payment-method/list"),
      standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Falha interna"}})
          .once());
  PaymentMethodWidgetSelect* picker = openPicker(QStringLiteral("selectItem"));
  auto* stack = picker->findChild<QStackedWidget*>();
  EXPECT_TRUE(picker->provider()->hasError());
  EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("pickerError"));
  auto* error = picker->findChild<zunaro::ErrorPage*>(QStringLiteral("pickerError"));
  // The retry button is looked up by type alone, inside the error page, so buttons elsewhere in
  // the picker cannot be hit by mistake.
  auto* retry = error->findChild<QAbstractButton*>();
  ASSERT_NE(retry, nullptr);
  QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
  ASSERT_TRUE(waitUntil([picker] { return picker->rows().size() == 45; }));
  EXPECT_FALSE(picker->provider()->hasError());

  // A later page that fails keeps the rows and warns.
  server.setFault(
      QStringLiteral("POST payment-method/list"),
      standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Falha interna"}})
          .once());
  picker->provider()->loadMore();
  ASSERT_TRUE(waitUntil([this] { return !feedback.toasts.empty(); }));
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::warn);
  EXPECT_EQ(picker->rows().size(), 45);
  // hasError() stands for a failed first page, which replaces the list with the error page; a
  // failure further on leaves it false.
  EXPECT_FALSE(picker->provider()->hasError());
}

TEST_F(PaymentMethodPickerTest, EverythingHiddenShowsTheEmptyPageWithItsAddButton) {
  // Has to come before openPicker(), as the first page is loaded for whoever is signed in at that
  // moment.
  signInAs(6);  // the second company: cash, pix and a credit card
  PaymentMethodWidgetSelect* picker = openPicker(
      QStringLiteral("selectItem"),
      {PaymentMethodTypeEnum::cash, PaymentMethodTypeEnum::pix, PaymentMethodTypeEnum::creditCard});
  auto* stack = picker->findChild<QStackedWidget*>();
  // The load succeeded, yet the filter left no item, and that leads to the empty page rather than
  // the error page.
  EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("pickerEmpty"));
  auto* empty = picker->findChild<zunaro::EmptyPage*>(QStringLiteral("pickerEmpty"));
  ASSERT_NE(empty->button(), nullptr);
  QTest::mouseClick(empty->button(), Qt::LeftButton, {}, empty->button()->rect().center());
  ASSERT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(feedback.routes.front().name, QStringLiteral("/paymentMethod/list"));
}

TEST_F(PaymentMethodPickerTest, TheFilterReplacesItsWholeChoiceAndReopensUnticked) {
  QList<QList<PaymentMethod>> reported;
  auto* provider = new zunaro::PaymentMethodFilterWidgetProvider(
      [&reported](const QList<PaymentMethod>& list) { reported.append(list); }, {}, *api,
      &feedback);
  auto* filter = new zunaro::PaymentMethodFilterWidget(provider, {}, &host);
  filter->resize(420, 80);
  filter->show();
  EXPECT_EQ(filter->descriptionLabel()->toolTip(),
            zunaro::Translations::tr(QStringLiteral("toque_para_selecionar")));
  // The second constructor argument, the help text, was left empty, so no help button exists.
  EXPECT_EQ(filter->findChild<QAbstractButton*>(QStringLiteral("paymentFilterHelp")), nullptr);

  press(filter, "paymentFilterSearch");
  QPointer<zunaro::KitDialog> first =
      host.findChild<zunaro::KitDialog*>(QStringLiteral("paymentMethodPicker"));
  ASSERT_NE(first, nullptr);
  auto* picker = first->findChild<PaymentMethodWidgetSelect*>();
  ASSERT_TRUE(waitUntil([picker] { return picker->rows().size() == 45; }));
  tap(picker->rows().at(0));
  tap(picker->rows().at(3));
  press(picker, "selectMethods");
  // Unlike the bare picker, which stays open after an answer, the filter closes its dialog once
  // the choice is confirmed.
  ASSERT_TRUE(waitUntil([&first] { return !first || !first->isVisible(); }));
  ASSERT_EQ(reported.size(), 1);
  EXPECT_EQ(provider->selected().size(), 2);
  // The names are joined in list order, and the label carries the same text as its tooltip.
  EXPECT_EQ(provider->description(), QStringLiteral("Dinheiro, Pix"));
  EXPECT_EQ(filter->descriptionLabel()->toolTip(), QStringLiteral("Dinheiro, Pix"));
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    filter->grab().save(out + QStringLiteral("/payment_filter.png"));
  }

  // Opened again by a tap on the box: nothing ticked; confirming empty clears.
  QTest::mouseClick(filter->descriptionLabel(), Qt::LeftButton);
  // The first dialog may still exist as a hidden child of the host, so the new one is found by
  // skipping the first and asking for a visible one.
  zunaro::KitDialog* second = nullptr;
  for (zunaro::KitDialog* open : host.findChildren<zunaro::KitDialog*>()) {
    if (open != first && open->isVisible()) second = open;
  }
  ASSERT_NE(second, nullptr);
  auto* again = second->findChild<PaymentMethodWidgetSelect*>();
  ASSERT_TRUE(waitUntil([again] { return again->rows().size() == 45; }));
  // The two methods chosen before are not ticked in advance, so a new confirmation replaces the
  // old choice instead of adding to it.
  for (PaymentMethodCardListSelect* row : again->rows()) EXPECT_FALSE(row->checkBox()->isChecked());
  press(again, "selectMethods");
  ASSERT_EQ(reported.size(), 2);
  EXPECT_TRUE(reported.last().isEmpty());
  EXPECT_EQ(provider->description(),
            zunaro::Translations::tr(QStringLiteral("toque_para_selecionar")));
}

TEST_F(PaymentMethodPickerTest, TheFilterShowsItsHelpOnlyWithAText) {
  // The change callback is left empty here, as nothing is chosen in this test.
  auto* provider = new zunaro::PaymentMethodFilterWidgetProvider({}, {}, *api, &feedback);
  zunaro::PaymentMethodFilterWidget filter(provider, QStringLiteral("Filtra pelas formas usadas"));
  auto* help = filter.findChild<QAbstractButton*>(QStringLiteral("paymentFilterHelp"));
  ASSERT_NE(help, nullptr);
  filter.show();
  // The help text given to the constructor comes back as the message of one left-aligned alert.
  QTest::mouseClick(help, Qt::LeftButton, {}, help->rect().center());
  ASSERT_EQ(feedback.alerts.size(), 1u);
  EXPECT_EQ(feedback.alerts.front().message, QStringLiteral("Filtra pelas formas usadas"));
  EXPECT_EQ(feedback.alerts.front().options.textAlign, std::optional<Qt::Alignment>(Qt::AlignLeft));
}

}  // namespace
}  // namespace payments_test
