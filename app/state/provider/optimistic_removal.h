#pragma once

#include <QList>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace zunaro {

// A delete that takes its row off the list at once, before the server
// answers, and puts it back when the server refuses or the call throws.
// Rows are found by id when the reply lands, since the list may have
// changed meanwhile (a reload, a live event, another delete):
//
//   auto taken = removal_.take(order.id);       // notify
//   ... await the server ...
//   if (failed) removal_.putBack(std::move(*taken));  // notify
template <typename T, typename Id>
class OptimisticRemoval {
 public:
  using IdOf = std::function<Id(const T&)>;

  struct Taken {
    T row;
    int index{0};              // where it was
    std::optional<Id> before;  // the row just above it, when there was one
  };

  OptimisticRemoval(QList<T>& rows, IdOf idOf) : rows_(rows), idOf_(std::move(idOf)) {}

  // Takes the row with this id off the list; none when it is not listed.
  std::optional<Taken> take(const Id& id) {
    const int index = indexOf(id);
    if (index < 0) return std::nullopt;
    Taken taken{rows_.takeAt(index), index, std::nullopt};
    if (index > 0) taken.before = idOf_(rows_[index - 1]);
    return taken;
  }

  // Puts the row back below the row that was above it, or at its old index
  // (clamped to the list) when that one is gone. Never twice: a row listed
  // again meanwhile (a reload brought it back) stays as it is. Answers
  // whether the row was put back.
  bool putBack(Taken taken) {
    if (indexOf(idOf_(taken.row)) >= 0) return false;
    int at = taken.before ? indexOf(*taken.before) + 1 : 0;
    if (at <= 0) at = std::clamp(taken.index, 0, int(rows_.size()));
    rows_.insert(at, std::move(taken.row));
    return true;
  }

  int indexOf(const Id& id) const {
    for (qsizetype i = 0; i < rows_.size(); ++i)
      if (idOf_(rows_[i]) == id) return int(i);
    return -1;
  }

 private:
  QList<T>& rows_;
  IdOf idOf_;
};

}  // namespace zunaro
