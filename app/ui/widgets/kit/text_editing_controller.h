#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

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
// itself to it when shown.
class FocusNode : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  void bind(QWidget* widget);
  QWidget* widget() const { return widget_; }
  bool hasFocus() const;
  void requestFocus();
  void unfocus();
  // Moves the keyboard focus to the next field of the window.
  void nextFocus();

 private:
  QPointer<QWidget> widget_;
};

}  // namespace zunaro
