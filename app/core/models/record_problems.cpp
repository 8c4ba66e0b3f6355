#include "models/record_problems.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zunaro {
namespace {

// Per thread, so that a reader on another thread never reports into a scope
// it does not belong to.
thread_local std::vector<RecordProblemScope*> t_scopes;

}  // namespace

RecordProblemScope::RecordProblemScope() {
  t_scopes.push_back(this);
}

RecordProblemScope::~RecordProblemScope() {
  // Normally the innermost; erased wherever it is, so an out-of-order end
  // never leaves a dangling entry.
  t_scopes.erase(std::remove(t_scopes.begin(), t_scopes.end(), this), t_scopes.end());
}

QList<RecordProblem> RecordProblemScope::take() {
  return std::exchange(problems_, {});
}

void reportSkippedElements(const QString& record, const QStringList& skipped) {
  if (skipped.isEmpty() || t_scopes.empty()) return;
  t_scopes.back()->problems_.append(RecordProblem{record, skipped});
}

}  // namespace zunaro
