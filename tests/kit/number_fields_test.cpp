// Every kind of number field of the app, typed key by key in the three
// languages: what the holder receives, and the refusal shown when the field
// or its holder cannot take what was typed. A field never drops or adds a
// character so that the holder gets another number than the one typed; only
// the money fields read their digits as cents, as they are meant to.
#include "kit_test_helpers_1.h"

#include <QHash>
#include <QLineEdit>

#include <functional>
#include <ostream>
#include <memory>

#include <gtest/gtest.h>

#include "provider/change_order_item_amount_widget_provider.h"
#include "provider/order_discount_apply_widget_provider.h"
#include "provider/stock_movimentation_register_widget_provider.h"
#include "translations/localization_scope.h"
#include "utils/currency_input_mask.h"
#include "utils/decimal_text_input_formatter.h"
#include "utils/text_editing_controller.h"
#include "widgets/catalog/stock_movimentation_widgets.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/phone_number_field.h"
#include "widgets/products/product_form_parts.h"

using namespace zunaro;

namespace {

// The kinds of number field, each configured as the screens configure it.
enum class Kind {
  money,            // digits read as cents (prices, costs, fund, payments, limits)
  stockQuantity,    // free text, the movement form's check decides
  wholeNumber,      // digits only (option group limits, coupon limits, variations)
  itemQuantity,     // up to three decimals, either separator (order line edit)
  discountPercent,  // digits and separators (order discount)
  servicePercent,   // two decimals, the comma read as a point (service fee setting)
  clientPhone,      // digits only, at most fifteen (client form)
  brazilianPhone,   // laid out as the country writes it (company forms)
};

// A field on screen, what its holder holds and the refusal it shows.
struct Probe {
  std::unique_ptr<QWidget> window;
  QLineEdit* edit{};
  std::function<QString()> held;
  std::function<QString()> refusal;
};

InputApp* numberField(QWidget* parent, TextEditingController* controller,
                      QList<TextInputFormatter> formatters, bool refuses,
                      std::optional<int> maxLength = std::nullopt) {
  InputApp::Options options;
  options.controller = controller;
  options.keyboardType = InputApp::KeyboardType::number;
  options.inputFormatters = std::move(formatters);
  options.maxLength = maxLength;
  if (refuses) options.refusedInputError = InputApp::numberRefusal();
  return new InputApp(options, parent);
}

QString errorOf(const InputApp* field) {
  return field->errorText() != nullptr ? field->errorText()->fullText() : QString();
}

Probe make(Kind kind) {
  Probe probe;
  probe.window = std::make_unique<QWidget>();
  QWidget* window = probe.window.get();
  auto* controller = new TextEditingController(QString(), window);
  const auto inputProbe = [&](InputApp* field) {
    probe.edit = field->lineEdit();
    probe.held = [controller] { return controller->text(); };
    probe.refusal = [field] { return errorOf(field); };
  };
  switch (kind) {
    case Kind::money:
      // The money field shows money; the holder reads its plain number.
      inputProbe(numberField(window, controller, {product_form::moneyFormatter()}, false));
      probe.held = [controller] { return CurrencyInputMask::unformat(controller->text()); };
      break;
    case Kind::stockQuantity: {
      StockMovimentationRegisterWidgetProvider::Deps deps;
      auto* form = new StockMovimentationRegisterWidget(
          new StockMovimentationRegisterWidgetProvider(deps, {}, std::nullopt), window);
      probe.edit = form->quantityField()->lineEdit();
      probe.held = [form] { return form->provider().quantity().controller.text(); };
      // The form's check runs at "salvar"; with no product it sends nothing.
      probe.refusal = [form] {
        form->provider().validate();
        form->provider().notifyListeners();
        return errorOf(form->quantityField());
      };
      break;
    }
    case Kind::wholeNumber:
      inputProbe(numberField(window, controller, {product_form::digitsOnly()}, true));
      break;
    case Kind::itemQuantity:
      inputProbe(numberField(window, controller, {[](const QString&, const QString& after) {
                               return ChangeOrderItemAmountWidgetProvider::quantityAccepted(after);
                             }},
                             true));
      break;
    case Kind::discountPercent:
      inputProbe(numberField(window, controller,
                             {&OrderDiscountApplyWidgetProvider::percentAccepted}, true,
                             OrderDiscountApplyWidgetProvider::kPercentMaxLength));
      break;
    case Kind::servicePercent: {
      auto decimal = std::make_shared<DecimalTextInputFormatter>();
      inputProbe(numberField(
          window, controller, {[decimal](const QString& before, const QString& after) {
            return decimal
                ->formatEditUpdate({before, int(before.size())}, {after, int(after.size())})
                .text;
          }},
          true));
      break;
    }
    case Kind::clientPhone:
      inputProbe(numberField(window, controller, {product_form::digitsOnly()}, true, 15));
      break;
    case Kind::brazilianPhone: {
      auto* phone = new PhoneNumberField(QStringLiteral("BR"), QString(), window);
      probe.edit = phone->lineEdit();
      probe.held = [phone] { return phone->digits(); };
      probe.refusal = [] { return QString(); };
      break;
    }
  }
  return probe;
}

// A row: keys typed one by one ("\b" is Backspace), in a language.
struct Row {
  const char* name;
  const char* language;  // "pt_BR", "en", "es"
  Kind kind;
  const char* keys;
  const char* held;  // what the holder receives
  bool refused;      // whether "informe_um_numero_valido" is shown
};

const Row kRows[] = {
    // Money: the digits are cents; separators are not digits, so "12,5" is
    // 1.25 and a Backspace takes the last cent digit away.
    {"money_cents", "pt_BR", Kind::money, "1250", "12.50", false},
    {"money_cents_en", "en", Kind::money, "1250", "12.50", false},
    {"money_comma_is_not_a_digit", "es", Kind::money, "12,5", "1.25", false},
    {"money_backspace", "pt_BR", Kind::money, "1250\b", "1.25", false},
    // Stock quantity: the field keeps what was typed, the form decides.
    {"stock_comma_kept_and_refused", "pt_BR", Kind::stockQuantity, "12,5", "12,5", true},
    {"stock_comma_kept_and_refused_es", "es", Kind::stockQuantity, "12,5", "12,5", true},
    {"stock_point", "en", Kind::stockQuantity, "12.5", "12.5", false},
    {"stock_whole", "es", Kind::stockQuantity, "12", "12", false},
    {"stock_letter_kept_and_refused", "en", Kind::stockQuantity, "1a5", "1a5", true},
    {"stock_pt_point", "pt_BR", Kind::stockQuantity, "12.5", "12.5", false},
    // Whole numbers: a key the field cannot hold is refused with the
    // message, and so is the typing after it, so "1,5" never becomes 15.
    {"whole_digits", "pt_BR", Kind::wholeNumber, "15", "15", false},
    {"whole_comma_refused", "pt_BR", Kind::wholeNumber, "1,5", "1", true},
    {"whole_point_refused", "en", Kind::wholeNumber, "1.5", "1", true},
    {"whole_letter_refused", "es", Kind::wholeNumber, "2x3", "2", true},
    {"whole_backspace_ends_the_refusal", "en", Kind::wholeNumber, "1,\b7", "7", false},
    {"whole_backspace_in_an_empty_field_ends_the_refusal", "pt_BR", Kind::wholeNumber, "-\b5", "5",
     false},
    {"whole_minus_refused", "es", Kind::wholeNumber, "-5", "", true},
    // Order line quantity: either separator, up to three decimals.
    {"item_comma", "pt_BR", Kind::itemQuantity, "1,5", "1,5", false},
    {"item_point", "en", Kind::itemQuantity, "1.25", "1.25", false},
    {"item_fourth_decimal_refused", "es", Kind::itemQuantity, "1,2345", "1,234", true},
    {"item_second_separator_refused", "pt_BR", Kind::itemQuantity, "1,5,3", "1,5", true},
    {"item_letter_refused", "en", Kind::itemQuantity, "1a5", "1", true},
    // Discount percentage.
    {"discount_comma", "pt_BR", Kind::discountPercent, "10,5", "10,5", false},
    {"discount_letter_refused", "es", Kind::discountPercent, "1O", "1", true},
    {"discount_point", "en", Kind::discountPercent, "7.5", "7.5", false},
    // Service percentage: the comma is read as the point, the number stays.
    {"service_comma_as_point", "pt_BR", Kind::servicePercent, "12,5", "12.5", false},
    {"service_third_decimal_refused", "en", Kind::servicePercent, "12.345", "12.34", true},
    {"service_point", "es", Kind::servicePercent, "9.75", "9.75", false},
    // Client phone: digits, at most fifteen.
    {"client_phone", "pt_BR", Kind::clientPhone, "41999998888", "41999998888", false},
    {"client_phone_sixteenth_refused", "en", Kind::clientPhone, "1234567890123456",
     "123456789012345", true},
    {"client_phone_dash_refused", "es", Kind::clientPhone, "9999-8", "9999", true},
    // Brazilian phone: the layout never adds a digit, Backspace takes the
    // last typed one.
    {"br_phone_mobile", "pt_BR", Kind::brazilianPhone, "41999998888", "41999998888", false},
    {"br_phone_over_long_starting_90", "pt_BR", Kind::brazilianPhone, "902590999999999",
     "902590999999999", false},
    {"br_phone_over_long_backspace", "en", Kind::brazilianPhone, "902590999999999\b",
     "90259099999999", false},
    {"br_phone_backspace", "es", Kind::brazilianPhone, "41999998888\b\b", "419999988", false},
};

// Failures name the row, not its bytes.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

class NumberFieldsTest : public ::testing::TestWithParam<Row> {};

TEST_P(NumberFieldsTest, KeepsTheNumberTyped) {
  const Row& row = GetParam();
  AppScope scope;
  auto& localization = scope.get<LocalizationScope>();
  localization.setContextProbe([] { return true; });
  const QStringList language = QString::fromLatin1(row.language).split(u'_');
  localization.setLocale({language.value(0), language.value(1)});

  Probe probe = make(row.kind);
  kit_test::show(probe.window.get(), {500, 400});
  probe.edit->setFocus();
  for (const QChar key : QString::fromLatin1(row.keys)) {
    if (key == u'\b') {
      QTest::keyClick(probe.edit, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(probe.edit, QString(key));
    }
  }
  EXPECT_EQ(probe.held(), QString::fromLatin1(row.held));
  if (row.kind == Kind::brazilianPhone) {
    // What the field shows holds exactly the digits the holder has.
    QString shownDigits;
    for (const QChar c : probe.edit->text()) {
      if (c.isDigit()) shownDigits.append(c);
    }
    EXPECT_EQ(shownDigits, QString::fromLatin1(row.held));
  }
  // The refusal in the language's own words.
  const QHash<QString, QString> refusals{{"pt_BR", "Informe um número válido"},
                                         {"en", "Enter a valid number"},
                                         {"es", "Informe un número válido"}};
  EXPECT_EQ(probe.refusal(),
            row.refused ? refusals.value(QString::fromLatin1(row.language)) : QString());
}

INSTANTIATE_TEST_SUITE_P(AllNumberFields, NumberFieldsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
