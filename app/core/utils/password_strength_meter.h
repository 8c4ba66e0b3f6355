#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace zunaro {

// The strength score of a password, advisory only: whether a password is
// accepted is Validations::isValidPassword's to say. Lengths count UTF-16
// code units, as QString::size() does.
class PasswordStrengthMeter {
 public:
  double lowercaseWeight{0.15};
  double uppercaseWeight{0.15};
  double digitWeight{0.15};
  double specialWeight{0.15};
  double lengthWeight{0.38};

  // In [0, 1]: 0.15 for each of the four classes present (a–z, A–Z, 0–9,
  // the special set), the length term (0.38 from 6 units up, else a twelfth
  // of it per unit) and, with all four classes and 6 units, enough to reach 1.
  double calculate(const QString& text) const;

  // Whether a character belongs to the score's special set: ASCII
  // punctuation but the double quote and the backslash, the acute accent and
  // the accented Latin-1 letters of Portuguese, French and Spanish.
  static bool isSpecial(QChar c);
};

// One line of the meter's checklist.
struct PasswordRequirement {
  QString text;  // translated
  bool met{false};
};

// The meter's reading of one password: score, band label and colour. Made
// anew for every drawing; it notifies nobody.
class PasswordStrenghtMeterProvider {
 public:
  static constexpr QRgb kGrey = 0xFFC2C2C2;
  static constexpr QRgb kMismatch = 0xFFC42033;

  double score() const { return score_; }
  // Empty at score 0.
  const QString& label() const { return label_; }
  const QString& labelKey() const { return labelKey_; }
  QColor color() const { return color_; }

  // Scores the confirmation (the password when it is empty) and sets the
  // band; two different non-empty texts say so in place of the band.
  void onChangeConfirmPassword(const QString& password, const QString& confirmation);

  // The five requirements, in their fixed order: 8 units, a–z, A–Z, 0–9 and
  // a character that is neither a word character nor white space.
  static QList<PasswordRequirement> getPasswordRequirements(const QString& password);

  // The band's translation key ("" at score 0) and colour for a score.
  static QString bandKey(double score);
  static QRgb bandColor(double score);

 private:
  void calculateColorsStrength();

  double score_{0};
  QString label_;
  QString labelKey_;
  QColor color_{QColor::fromRgba(kGrey)};
};

}  // namespace zunaro
