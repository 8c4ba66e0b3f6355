#pragma once

#include <QString>

namespace zunaro::picker_texts {

// The translation of `key` with its "#" and "@" placeholders filled in one
// pass, so a name that holds "@" is never taken for a placeholder.
QString fill(const char* key, const QString& hash, const QString& at = {});
// A number as the plain text of a double in the interface language: a whole
// number with one decimal (4,0; 4.0 in English), any other in its shortest
// form (1,5).
QString doubleText(double value);
// A number without decimals when whole, else in its shortest form.
QString shortNumber(double value);

}  // namespace zunaro::picker_texts
