#pragma once

#include <QString>

namespace zunaro {

// Brazilian phone numbers for display.
class PhoneMaskBrasil {
 public:
  static inline const QString patternFixo = QStringLiteral("(##) ####-####");
  static inline const QString patternCelular = QStringLiteral("(##) #####-####");

  // Eleven digits in the mobile form, ten in the landline form, any other
  // count as bare digits; no digits give the empty text.
  static QString format(const QString& text);
};

}  // namespace zunaro
