/*
 * Runs the input checks against tables of labelled texts. The yes/no checks go through expectAll,
 * which takes a pointer to the check and carries on after a wrong answer, so one run shows all
 * failing cases of a table. The value check takes bounds and answers with a code, so it has its
 * own case type and loop. Many rows sit just inside or just outside a limit, which makes a small
 * change to a rule show up here.
 */
#include <gtest/gtest.h>

#include "utils/validations.h"

#include <optional>

using zunaro::Validations;

namespace {

// The name is only printed in the failure message, so unlike a gtest parameter name it may hold
// spaces and signs.
struct TextCase {
  const char* name;
  const char* text;
  bool valid;
};

// The plain function pointer accepts static functions with exactly this signature, so a check that
// needs further arguments cannot be run through here. The text is printed in quotes so that an
// empty one or a trailing space can be seen.
void expectAll(bool (*check)(const QString&), std::initializer_list<TextCase> cases) {
  for (const TextCase& c : cases) {
    EXPECT_EQ(check(QString::fromUtf8(c.text)), c.valid) << c.name << ": \"" << c.text << "\"";
  }
}

// Six characters is the least: "Abcde1" passes, while "Abcd1" fails although it has all three
// kinds. Spaces and punctuation are allowed next to them, as the long example shows.
TEST(Validations, Password) {
  expectAll(&Validations::isValidPassword,
            {
                {"six characters of all three kinds", "Abcde1", true},
                {"long mixed text", "minha Senha 2024!", true},
                {"no upper-case letter", "abcde1", false},
                {"no lower-case letter", "ABCDE1", false},
                {"no digit", "Abcdef", false},
                {"three characters of all kinds", "Ab1", false},
                {"five characters", "Abcd1", false},
                {"empty", "", false},
                {"trailing line break is not the end", "Ab1\n", false},
            });
}

TEST(Validations, Mail) {
  expectAll(&Validations::isValidMail,
            {
                {"plain address", "joao123@mail.com", true},
                {"further text behind the letters", "joao@mail.com.br extra", true},
                {"hyphen inside the domain", "joao@meu-restaurante.com.br", true},
                {"hyphen before the point", "joao@mail-.com", false},
                {"hyphen at the domain start", "joao@-mail.com", false},
                {"comma lies in the + to / range", ",joao@mail.com", true},
                {"no at sign", "joao.mail.com", false},
                {"no point in the domain", "joao@mail", false},
                {"digits after the point", "joao@mail.123", false},
                {"empty local part", "@mail.com", false},
                {"space in the local part", "jo ao@mail.com", false},
            });
}

// Two conditions have to hold: at least ten characters, and a space between other characters. "Ana
// Soares" has 3 + 1 + 6 = 10 and passes; "Ana Souza" has nine. "Annabella " also reaches ten, but
// its one space is at the end and does not count.
TEST(Validations, Name) {
  expectAll(&Validations::isValidName,
            {
                {"ten characters with an inner space", "Ana Soares", true},
                {"nine characters with a space", "Ana Souza", false},
                {"only space at the end", "Annabella ", false},
                {"no space at all", "Annabellaxyz", false},
                {"leading spaces are counted, then trimmed", "   Ana Bo", false},
            });
}

// Eight digits are needed and a hyphen may stand in another place than the usual one. A point is
// not skipped, so "12.345-678" fails although it holds eight digits.
TEST(Validations, Cep) {
  expectAll(&Validations::isValidCEP, {
                                          {"masked", "12345-678", true},
                                          {"bare", "12345678", true},
                                          {"hyphen elsewhere", "1234-5678", true},
                                          {"seven digits", "1234567", false},
                                          {"points and hyphen", "12.345-678", false},
                                          {"letters", "1234567a", false},
                                          {"empty", "", false},
                                      });
}

// The last two digits are derived from the others modulo 11. For 529982247 the weights 10 down to
// 2 give 295, remainder 9, and 11 - 9 = 2; with that digit added, the weights 11 down to 2 give
// 347, remainder 6, and 11 - 6 = 5, hence 25. Eleven equal digits satisfy this arithmetic too, so
// they need a rule of their own.
TEST(Validations, Cpf) {
  expectAll(&Validations::isValidCPF, {
                                          {"masked correct CPF", "529.982.247-25", true},
                                          {"bare correct CPF", "52998224725", true},
                                          {"another correct CPF", "123.456.789-09", true},
                                          {"check digit changed", "529.982.247-26", false},
                                          {"inner digit changed", "529.982.347-25", false},
                                          {"eleven equal digits", "111.111.111-11", false},
                                          {"eleven zeros", "00000000000", false},
                                          {"ten characters bare", "5299822472", false},
                                          {"masked but twelve characters", "529.982.2472", false},
                                          {"twelve digits are no CPF", "529982247251", false},
                                          {"letter among the digits", "52998224a25", false},
                                          {"empty", "", false},
                                      });
}

// The first twelve digits of 11222333000181, weighted 5 to 2 and then 9 to 2, give 102, remainder
// 3, so the first check digit is 11 - 3 = 8; the second works out to 1. Fourteen zeros add up to
// zero and would pass the sums, so they have to be refused separately.
TEST(Validations, Cnpj) {
  expectAll(&Validations::isValidCNPJ, {
                                           {"masked correct CNPJ", "11.222.333/0001-81", true},
                                           {"bare correct CNPJ", "11222333000181", true},
                                           {"another correct CNPJ", "12.345.678/0001-95", true},
                                           {"check digit changed", "11.222.333/0001-80", false},
                                           {"fourteen zeros", "00000000000000", false},
                                           {"fourteen equal digits", "22222222222222", false},
                                           {"thirteen digits", "1122233300018", false},
                                           {"fifteen digits", "112223330001811", false},
                                           {"empty", "", false},
                                       });
}

// The date is checked against the calendar and the time only for its shape of three digit pairs.
// 1900 is divisible by 100 but not by 400 and has no 29 February, while 2000 has one.
TEST(Validations, DateTime) {
  expectAll(&Validations::isValidDateTime,
            {
                {"leap day of a leap year", "29/02/2024 10:00:00", true},
                {"leap day of a common year", "29/02/2023 10:00:00", false},
                {"leap day of 1900", "29/02/1900 10:00:00", false},
                {"leap day of 2000", "29/02/2000 10:00:00", true},
                {"31st of April", "31/04/2024 10:00:00", false},
                {"month 13", "15/13/2024 10:00:00", false},
                {"day 0", "00/01/2024 10:00:00", false},
                {"year before 1000", "01/01/0999 10:00:00", false},
                {"time needs only its shape", "10/10/2024 99:99:99", true},
                {"no seconds", "10/10/2024 10:00", false},
                {"one-digit day", "1/10/2024 10:00:00", false},
                {"empty", "", false},
                {"trailing line break", "10/10/2024 10:00:00\n", false},
            });
}

TEST(Validations, ValueCodes) {
  // The maximum comes before the minimum, here as in the call, so swapped bounds are easy to write
  // and would still compile. An empty bound means no limit on that side.
  struct Case {
    const char* name;
    const char* text;
    std::optional<double> max;
    std::optional<double> min;
    int code;
  };
  // Both bounds belong to the allowed range. With maximum -10 and minimum 0, -5 breaks both, and
  // the code for the minimum is the one reported. "1e3" is read as 1000 and so exceeds 999, while
  // a decimal comma makes the text no number at all.
  const Case cases[] = {
      {"money above the minimum", "5", std::nullopt, 0.01, Validations::valueOk},
      {"zero below the money minimum", "0", std::nullopt, 0.01, Validations::valueBelowMin},
      {"above the maximum", "1000", 999, 1, Validations::valueAboveMax},
      {"both bounds broken: minimum wins", "-5", -10, 0, Validations::valueBelowMin},
      {"letters", "abc", std::nullopt, std::nullopt, Validations::valueNotANumber},
      {"decimal comma", "0,5", std::nullopt, std::nullopt, Validations::valueNotANumber},
      {"empty", "", std::nullopt, std::nullopt, Validations::valueNotANumber},
      {"minimum itself", "0", std::nullopt, 0, Validations::valueOk},
      {"maximum itself", "20", 20, 0, Validations::valueOk},
      {"spaces around", " 12.5 ", std::nullopt, std::nullopt, Validations::valueOk},
      {"exponent", "1e3", 999, std::nullopt, Validations::valueAboveMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Validations::isValidValue(QString::fromUtf8(c.text), c.max, c.min), c.code) << c.name;
  }
}

}  // namespace
