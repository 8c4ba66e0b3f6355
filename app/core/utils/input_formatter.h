#pragma once

#include <QString>

namespace zunaro {

// A field's text with its caret (the selection collapses at the caret).
struct TextEditValue {
  QString text;
  int cursor{0};

  bool operator==(const TextEditValue&) const = default;
};

// Consulted by a text field at every edit with the value before and after
// it; answers the value to keep. Answering oldValue refuses the edit.
class InputFormatter {
 public:
  virtual ~InputFormatter() = default;
  virtual TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                         const TextEditValue& newValue) = 0;
};

}  // namespace zunaro
