#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "widgets/kit/kit_dialog.h"

namespace zunaro {

// The alert's look, in one place: title, message, an optional list of
// errors, the confirm button and, when asked for, the cancel button beside it
// (cancel first). Confirm accepts the dialog and cancel rejects it; Esc and
// closing the window dismiss it (rejected), and so does a click outside it
// when the caller allows that.
class AlertDialog : public KitDialog {
  Q_OBJECT

 public:
  enum class Format { Plain, Html };

  struct Content {
    QString title;
    QString message;
    Format format{Format::Plain};
    std::optional<Qt::Alignment> textAlign;
    QStringList errors;  // shown one under the other, under the message
    QString confirmText;
    QString cancelText;              // empty: no cancel button
    bool barrierDismissible{false};  // a click outside closes it
    // It deletes or undoes something: the focus starts on cancel, so that
    // Enter pressed by habit does not do it.
    bool destructive{false};
  };

  explicit AlertDialog(const Content& content, QWidget* parent = nullptr);

  // Which button closed it (for tests and callers that branch on it).
  enum class Closed { None, Confirm, Cancel };
  Closed closedBy() const { return closedBy_; }

 private:
  Closed closedBy_{Closed::None};
};

}  // namespace zunaro
