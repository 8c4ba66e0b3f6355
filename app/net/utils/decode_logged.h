#pragma once

#include "models/record_problems.h"

#include <QList>

#include <utility>

namespace zunaro {

class ErrorLogger;

// Writes what the readers skipped as ONE warning entry ("Elementos inválidos
// ignorados ao ler <record>", category "Registros", data "Registro" and
// "Ignorados"). Nothing when there are no problems.
void logRecordProblems(ErrorLogger& logger, const QList<RecordProblem>& problems);

// Decodes outside input (a reply, a stored value) inside a problem scope and
// logs what the records skipped as one entry: `decode` is any callable
// answering the decoded value.
//   const Product p = decodeLogged(logger, [&] { return Product::fromMap(data); });
template <class Decode>
auto decodeLogged(ErrorLogger& logger, Decode&& decode) {
  RecordProblemScope scope;
  auto decoded = std::forward<Decode>(decode)();
  logRecordProblems(logger, scope.problems());
  return decoded;
}

}  // namespace zunaro
