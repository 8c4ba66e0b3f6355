#pragma once

#include "widgets/kit/kit_painting.h"

#include <QIcon>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace zunaro {

class FocusNode;
class KitIconButton;
class KitText;
class TextEditingController;

// A mask or formatter applied to what the user enters: the text before the
// edit and the text after it, answering the text to keep.
using TextInputFormatter = std::function<QString(const QString& oldText, const QString& newText)>;

// The standard text field: a rounded, filled box with optional label, hint,
// password eye, clear icon, emoji filter and an error line below. The text
// lives in the owner's controller; every user change goes back through
// onChanged.
class InputApp : public QWidget {
  Q_OBJECT
 public:
  enum class KeyboardType { text, number, multiline, name, emailAddress, visiblePassword };
  enum class TextCapitalization { sentences, words, characters, none };
  enum class TextInputAction { done, next, newline, search };

  struct Options {
    // Required: holds the text; owned by the caller.
    TextEditingController* controller{};
    // Shown above the text inside the box, always raised.
    QString label{};
    QString hint{};
    // Shown under the field; also turns the outline red, focused or not.
    QString error{};
    std::function<void(const QString&)> onChanged{};
    std::function<void(const QString&)> onSubmitted{};
    std::function<void()> onEditingComplete{};
    FocusNode* focusNode{};
    bool enabled{true};
    bool isPassword{false};
    KeyboardType keyboardType{KeyboardType::text};
    TextCapitalization textCapitalization{TextCapitalization::sentences};
    TextInputAction textInputAction{TextInputAction::done};
    Qt::Alignment textAlign{Qt::AlignLeft};
    int maxLines{1};
    int minLines{1};
    // Most characters accepted (code points); no counter is shown.
    std::optional<int> maxLength{};
    // Applied after the emoji filter, in order.
    QList<TextInputFormatter> inputFormatters{};
    // For number fields: when not empty, an edit that would lose a typed
    // character (a key the formatters refuse or strip, a paste cut short) is
    // refused whole and this text is shown under the field; further typing
    // is refused until the user deletes something. Without it the next key
    // would join what was kept and make another number ("1,5" giving 15).
    QString refusedInputError{};
    bool blockEmoji{false};
    QStringList autofillHints{};
    // Default: white when enabled, 0xFFC2C2C2 when disabled.
    std::optional<QColor> fillColor{};
    // Outline with the focus, and without it when no enabledBorderColor.
    std::optional<QColor> borderColor{};
    std::optional<QColor> enabledBorderColor{};
    double radius{14};
    QMargins padding{20, 10, 20, 10};
    // Default: size 16 in the theme's small body text colour.
    std::optional<KitTextStyle> textStyle{};
    // Default: size 16 in 0xFFBAB6B6.
    std::optional<KitTextStyle> hintStyle{};
    QIcon prefixIcon{};
    // A clear icon at the end (not for password fields).
    bool showClear{false};
    std::function<void()> onClear{};
  };

  explicit InputApp(Options options, QWidget* parent = nullptr);

  // The refusal number fields show (Options::refusedInputError).
  static QString numberRefusal();

  // New parameters from the owner. The kind of editor (one or more lines)
  // and the hidden state of a password stay as they are.
  void setOptions(Options options);
  const Options& options() const { return options_; }

  // Whether the text is hidden now (starts as isPassword; the eye flips it).
  bool obscured() const { return obscured_; }
  // The text as the field shows it ("•" for each hidden character).
  QString displayText() const;
  // The single-line editor, or null for a multi-line field.
  QLineEdit* lineEdit() const { return line_; }
  QPlainTextEdit* textEdit() const { return multi_; }
  // The editor widget, whichever kind.
  QWidget* editor() const;
  KitIconButton* eyeButton() const { return eye_; }
  KitIconButton* clearButton() const { return clear_; }
  // The error line, or null while there is no error.
  KitText* errorText() const;
  // Whether typing is refused after an edit lost a character (see
  // Options::refusedInputError).
  bool refusingInput() const { return refusing_; }
  // The box's outline and fill as drawn now.
  QColor outlineColor() const;
  QColor fillColor() const;
  // The box (the rounded surface without the error line).
  QWidget* box() const { return box_; }

  // The text after the emoji filter, the caller's formatters and the length
  // limit, given the text before the edit.
  QString formatted(const QString& oldText, const QString& newText) const;

  // Shows `error` under the box (none when empty); the same error again
  // changes nothing.
  void setError(const QString& error);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyOptions();
  void userEdited(const QString& text);
  void controllerChanged(const QString& text);
  void refuseEdit(const QString& typed);
  void setRefusing(bool refusing);
  const QString& shownError() const;
  void submit();
  void setEditorText(const QString& text);
  QString editorText() const;

  Options options_;
  bool obscured_{false};
  QString lastText_;
  bool writing_{false};
  bool refusing_{false};
  QWidget* box_{};
  QLineEdit* line_{};
  QPlainTextEdit* multi_{};
  KitText* label_{};
  KitIconButton* eye_{};
  KitIconButton* clear_{};
  QLabel* prefix_{};
  KitText* error_{};
  QPointer<TextEditingController> controller_;
  friend class InputAppBox;
};

// `title` and under it a field of `options` named `name` (made with the
// title's parent), both added to `column`.
InputApp* addTitledInput(QVBoxLayout* column, QWidget* title, const InputApp::Options& options,
                         const QString& name);

}  // namespace zunaro
