/*
 * Scores a password by the character classes it contains and its length, then turns the score into
 * a translated label and a colour. onChangeConfirmPassword drives this: it stores the score, has
 * calculateColorsStrength derive key, label and colour from it, and may then replace those three
 * with the mismatch message. The requirement list is worked out separately and does not affect the
 * score.
 */
#include "utils/password_strength_meter.h"

#include <algorithm>

#include "translations/translations.h"

namespace zunaro {
namespace {

bool meterLower(QChar c) {
  return c >= u'a' && c <= u'z';
}
bool meterUpper(QChar c) {
  return c >= u'A' && c <= u'Z';
}
bool meterDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// Word characters as the checklist reads them: ASCII letters, digits and
// the underscore, nothing beyond ASCII.
bool meterWordChar(QChar c) {
  return meterLower(c) || meterUpper(c) || meterDigit(c) || c == u'_';
}

template <typename Test>
bool meterAny(const QString& text, Test test) {
  return std::any_of(text.cbegin(), text.cend(), test);
}

}  // namespace

// Accented letters count here and not as lower or upper case, since those tests cover ASCII only:
// "ç" adds the special weight alone.
bool PasswordStrengthMeter::isSpecial(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) {
    return u == 0x21 || (u >= 0x23 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || u == 0x5B ||
           (u >= 0x5D && u <= 0x60) || (u >= 0x7B && u <= 0x7E);
  }
  switch (u) {
    case 0xB4:  // acute accent
    case 0xC7:
    case 0xD1:
    case 0xD8:  // Ø: the plain capital O is an upper-case letter only
    case 0xD9:
    case 0xDA:
    case 0xDC:
    case 0xE7:
    case 0xF1:
    case 0xF9:
    case 0xFA:
    case 0xFC:
    case 0xFF:
      return true;
    default:
      break;
  }
  // The ranges leave gaps on purpose for the code points listed in the switch; others in the gaps,
  // such as 0xC6 and 0xE6, are not special.
  return (u >= 0xC0 && u <= 0xC5) || (u >= 0xC8 && u <= 0xCF) || (u >= 0xD2 && u <= 0xD6) ||
         (u >= 0xE0 && u <= 0xE5) || (u >= 0xE8 && u <= 0xEF) || (u >= 0xF2 && u <= 0xF6);
}

double PasswordStrengthMeter::calculate(const QString& text) const {
  if (text.isEmpty()) return 0;
  double score = 0;
  const bool lower = meterAny(text, meterLower);
  const bool upper = meterAny(text, meterUpper);
  const bool digit = meterAny(text, meterDigit);
  const bool special = meterAny(text, &PasswordStrengthMeter::isSpecial);
  if (lower) score += lowercaseWeight;
  if (upper) score += uppercaseWeight;
  if (digit) score += digitWeight;
  if (special) score += specialWeight;
  const qsizetype length = text.size();
  // The length term jumps at 6 units: 5 units give 5 / 12 × 0.38, about 0.16, while 6 give the
  // full 0.38.
  score += length >= 6 ? lengthWeight : double(length) / 12.0 * lengthWeight;
  // The weights add up to only 0.98, so the bonus overshoots and the clamp below brings the result
  // to exactly 1. Three classes with 6 units stay at 0.83.
  if (lower && upper && digit && special && length >= 6) score += 6.0;
  return std::clamp(score, 0.0, 1.0);
}

// Each upper bound is exclusive, so 0.4 is already "senha_moderada". bandColor repeats these
// limits, and both must change together or label and colour will disagree.
QString PasswordStrenghtMeterProvider::bandKey(double score) {
  if (score <= 0) return {};
  if (score < 0.25) return QStringLiteral("senha_muito_fraca");
  if (score < 0.4) return QStringLiteral("senha_ainda_fraca");
  if (score < 0.65) return QStringLiteral("senha_moderada");
  if (score < 0.8) return QStringLiteral("senha_quase_boa");
  if (score < 0.9) return QStringLiteral("senha_forte");
  return QStringLiteral("senha_segura");
}

QRgb PasswordStrenghtMeterProvider::bandColor(double score) {
  if (score <= 0) return kGrey;
  if (score < 0.25) return 0xFFC42033;
  if (score < 0.4) return 0xFFBC4C09;
  if (score < 0.65) return 0xFFFF6D04;
  if (score < 0.8) return 0xFF88B10B;
  if (score < 0.9) return 0xFF33AF03;
  return 0xFF408803;
}

void PasswordStrenghtMeterProvider::calculateColorsStrength() {
  labelKey_ = bandKey(score_);
  // An empty key means score 0 and is not sent for translation.
  label_ = labelKey_.isEmpty() ? QString() : Translations::tr(labelKey_);
  color_ = QColor::fromRgba(bandColor(score_));
}

void PasswordStrenghtMeterProvider::onChangeConfirmPassword(const QString& password,
                                                            const QString& confirmation) {
  score_ = PasswordStrengthMeter().calculate(confirmation.isEmpty() ? password : confirmation);
  calculateColorsStrength();
  // The band is set before this point, so equal texts, or a pair with one side empty, keep it. On
  // a mismatch only key, label and colour are overwritten; score_ still holds the confirmation's
  // score.
  if (confirmation == password) return;
  if (!password.isEmpty() && !confirmation.isEmpty()) {
    labelKey_ = QStringLiteral("senhas_devem_ser_iguais");
    label_ = Translations::tr(labelKey_);
    color_ = QColor::fromRgba(kMismatch);
  }
}

// The special-character test is wider than isSpecial: a double quote or "Æ" meets it here, yet
// adds no special weight to the score.
QList<PasswordRequirement> PasswordStrenghtMeterProvider::getPasswordRequirements(
    const QString& password) {
  const auto entry = [](const char* key, bool met) {
    return PasswordRequirement{Translations::tr(QString::fromLatin1(key)), met};
  };
  return {
      entry("requisito_8_caracteres", password.size() >= 8),
      entry("requisito_letra_minuscula", meterAny(password, meterLower)),
      entry("requisito_letra_maiuscula", meterAny(password, meterUpper)),
      entry("requisito_numero", meterAny(password, meterDigit)),
      entry("requisito_caractere_especial",
            meterAny(password, [](QChar c) { return !meterWordChar(c) && !c.isSpace(); })),
  };
}

}  // namespace zunaro
