/*
 * Turns a coupon form into a request to create or replace a coupon, and gives a live one-line
 * preview of it. The constructor wires the text fields to the listeners and, for an edit, loads
 * the stored coupon into them. The preview and save() read the fields through the same two
 * parsers, currencyOrNull() and percentOrNull(), but only save() enforces the ranges. save()
 * checks the fields in order, stops at the first error, builds the JSON body, sends it and finally
 * hands the result to onSave_.
 */
#include "provider/coupon_register_widget_provider.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
#include "service/api/api.h"
#include "service/api/coupon_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/number_text.h"

namespace zunaro {

// The base class takes deps.feedback before deps is moved into deps_, because bases are
// initialised ahead of members. initFields() must stay in the body, as it writes to fields that
// have to exist by then.
CouponRegisterWidgetProvider::CouponRegisterWidgetProvider(CouponFormDeps deps,
                                                           std::optional<Coupon> coupon,
                                                           CouponOnSave onSave, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      coupon_(std::move(coupon)),
      onSave_(std::move(onSave)) {
  // The preview follows these as the user types; the limits do not.
  for (TextEditingController* field : {&code_, &percent_, &fixed_, &cap_, &minOrder_}) {
    connect(field, &TextEditingController::textChanged, this, [this] { notifyListeners(); });
  }
  if (coupon_) initFields();
}

QString CouponRegisterWidgetProvider::percentText(double value) {
  return NumberText::decimal(value, 6);
}

// Produces text that percentOrNull() can read again, so opening and saving an unchanged coupon
// keeps its percentage. NaN and infinity fail the first test and take the general path.
QString CouponRegisterWidgetProvider::percentFieldText(double value) {
  // The field is read back with a point: 15 opens "15" and 12.5 "12.5".
  if (std::isfinite(value) && value == std::trunc(value)) {
    return NumberText::fixed(value, 0, NumberText::Separator::point);
  }
  return NumberText::plain(value, NumberText::Separator::point);
}

void CouponRegisterWidgetProvider::errorToast(const QString& text) {
  if (Feedback* out = feedback(); out != nullptr && !isDisposed()) {
    out->toast(text, ToastOverlayTypeEnum::error);
  }
}

// Stored times are converted to local time, so the pickers and the date texts show the user's own
// calendar day. A missing benefit value opens as 0, which save() rejects until the user types one.
void CouponRegisterWidgetProvider::initFields() {
  try {
    const Coupon& c = *coupon_;
    code_.setText(c.code);
    benefitType_ = c.benefitType;
    firstPurchaseOnly_ = c.firstPurchaseOnly;
    isActive_ = c.isActive;
    if (c.startsAt) startsAt_ = c.startsAt->toLocalTime();
    if (c.endsAt) endsAt_ = c.endsAt->toLocalTime();
    const double value = c.benefitValue.value_or(0);
    if (benefitType_ == CouponBenefitTypeEnum::percent) percent_.setText(percentFieldText(value));
    if (benefitType_ == CouponBenefitTypeEnum::fixed) {
      // The mask is given a text with a point and exactly two decimals, whatever the system's
      // language: 7.5 goes in as "7.50".
      fixed_.setText(CurrencyInputMask::format(QString::number(value, 'f', 2)));
    }
    if (c.maxDiscountValue) {
      cap_.setText(CurrencyInputMask::format(QString::number(*c.maxDiscountValue, 'f', 2)));
    }
    if (c.minOrderValue) {
      minOrder_.setText(CurrencyInputMask::format(QString::number(*c.minOrderValue, 'f', 2)));
    }
    if (c.usageLimit) usageLimit_.setText(QString::number(*c.usageLimit));
    if (c.usageLimitPerClient)
      usageLimitPerClient_.setText(QString::number(*c.usageLimitPerClient));
  } catch (const std::exception& error) {
    errorToast(QString::fromUtf8(error.what()));
  }
}

// Offers from 1 January of last year to 1 January five years ahead; in 2025 that is 1 January 2024
// to 1 January 2030. An older stored date is clamped to the first day, so the picker never opens
// outside its own range.
void CouponRegisterWidgetProvider::pickStartDate() {
  if (!deps_.pickDate) return;
  try {
    const QDate today = nowFrom(deps_.clock).date();
    const QDate first(today.year() - 1, 1, 1);
    const QDate last(today.year() + 5, 1, 1);
    const QDate initial = startsAt_ ? startsAt_->date() : today;
    QPointer<CouponRegisterWidgetProvider> self(this);
    // The picker may answer after the form has gone, hence the guarded pointer instead of a plain
    // this.
    deps_.pickDate(std::clamp(initial, first, last), first, last, [self](QDate day) {
      if (self && !self->isDisposed()) self->setStartsAt(QDateTime(day, QTime(0, 0, 0)));
    });
  } catch (const std::exception& error) {
    errorToast(QString::fromUtf8(error.what()));
  }
}

void CouponRegisterWidgetProvider::pickEndDate() {
  if (!deps_.pickDate) return;
  try {
    const QDate today = nowFrom(deps_.clock).date();
    const QDate first(today.year() - 1, 1, 1);
    const QDate last(today.year() + 5, 1, 1);
    // With no end date yet, the picker opens on the start date, or on today when that is missing
    // too.
    const QDate initial = endsAt_ ? endsAt_->date() : startsAt_ ? startsAt_->date() : today;
    QPointer<CouponRegisterWidgetProvider> self(this);
    deps_.pickDate(std::clamp(initial, first, last), first, last, [self](QDate day) {
      // The end is the last second of the chosen day and the start is midnight, so a coupon that
      // starts and ends on the same day passes the date check in save().
      if (self && !self->isDisposed()) self->setEndsAt(QDateTime(day, QTime(23, 59, 59)));
    });
  } catch (const std::exception& error) {
    errorToast(QString::fromUtf8(error.what()));
  }
}

QString CouponRegisterWidgetProvider::dateText(const std::optional<QDateTime>& value) {
  if (!value || !value->isValid()) return {};
  return value->toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

// Empty or unreadable text gives no value, which callers can tell apart from a typed zero.
std::optional<double> CouponRegisterWidgetProvider::currencyOrNull(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = CurrencyInputMask::unformat(trimmed).toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> CouponRegisterWidgetProvider::percentOrNull(const QString& text) {
  static const QRegularExpression shape(QStringLiteral("^\\d+(\\.\\d+)?$"));
  const QString plain = text.trimmed().replace(u',', u'.');
  if (!shape.match(plain).hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = plain.toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

// Joins the code and the parts that have a value, and is empty until a code is typed. It is looser
// than save(): a percentage that cannot be read is shown as typed, so code "vip" with "abc" gives
// "VIP — abc% OFF" when nothing else is set.
QString CouponRegisterWidgetProvider::previewText() const {
  const QString code = code_.text().trimmed().toUpper();
  if (code.isEmpty()) return {};
  QStringList parts;
  switch (benefitType_) {
    case CouponBenefitTypeEnum::freeShipping:
      parts << Translations::tr("cupom_frete_gratis");
      break;
    case CouponBenefitTypeEnum::fixed:
      if (const auto amount = currencyOrNull(fixed_.text()); amount && *amount > 0) {
        parts << CurrencyInputMask::formatDouble(*amount) + QStringLiteral(" OFF");
      }
      break;
    case CouponBenefitTypeEnum::percent: {
      const QString percent = percent_.text().trimmed();
      // Typed with either separator, shown with the language's.
      const std::optional<double> read = percentOrNull(percent);
      if (!percent.isEmpty())
        parts << (read ? percentText(*read) : percent) + QStringLiteral("% OFF");
      if (const auto cap = currencyOrNull(cap_.text()); cap && *cap > 0) {
        parts << Translations::tr("cupom_limitar_desconto_a") + u' ' +
                     CurrencyInputMask::formatDouble(*cap);
      }
      break;
    }
  }
  if (const auto minimum = currencyOrNull(minOrder_.text()); minimum && *minimum > 0) {
    parts << Translations::tr("pedido_minimo") + u' ' + CurrencyInputMask::formatDouble(*minimum);
  }
  if (firstPurchaseOnly_) parts << Translations::tr("somente_primeira_compra");
  if (parts.isEmpty()) return code;
  return code + QStringLiteral(" — ") + parts.join(QStringLiteral(" · "));
}

// Warns only when an existing coupon has already been used; the count takes the place of # in the
// translated text. isEditing() is tested first because coupon_ may be empty.
QString CouponRegisterWidgetProvider::bannerText() const {
  if (!isEditing() || coupon_->usagesCount <= 0) return {};
  return Translations::tr("cupom_ja_foi_usado_aviso")
      .replace(u'#', QString::number(coupon_->usagesCount));
}

// Ends a save that failed its checks. It must clear the loading flag, or the guard at the top of
// save() would ignore each later press. Pass null when the error belongs to no text field.
void CouponRegisterWidgetProvider::stopSave(FocusNode* focus) {
  if (focus) focus->requestFocus();
  setIsLoading(false);
  notifyListeners();
}

QCoro::Task<void> CouponRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  static const QRegularExpression codeShape(QStringLiteral("^[A-Z0-9_-]+$"));
  const QString code = code_.text().trimmed().toUpper();
  // The code is put in capitals before the test, so "vip-10" is accepted as "VIP-10"; "a" is too
  // short and "VIP 10" fails on its space.
  if (code.size() < 2 || !codeShape.match(code).hasMatch()) {
    codeError_ = Translations::tr("informe_codigo_do_cupom");
    stopSave(&codeFocus_);
    co_return;
  }
  codeError_.reset();
  const bool editing = isEditing();
  // A new coupon leaves an absent key out; an edit replaces the coupon, so
  // a cleared field goes as null.
  JsonObject body;
  const auto put = [&body, editing](const char* key, std::optional<Json> value) {
    if (value) {
      body[key] = std::move(*value);
    } else if (editing) {
      body[key] = nullptr;
    }
  };
  body["code"] = jsonString(code);
  body["benefit_type"] = jsonString(toWire(benefitType_));
  body["first_purchase_only"] = firstPurchaseOnly_;
  body["is_active"] = isActive_;
  const std::optional<double> minimum = currencyOrNull(minOrder_.text());
  std::optional<Json> benefitValue;
  std::optional<Json> cap;
  switch (benefitType_) {
    case CouponBenefitTypeEnum::freeShipping:
      valueError_.reset();
      break;
    case CouponBenefitTypeEnum::fixed: {
      const std::optional<double> amount = currencyOrNull(fixed_.text());
      if (!amount || *amount <= 0) {
        valueError_ = Translations::tr("informe_valor_do_beneficio");
        stopSave(&valueFocus_);
        co_return;
      }
      valueError_.reset();
      // A fixed discount needs a minimum order at least as large: 20 off with a minimum of 20
      // passes, while a minimum of 15 or a blank one stops here.
      if (!minimum || *minimum < *amount) {
        minOrderError_ = Translations::tr("pedido_minimo_maior_igual_desconto");
        stopSave(&minOrderFocus_);
        co_return;
      }
      minOrderError_.reset();
      benefitValue = Json(*amount);
      break;
    }
    case CouponBenefitTypeEnum::percent: {
      const std::optional<double> percent = percentOrNull(percent_.text());
      if (!percent || *percent < 1 || *percent > 100) {
        valueError_ = Translations::tr("percentual_entre_1_e_100");
        stopSave(&valueFocus_);
        co_return;
      }
      valueError_.reset();
      benefitValue = Json(*percent);
      // A blank or zero cap means no cap. For the other benefit types cap stays empty, so an edit
      // that changes the type also clears the stored one.
      if (const auto limit = currencyOrNull(cap_.text()); limit && *limit > 0) cap = Json(*limit);
      break;
    }
  }
  // Reached by free shipping and percentage too, which do not compare the minimum with the
  // benefit; this removes an error left from an earlier attempt with a fixed amount.
  minOrderError_.reset();
  if (startsAt_ && endsAt_ && *endsAt_ < *startsAt_) {
    dateError_ = Translations::tr("informe_uma_data_valida");
    stopSave(nullptr);
    co_return;
  }
  dateError_.reset();
  // Takes the old error messages off the screen before the request starts.
  notifyListeners();
  put("benefit_value", benefitValue);
  put("max_discount_value", cap);
  put("min_order_value",
      minimum && *minimum > 0 ? std::optional<Json>(Json(*minimum)) : std::nullopt);
  put("starts_at", startsAt_ ? std::optional<Json>(jsonString(Coupon::formatDateForApi(*startsAt_)))
                             : std::nullopt);
  put("ends_at",
      endsAt_ ? std::optional<Json>(jsonString(Coupon::formatDateForApi(*endsAt_))) : std::nullopt);
  // Zero, negative, blank or non-numeric text means no limit, so "0" is sent as null on an edit
  // and left out of a new coupon.
  const auto limitOf = [](const QString& text) -> std::optional<Json> {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value > 0 ? std::optional<Json>(Json(value)) : std::nullopt;
  };
  put("usage_limit", limitOf(usageLimit_.text()));
  put("usage_limit_per_client", limitOf(usageLimitPerClient_.text()));

  std::optional<Coupon> stored;
  const std::optional<qint64> id = editing ? std::optional<qint64>(coupon_->id) : std::nullopt;
  QCoro::Task<RegisterFormReply> sending = sendRegisterForm(
      this, feedback(), deps_.api, id ? RegisterFormRequest::change : RegisterFormRequest::create,
      [request = Json(std::move(body)), id](Api& api) {
        return id ? CouponService::update(api, request, *id) : CouponService::save(api, request);
      },
      [&stored](const Json& record) {
        Coupon answered = Coupon::fromMap(record);
        // A map without an id is no coupon to list.
        if (answered.id >= 1) stored = std::move(answered);
      });
  const RegisterFormReply reply = co_await std::move(sending);
  // The form no longer exists, so nothing below may touch its members.
  if (reply.gone) co_return;
  const bool saved = reply.saved;
  if (saved) {
    if (Feedback* out = feedback()) {
      ToastOptions options;
      options.type = ToastOverlayTypeEnum::ok;
      options.duration = std::chrono::seconds(2);
      out->toast(Translations::tr("cupom_salvo_com_sucesso"), std::move(options));
    }
  }
  setIsLoading(false);
  notifyListeners();
  // Also runs when the outcome is uncertain, so stored can be empty and the callback must cope
  // with that. It comes last because the callback may close the form, and no member is used after
  // it.
  if ((saved || reply.mayBeSaved) && onSave_) onSave_(stored);
}

}  // namespace zunaro
