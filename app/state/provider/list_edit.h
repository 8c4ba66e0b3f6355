#pragma once

#include <QMetaType>

namespace zunaro {

// One change a holder made to its list, told to its view right after it was
// made, so the view copies and repaints only the rows concerned instead of
// the whole list. Rows are positions in the list after the change
// (`removed`: before it).
struct ListEdit {
  enum class Kind { reset, inserted, removed, changed };

  Kind kind{Kind::reset};
  int first{0};
  int count{0};

  static ListEdit reset() { return {}; }
  static ListEdit inserted(int first, int count) { return {Kind::inserted, first, count}; }
  static ListEdit removed(int first, int count) { return {Kind::removed, first, count}; }
  static ListEdit changed(int first, int count) { return {Kind::changed, first, count}; }

  friend bool operator==(const ListEdit&, const ListEdit&) = default;
};

}  // namespace zunaro

Q_DECLARE_METATYPE(zunaro::ListEdit)
