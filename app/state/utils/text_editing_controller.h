#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace zunaro {

// A text field's text, owned by the field's owner so it outlives rebuilds of
// the field. The field writes what the user types; the owner may set it.
class TextEditingController : public QObject {
  Q_OBJECT
 public:
  explicit TextEditingController(const QString& text = {}, QObject* parent = nullptr);

  const QString& text() const { return text_; }
  // Emits textChanged only when the text really changes.
  void setText(const QString& text);
  void clear() { setText(QString()); }

 Q_SIGNALS:
  void textChanged(const QString& text);

 private:
  QString text_;
};

// A field's keyboard focus handle, owned by the field's owner. The field binds
// itself to it when shown (the kit's bindFocus), so a holder moves the focus
// without knowing the widget. Asking an unbound node does nothing.
class FocusNode : public QObject {
  Q_OBJECT
 public:
  // What the bound field does when asked.
  struct Actions {
    std::function<bool()> hasFocus;
    std::function<void()> requestFocus;
    std::function<void()> unfocus;
    // Moves the keyboard focus to the next field of the window.
    std::function<void()> nextFocus;
  };

  using QObject::QObject;

  // The actions run only while `field` lives.
  void bind(QObject* field, Actions actions);
  QObject* field() const { return field_; }
  bool hasFocus() const;
  void requestFocus();
  void unfocus();
  void nextFocus();

 private:
  QPointer<QObject> field_;
  Actions actions_;
};

// One text field of a form as its holder keeps it: the text, the focus
// handle and the error shown under it (`Error`: a QString, empty for none,
// or an optional one).
template <class Error = QString>
struct FormTextField {
  TextEditingController controller;
  FocusNode focus;
  Error error{};

  // Shows `message` under the field and moves the focus there.
  void refuse(QString message) {
    error = std::move(message);
    focus.requestFocus();
  }
};

// A field whose error is either none or a message.
using OptionalErrorField = FormTextField<std::optional<QString>>;

}  // namespace zunaro
