#pragma once

#include <QWidget>

namespace zunaro::field_error {

// The kit's fields mark the line that shows their error, so a form can find
// the first field the user has to correct (FormFrame::revealFirstError).
inline constexpr char kProperty[] = "kitFieldError";

inline void mark(QWidget* line) {
  line->setProperty(kProperty, true);
}

inline bool isMarked(const QObject* object) {
  return object->property(kProperty).toBool();
}

}  // namespace zunaro::field_error
