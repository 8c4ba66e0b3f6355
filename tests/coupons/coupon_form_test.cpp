// The coupon form: typing into the code and the percent, the checks of
// `save` in order with their messages, the bodies it sends for new and
// edited coupons, the dates, the preview, the banner and a success without
// a coupon.
#include "coupons_support.h"
#include "translations/localization_scope.h"
#include "widgets/kit/button_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "provider/coupon_register_widget_provider.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/coupon/coupon_register_widget.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"

namespace coupons_test {
namespace {

using zunaro::Coupon;
using zunaro::CouponBenefitTypeEnum;
using zunaro::CouponFormDeps;
using zunaro::CouponRegisterWidget;
using zunaro::CouponRegisterWidgetProvider;

// Money as the masked fields hold it. The number is written with two decimals first, so 20 enters
// the mask as 20.00.
QString money(double value) {
  return zunaro::CurrencyInputMask::format(QString::number(value, 'f', 2));
}

// Builds forms wired to the fixture's server and feedback, and records what they report back. The
// forms call into this object through captured pointers, so they must not outlive it.
class CouponFormTest : public CouponFixture {
 protected:
  CouponFormDeps deps() {
    CouponFormDeps out;
    out.api = api.get();
    out.feedback = &feedback;
    // Today is fixed at 1 March 2026, 09:00 local time, which is where the date picker opens when
    // no date is set.
    out.clock = [] { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)); };
    out.pickDate = [this](QDate initial, QDate first, QDate last,
                          std::function<void(QDate)> onPick) {
      // Stands in for the calendar dialog: it notes how it was opened and answers at once. An
      // invalid pickDay, the default, leaves the callback uncalled, which is how a cancelled
      // dialog looks to the form.
      pickerInitial = initial;
      pickerRange = {first, last};
      if (pickDay.isValid()) onPick(pickDay);
    };
    return out;
  }
  // With no argument the form is for a new coupon; with one it edits that coupon. The callback
  // counts successes apart from the coupon, because a success may arrive with none.
  std::unique_ptr<CouponRegisterWidgetProvider> form(std::optional<Coupon> coupon = std::nullopt) {
    return std::make_unique<CouponRegisterWidgetProvider>(
        deps(), std::move(coupon), [this](const std::optional<Coupon>& saved) {
          ++saves;
          lastSaved = saved;
        });
  }
  // Saves and answers the body the stand-in received on `path` (empty when
  // nothing was sent).
  QJsonObject saveAndBody(CouponRegisterWidgetProvider& holder, const QString& path) {
    // Forgets earlier requests first, so that a body left by a previous case cannot pass for this
    // one when the form refuses to send.
    server.clearRequests();
    drive(holder.save());
    return server.requestCount(path) ? lastBody(path) : QJsonObject();
  }

  QDate pickerInitial;
  std::pair<QDate, QDate> pickerRange;
  QDate pickDay;
  // Adds up over every form made within one test, so a loop over several forms checks the total at
  // its end.
  int saves{0};
  std::optional<Coupon> lastSaved;
};

// The code is checked before the value and the value before the minimum order. The fixedMissing
// row lacks both an amount and a minimum, yet expects just the value message. Texts are set on the
// controllers, past the filter that typing goes through, so that save has to catch bad input by
// itself.
TEST_F(CouponFormTest, ChecksRunInOrderWithTheirMessages) {
  struct Case {
    const char* name;
    CouponBenefitTypeEnum type;
    const char* code;
    const char* percent;
    const char* fixed;
    const char* minimum;
    const char* error;  // which message: code, value, min, or "" when sent
    const char* text;
  };
  // The percent limits are inclusive: 1 and 100 pass, 0 and 101 do not. A fixed discount needs a
  // minimum order at least as large, so R$ 9,99 against R$ 10,00 is refused and R$ 10,00 is
  // accepted. The rows that get sent use different codes, because the server refuses one already
  // in use.
  const std::vector<Case> cases = {
      {"oneLetterCode", CouponBenefitTypeEnum::percent, "a", "10", "", "", "code",
       "informe_codigo_do_cupom"},
      {"codeWithSpace", CouponBenefitTypeEnum::percent, "AB CD", "10", "", "", "code",
       "informe_codigo_do_cupom"},
      {"accentedCode", CouponBenefitTypeEnum::percent, "CAFÉ", "10", "", "", "code",
       "informe_codigo_do_cupom"},
      {"percentZero", CouponBenefitTypeEnum::percent, "ok1", "0", "", "", "value",
       "percentual_entre_1_e_100"},
      {"percent101", CouponBenefitTypeEnum::percent, "ok1", "101", "", "", "value",
       "percentual_entre_1_e_100"},
      {"percentText", CouponBenefitTypeEnum::percent, "ok1", "abc", "", "", "value",
       "percentual_entre_1_e_100"},
      {"percentTwoSeparators", CouponBenefitTypeEnum::percent, "ok1", "1,2,3", "", "", "value",
       "percentual_entre_1_e_100"},
      {"percentEmpty", CouponBenefitTypeEnum::percent, "ok1", "", "", "", "value",
       "percentual_entre_1_e_100"},
      {"percentOne", CouponBenefitTypeEnum::percent, "ok1", "1", "", "", "", ""},
      {"percentDecimalComma", CouponBenefitTypeEnum::percent, "ok2", "12,5", "", "", "", ""},
      {"percentHundred", CouponBenefitTypeEnum::percent, "ok3", "100", "", "", "", ""},
      {"fixedMissing", CouponBenefitTypeEnum::fixed, "ok4", "", "", "", "value",
       "informe_valor_do_beneficio"},
      {"fixedWithoutMinimum", CouponBenefitTypeEnum::fixed, "ok4", "", "R$ 10,00", "", "min",
       "pedido_minimo_maior_igual_desconto"},
      {"fixedMinimumBelow", CouponBenefitTypeEnum::fixed, "ok4", "", "R$ 10,00", "R$ 9,99", "min",
       "pedido_minimo_maior_igual_desconto"},
      {"fixedMinimumEqual", CouponBenefitTypeEnum::fixed, "ok4", "", "R$ 10,00", "R$ 10,00", "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each row, so a message from one case cannot linger into the next.
    auto holder = form();
    holder->setBenefitType(c.type);
    holder->codeController().setText(QString::fromUtf8(c.code));
    holder->percentController().setText(QString::fromUtf8(c.percent));
    holder->fixedController().setText(QString::fromUtf8(c.fixed));
    holder->minOrderController().setText(QString::fromUtf8(c.minimum));
    const QJsonObject sent = saveAndBody(*holder, QStringLiteral("coupons"));
    // Held as a string because comparing two character pointers with == would compare addresses,
    // not text.
    const std::string which = c.error;
    // All three errors are checked in each row, the unexpected ones against an empty text, so a
    // form showing two messages at once fails.
    EXPECT_EQ(holder->codeError().value_or(QString()), which == "code" ? tr(c.text) : QString());
    EXPECT_EQ(holder->valueError().value_or(QString()), which == "value" ? tr(c.text) : QString());
    EXPECT_EQ(holder->minOrderError().value_or(QString()), which == "min" ? tr(c.text) : QString());
    // A refused form must send nothing at all, and an accepted one must send a body.
    EXPECT_EQ(sent.isEmpty(), !which.empty());
    // Holds after a refusal as well as after a success; a form left loading would be stuck.
    EXPECT_FALSE(holder->isLoading());
  }
  // The four accepted rows: percentOne, percentDecimalComma, percentHundred and fixedMinimumEqual.
  EXPECT_EQ(saves, 4);
}

// Bodies are compared whole, so an extra key fails as surely as a missing one. For a new coupon an
// unset option is left out of the body, unlike an edit, which sends it as null.
TEST_F(CouponFormTest, NewCouponBodiesByType) {
  struct Case {
    const char* name;
    std::function<void(CouponRegisterWidgetProvider&)> fill;
    const char* body;
  };
  const std::vector<Case> cases = {
      {"percentWithCapAndLimits",
       [](CouponRegisterWidgetProvider& f) {
         // Trimmed and put in capitals on the way out: the body carries PROMO_10.
         f.codeController().setText(" promo_10 ");
         f.percentController().setText("12,5");
         f.capController().setText(money(20));
         f.minOrderController().setText(money(50));
         f.usageLimitController().setText("100");
         // Zero means no limit per client, so the key is missing from the expected body.
         f.usageLimitPerClientController().setText("0");
         f.setFirstPurchaseOnly(true);
       },
       R"({"code":"PROMO_10","benefit_type":"percent","first_purchase_only":true,"is_active":true,
           "benefit_value":12.5,"max_discount_value":20.0,"min_order_value":50.0,
           "usage_limit":100})"},
      {"capZeroSendsNoCap",
       [](CouponRegisterWidgetProvider& f) {
         f.codeController().setText("CAPZERO");
         f.percentController().setText("10");
         // A cap of zero counts as no cap. Sent as a number, it would read as a discount limited
         // to nothing.
         f.capController().setText(money(0));
       },
       R"({"code":"CAPZERO","benefit_type":"percent","first_purchase_only":false,
           "is_active":true,"benefit_value":10.0})"},
      {"freeShippingIgnoresLeftovers",
       [](CouponRegisterWidgetProvider& f) {
         f.codeController().setText("frete");
         f.percentController().setText("30");
         f.capController().setText(money(5));
         // The type changes after the percent and the cap were filled in. Neither may reach the
         // body, so what is sent must follow the chosen type and not whatever the fields still
         // hold.
         f.setBenefitType(CouponBenefitTypeEnum::freeShipping);
         f.setIsActive(false);
       },
       R"({"code":"FRETE","benefit_type":"free_shipping","first_purchase_only":false,
           "is_active":false})"},
      {"fixedPastedThousands",
       [](CouponRegisterWidgetProvider& f) {
         f.codeController().setText("MIL");
         f.setBenefitType(CouponBenefitTypeEnum::fixed);
         f.fixedController().setText(money(1234.56));
         // A fixed discount has to come with a minimum no lower than itself, so 1234.56 needs this
         // 2000 to get past the checks.
         f.minOrderController().setText(money(2000));
       },
       R"({"code":"MIL","benefit_type":"fixed","first_purchase_only":false,"is_active":true,
           "benefit_value":1234.56,"min_order_value":2000.0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto holder = form();
    c.fill(*holder);
    EXPECT_EQ(saveAndBody(*holder, QStringLiteral("coupons")), jsonObject(c.body));
    ASSERT_TRUE(lastSaved.has_value());
    // The form had no id to give; this one comes from the server's answer.
    EXPECT_GE(lastSaved->id, 1);
  }
  EXPECT_EQ(feedback.toasts.back().message, tr("cupom_salvo_com_sucesso"));
  EXPECT_EQ(feedback.toasts.back().options.duration, std::chrono::milliseconds(2000));
}

TEST_F(CouponFormTest, DatesAreLocalDaysSentInUtcAndAnEndBeforeTheStartIsRefused) {
  auto holder = form();
  holder->codeController().setText("DATAS");
  holder->percentController().setText("10");
  pickDay = QDate(2026, 3, 5);
  // The end is picked before any start exists, so picking the dates in either order has to work.
  holder->pickEndDate();
  EXPECT_EQ(pickerInitial, QDate(2026, 3, 1));  // today, with no date yet
  EXPECT_EQ(pickerRange, std::make_pair(QDate(2025, 1, 1), QDate(2031, 1, 1)));
  pickDay = QDate(2026, 3, 2);
  holder->pickStartDate();
  // An invalid day makes the next picker call a cancelled one, which must leave the chosen end as
  // it was.
  pickDay = QDate();
  holder->pickEndDate();  // cancelled: opens on the chosen end
  EXPECT_EQ(pickerInitial, QDate(2026, 3, 5));
  EXPECT_EQ(CouponRegisterWidgetProvider::dateText(holder->endsAt()), QStringLiteral("05/03/2026"));
  // São Paulo is three hours behind UTC.
  const QJsonObject sent = saveAndBody(*holder, QStringLiteral("coupons"));
  // The start is sent as the first second of its local day and the end as the last, so the final
  // day counts in full: 5 March 23:59:59 plus three hours is 6 March 02:59:59. These texts hold
  // only where the local zone is three hours behind UTC.
  EXPECT_EQ(sent["starts_at"].toString(), QStringLiteral("2026-03-02 03:00:00"));
  EXPECT_EQ(sent["ends_at"].toString(), QStringLiteral("2026-03-06 02:59:59"));

  auto later = form();
  later->codeController().setText("AOCONTRARIO");
  later->percentController().setText("10");
  // Set directly, without the picker. The end falls one second before the start, the last moment
  // of the day before, and that is enough to be refused.
  later->setStartsAt(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
  later->setEndsAt(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59)));
  EXPECT_TRUE(saveAndBody(*later, QStringLiteral("coupons")).isEmpty());
  EXPECT_EQ(later->dateError(), std::optional<QString>(tr("informe_uma_data_valida")));
}

// Opens a used coupon, checks how its values are shown, then clears some of them and saves. The
// copy given to the form says 3 uses while the server's own record says 8, which later shows whose
// figures the callback receives.
TEST_F(CouponFormTest, AnEditFillsTheFieldsAndSendsClearedKeysAsNull) {
  const Coupon used = couponFrom(R"({"id":2,"code":"BEMVINDO10","benefit_type":"percent",
      "benefit_value":12.5,"max_discount_value":15,"min_order_value":25,"first_purchase_only":true,
      "usage_limit":10,"usages_count":3,"starts_at":"2026-03-02T03:00:00Z"})");
  auto holder = form(used);
  EXPECT_TRUE(holder->isEditing());
  // The field opens with a point, whatever the language, and is sent back
  // as the same number; the preview reads it with the language's comma.
  EXPECT_EQ(holder->percentController().text(), QStringLiteral("12.5"));
  EXPECT_TRUE(holder->previewText().contains(QStringLiteral("12,5% OFF")));
  EXPECT_EQ(holder->capController().text(), money(15));
  EXPECT_EQ(holder->minOrderController().text(), money(25));
  EXPECT_EQ(holder->usageLimitController().text(), QStringLiteral("10"));
  // 03:00 UTC comes back as local midnight, the reverse of the conversion made when saving.
  EXPECT_EQ(holder->startsAt(),
            std::optional<QDateTime>(QDateTime(QDate(2026, 3, 2), QTime(0, 0))));
  // The translated warning has a # where the number of uses goes.
  EXPECT_EQ(holder->bannerText(),
            tr("cupom_ja_foi_usado_aviso").replace(u'#', QStringLiteral("3")));
  // Zeros that add nothing are dropped, so 15.0 shows as 15, while real decimals stay as they are.
  for (const auto& [value, shown] : {std::pair{"15.0", "15"}, std::pair{"2.75", "2.75"},
                                     std::pair{"100", "100"}, std::pair{"0.5", "0.5"}}) {
    SCOPED_TRACE(value);
    const QString coupon = QStringLiteral(R"({"id":3,"benefit_value":%1})").arg(value);
    EXPECT_EQ(form(couponFrom(coupon.toUtf8().constData()))->percentController().text(),
              QString::fromUtf8(shown));
  }
  EXPECT_TRUE(form()->bannerText().isEmpty());

  // Three options are emptied in two ways: the text fields by clearing them, the date through its
  // setter.
  holder->capController().clear();
  holder->usageLimitController().clear();
  holder->setStartsAt(std::nullopt);
  const QJsonObject sent = saveAndBody(*holder, QStringLiteral("coupons/2"));
  EXPECT_EQ(server.lastRequest().method, QByteArray("PUT"));
  // Emptied options travel as null so the server can tell that they were removed. The end date and
  // the limit per client, which this coupon lacked from the start, go as null too.
  EXPECT_EQ(sent, jsonObject(R"({"code":"BEMVINDO10","benefit_type":"percent",
      "first_purchase_only":true,"is_active":true,"benefit_value":12.5,"max_discount_value":null,
      "min_order_value":25.0,"starts_at":null,"ends_at":null,"usage_limit":null,
      "usage_limit_per_client":null})"));
  EXPECT_TRUE(storedCoupon(2)["max_discount_value"].isNull());
  ASSERT_TRUE(lastSaved.has_value());
  // The callback gets the coupon from the reply. Handing back the edited copy would give 3 here.
  EXPECT_EQ(lastSaved->usagesCount, 8);  // the server's figures
}

TEST_F(CouponFormTest, RefusalKeepsTheInputAndASuccessWithoutACouponHandsNone) {
  auto holder = form();
  holder->codeController().setText("DESC5");  // already in use
  holder->percentController().setText("10");
  // This code passes the form's own checks, so the request does go out and the refusal comes from
  // the server.
  EXPECT_FALSE(saveAndBody(*holder, QStringLiteral("coupons")).isEmpty());
  EXPECT_EQ(saves, 0);
  ASSERT_EQ(feedback.errorAlerts.size(), 1u);
  EXPECT_EQ(holder->codeController().text(), QStringLiteral("DESC5"));
  // The form must be free again after a refusal, since the same one is used for the next attempt.
  EXPECT_FALSE(holder->isLoading());

  // Answers the next creation, once, with a success status whose body has no coupon in it.
  server.setFault(
      QStringLiteral("POST coupons"),
      standin::StandinFault::error(201, QJsonObject{{"code", 201}, {"message", "ok"}}).once());
  holder->codeController().setText("SEMCORPO");
  drive(holder->save());
  // The count is what proves the callback ran; an empty lastSaved alone would look the same if it
  // had not.
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(lastSaved.has_value());  // never a default coupon
}

// The preview starts with the code in capitals and stays empty without one. The benefit follows a
// dash, then the cap, the minimum order and the first-purchase note, joined by dots. Parts with no
// value are skipped along with their separators.
TEST_F(CouponFormTest, PreviewFollowsTheFields) {
  auto holder = form();
  EXPECT_TRUE(holder->previewText().isEmpty());
  holder->percentController().setText("10");
  EXPECT_TRUE(holder->previewText().isEmpty());  // no code, no preview
  holder->codeController().setText("promo");
  holder->percentController().clear();
  EXPECT_EQ(holder->previewText(), QStringLiteral("PROMO"));
  holder->percentController().setText("10");
  holder->capController().setText(money(20));
  holder->minOrderController().setText(money(50));
  EXPECT_EQ(holder->previewText(),
            QStringLiteral("PROMO — 10% OFF · ") + tr("cupom_limitar_desconto_a") + u' ' +
                zunaro::CurrencyInputMask::formatDouble(20) + QStringLiteral(" · ") +
                tr("pedido_minimo") + u' ' + zunaro::CurrencyInputMask::formatDouble(50));
  // Free shipping drops the percent and the cap from the text although their fields were not
  // cleared, while the minimum order stays because it applies to this type too.
  holder->setBenefitType(CouponBenefitTypeEnum::freeShipping);
  holder->setFirstPurchaseOnly(true);
  EXPECT_EQ(holder->previewText(), QStringLiteral("PROMO — ") + tr("cupom_frete_gratis") +
                                       QStringLiteral(" · ") + tr("pedido_minimo") + u' ' +
                                       zunaro::CurrencyInputMask::formatDouble(50) +
                                       QStringLiteral(" · ") + tr("somente_primeira_compra"));
}

// Point and comma are both accepted when typed, and the language decides which one is shown: 10,5
// typed in English reads 10.5, and 10.5 typed in Spanish reads 10,5. A whole number gets no
// separator.
TEST_F(CouponFormTest, PreviewWritesThePercentInTheInterfaceLanguage) {
  const struct {
    zunaro::AppLocale locale;
    const char* typed;
    const char* shown;
  } cases[] = {
      {{QStringLiteral("pt"), QStringLiteral("BR")}, "10.5", "PROMO — 10,5% OFF"},
      {{QStringLiteral("pt"), QStringLiteral("BR")}, "10,5", "PROMO — 10,5% OFF"},
      {{QStringLiteral("en"), QString()}, "10,5", "PROMO — 10.5% OFF"},
      {{QStringLiteral("es"), QString()}, "10.5", "PROMO — 10,5% OFF"},
      {{QStringLiteral("es"), QString()}, "12", "PROMO — 12% OFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Declared before the form and the widget, so it is destroyed after them and the language
    // holds for as long as they live.
    zunaro::LocalizationScope language;
    language.setLocale(c.locale);
    language.setContextProbe([] { return true; });
    // Released because the widget is given a plain pointer. Left in the temporary, the form would
    // be destroyed at the end of this line.
    auto* holder = form().release();
    CouponRegisterWidget widget(holder);
    widget.resize(780, 620);
    widget.show();
    // Real key presses, so the text passes through the field's own filter before it reaches the
    // form and the preview.
    QTest::keyClicks(widget.codeField()->lineEdit(), QStringLiteral("promo"));
    QTest::keyClicks(widget.percentField()->lineEdit(), QString::fromUtf8(c.typed));
    EXPECT_EQ(widget.previewLabel()->text(), QString::fromUtf8(c.shown));
    // Pictures are written only when this variable names a folder, and only for Brazilian
    // Portuguese. The checks above do not depend on it.
    const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
    if (!shots.isEmpty() && c.locale.countryCode == QLatin1String("BR")) {
      for (const int width : {800, 1100, 1366}) {
        widget.resize(width, 620);
        // Lets the pending layout work for the new width finish before the picture is taken.
        QCoreApplication::processEvents();
        widget.grab().save(shots + QStringLiteral("/coupon_form_%1.png").arg(width));
      }
    }
  }
}

// Works through the widget instead of the form, since the filters on typing and the moving of
// fields between sections belong to it.
TEST_F(CouponFormTest, TypingKeepsOnlyCodeCharactersAndOnePercentSeparator) {
  auto* holder = form().release();
  CouponRegisterWidget widget(holder);
  widget.resize(780, 620);
  widget.show();
  QLineEdit* codeEdit = widget.codeField()->lineEdit();
  // The letters become capitals and the space is dropped, which leaves ABC- for the next keys to
  // add to.
  QTest::keyClicks(codeEdit, QStringLiteral("ab c-"));
  // The event has no real key code and carries the letter as text, so the filter has to judge the
  // character itself.
  QTest::sendKeyEvent(QTest::Click, codeEdit, Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
  QTest::keyClicks(codeEdit, QStringLiteral("_1"));
  EXPECT_EQ(holder->codeController().text(), QStringLiteral("ABC-_1"));
  widget.codeField()->lineEdit()->clear();
  // Forty letters go into an emptied field and thirty remain, so the excess is cut off while
  // typing.
  QTest::keyClicks(widget.codeField()->lineEdit(), QString(40, u'x'));
  EXPECT_EQ(holder->codeController().text().size(), 30);
  // A second separator is refused with the message, and so is the digit
  // after it: "1,2,3" never becomes 1,23.
  QTest::keyClicks(widget.percentField()->lineEdit(), QStringLiteral("1,2,3"));
  EXPECT_EQ(holder->percentController().text(), QStringLiteral("1,2"));
  EXPECT_TRUE(widget.percentField()->refusingInput());
  // Asked relative to the form, so the answer is about what the form hides. The preview shows
  // because there is a code, and the banner is hidden because the coupon is new.
  EXPECT_TRUE(widget.previewBox()->isVisibleTo(&widget));
  EXPECT_FALSE(widget.banner()->isVisibleTo(&widget));

  // Money pasted with its separators is read as its digits.
  QTest::mouseClick(widget.tile(1), Qt::LeftButton);
  widget.fixedField()->lineEdit()->setFocus();
  // Goes in as one piece, the way a paste does, so the mask gets the separators together with the
  // digits. The digits 123456 are taken as cents, giving 1234.56.
  widget.fixedField()->lineEdit()->insert(QStringLiteral("1.234,56"));
  EXPECT_EQ(CouponRegisterWidgetProvider::currencyOrNull(holder->fixedController().text()),
            std::optional<double>(1234.56));
  // Back to the first type before the minimum order's place is noted below. Noted while the fixed
  // type was chosen, it would be the wrong place and both later comparisons would turn around.
  QTest::mouseClick(widget.tile(0), Qt::LeftButton);

  // The minimum order stands beside a fixed amount, else in the conditions.
  QWidget* conditionsHost = widget.minOrderField()->parentWidget()->parentWidget();
  QTest::mouseClick(widget.tile(1), Qt::LeftButton);
  EXPECT_EQ(holder->benefitType(), CouponBenefitTypeEnum::fixed);
  EXPECT_TRUE(widget.fixedField()->isVisibleTo(&widget));
  EXPECT_NE(widget.minOrderField()->parentWidget()->parentWidget(), conditionsHost);
  QTest::mouseClick(widget.tile(2), Qt::LeftButton);
  EXPECT_TRUE(widget.freeShippingNote()->isVisibleTo(&widget));
  // The field is back under the very same parent as before, so it moves between the two places as
  // the type changes.
  EXPECT_EQ(widget.minOrderField()->parentWidget()->parentWidget(), conditionsHost);

  // Saved as free shipping. The form still holds a fixed amount with no minimum order, which would
  // be refused under the fixed type, so the checks too must follow the chosen type.
  QTest::mouseClick(widget.saveButton(), Qt::LeftButton);
  // The click merely starts the save and the reply comes later, so the test waits for the callback
  // before it reads the request.
  ASSERT_TRUE(waitUntil([&] { return saves == 1; }));
  EXPECT_EQ(lastBody(QStringLiteral("coupons"))["code"].toString(),
            holder->codeController().text());
  saveShot(widget, QStringLiteral("coupon_form"));
}

}  // namespace
}  // namespace coupons_test
