/*
 * A text field that keeps three copies of its text in step: the editor's, lastText_ and the
 * controller's. A user's edit enters userEdited(), is filtered by formatted() or turned back by
 * refuseEdit(), and what is kept goes to the editor, the controller and onChanged. A change made
 * by the owner comes the other way, through controllerChanged(). The writing_ flag marks the
 * field's own writes, so neither side answers the other's echo. applyOptions() brings the child
 * widgets in line with the options, the password's hidden state and a running refusal.
 */
#include "widgets/kit/input_app.h"

#include "widgets/kit/emoji_filter.h"
#include "widgets/kit/field_clear_button.h"
#include "widgets/kit/field_error.h"
#include "widgets/kit/form_focus.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "translations/translations.h"
#include "utils/text_editing_controller.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QCoreApplication>
#include <QVBoxLayout>

#include <algorithm>

namespace zunaro {

// The rounded surface: fill and a 1.2-wide outline.
class InputAppBox : public QWidget {
 public:
  explicit InputAppBox(InputApp* owner) : QWidget(owner), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = owner_->options_.radius;
    // The pen is centred on the path, so half of its 1.2 width is left inside the widget's edge;
    // otherwise the outline would be cut.
    const QRectF area = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    painter.setPen(QPen(owner_->outlineColor(), 1.2));
    painter.setBrush(owner_->fillColor());
    painter.drawRoundedRect(area, radius, radius);
  }

 private:
  InputApp* owner_;
};

namespace {

constexpr QRgb kClearIconColor = 0xBC232323;

// The application's style, with a bullet ("•") for each hidden character of
// a password field.
class KitLineStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return 0x2022;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// One for every field, for as long as the application runs.
QStyle* kitLineStyle() {
  static QPointer<KitLineStyle> style;
  if (style.isNull()) {
    style = new KitLineStyle;
    // QWidget::setStyle() takes no ownership, so the application is made the owner. When it
    // deletes the style the QPointer turns null, and a later call makes a new one.
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

Qt::InputMethodHints hintsFor(const InputApp::Options& o) {
  Qt::InputMethodHints hints = Qt::ImhNone;
  switch (o.keyboardType) {
    case InputApp::KeyboardType::number:
      // A preference for the on-screen keyboard, not a filter: letters can still arrive, and
      // formatted() decides what stays.
      hints |= Qt::ImhPreferNumbers;
      break;
    case InputApp::KeyboardType::emailAddress:
      hints |= Qt::ImhEmailCharactersOnly;
      break;
    case InputApp::KeyboardType::visiblePassword:
      hints |= Qt::ImhNoPredictiveText;
      break;
    default:
      break;
  }
  if (o.textCapitalization == InputApp::TextCapitalization::characters)
    hints |= Qt::ImhPreferUppercase;
  if (o.textCapitalization == InputApp::TextCapitalization::none) hints |= Qt::ImhNoAutoUppercase;
  if (o.isPassword) hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
  return hints;
}

// Counts and cuts by code points, so an emoji or accented letter is one.
int codePoints(const QString& text) {
  // QString::size() counts UTF-16 units and gives 2 for an emoji such as U+1F600, where this gives
  // 1.
  return static_cast<int>(text.toUcs4().size());
}

// Cutting the code points rather than the QString can't leave half of a surrogate pair at the end.
// A text shorter than `count` comes back whole.
QString firstCodePoints(const QString& text, int count) {
  const QList<uint> ucs = text.toUcs4();
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs.constData()),
                           std::min<qsizetype>(count, ucs.size()));
}

}  // namespace

InputApp::InputApp(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  obscured_ = options_.isPassword;
  controller_ = options_.controller;
  // Without a controller from the caller the field makes its own, as a child that is deleted with
  // it. options_.controller stays null then.
  if (controller_ == nullptr) controller_ = new TextEditingController(QString(), this);
  // lastText_ is the text before the next edit: the formatters receive it, and userEdited()
  // compares lengths with it to tell a deletion.
  lastText_ = controller_->text();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  box_ = new InputAppBox(this);
  box_->setObjectName(QStringLiteral("box"));
  column->addWidget(box_);

  auto* row = new QHBoxLayout(box_);
  row->setSpacing(0);
  prefix_ = new QLabel(box_);
  row->addWidget(prefix_, 0, Qt::AlignVCenter);
  auto* textColumn = new QVBoxLayout;
  textColumn->setSpacing(2);
  label_ = new KitText(QString(), {.style = {.color = KitTheme::current().hint, .size = 12}}, box_);
  textColumn->addWidget(label_);

  const QFont font = KitPainting::font(options_.textStyle.value_or(KitTextStyle{.size = 16}));
  // Just one of line_ and multi_ is made, here and for the field's whole life. The other methods
  // test line_ for null to know which kind they have.
  if (options_.maxLines > 1 || options_.keyboardType == KeyboardType::multiline) {
    multi_ = new QPlainTextEdit(box_);
    multi_->setFrameShape(QFrame::NoFrame);
    // A form's text area is one stop of the form: Tab goes on to the next
    // field, as from a one-line field, rather than typing a tab.
    multi_->setTabChangesFocus(true);
    multi_->setFont(font);
    multi_->setPlainText(lastText_);
    multi_->viewport()->setAutoFillBackground(false);
    multi_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
    multi_->document()->setDocumentMargin(0);
    const int lineHeight = QFontMetrics(font).lineSpacing();
    multi_->setMinimumHeight(std::max(1, options_.minLines) * lineHeight + 4);
    // Takes the larger of the two counts, so the maximum can't fall below the minimum. With a line
    // of 20, minLines 3 and maxLines 5 the height runs from 64 to 104.
    multi_->setMaximumHeight(std::max(options_.minLines, options_.maxLines) * lineHeight + 4);
    connect(multi_, &QPlainTextEdit::textChanged, this, [this] {
      // textChanged also fires for setPlainText(), so the field's own writes must be told apart by
      // writing_. The one-line editor's textEdited fires for user edits alone and needs no such
      // test.
      if (!writing_) userEdited(multi_->toPlainText());
    });
    multi_->installEventFilter(this);
    textColumn->addWidget(multi_);
  } else {
    line_ = new QLineEdit(box_);
    line_->setFrame(false);
    line_->setFont(font);
    line_->setText(lastText_);
    // The field's box is its background; a password shows a bullet for each
    // character. By palette and the kit's style rather than a style sheet:
    // each field with a style sheet polishes through Qt's style-sheet engine,
    // milliseconds on a form of a few fields.
    QPalette transparent = line_->palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    line_->setPalette(transparent);
    line_->setStyle(kitLineStyle());
    line_->setFixedHeight(QFontMetrics(font).height() + 4);
    connect(line_, &QLineEdit::textEdited, this, &InputApp::userEdited);
    connect(line_, &QLineEdit::returnPressed, this, &InputApp::submit);
    line_->installEventFilter(this);
    textColumn->addWidget(line_);
  }
  row->addLayout(textColumn, 1);

  eye_ = new KitIconButton({.icon = KitPainting::icon(QStringLiteral("eye")),
                            .size = 18,
                            .color = QColor::fromRgba(kit::kTextColor),
                            .padding = 3,
                            .tooltip = QString(),
                            .onPressed =
                                [this] {
                                  obscured_ = !obscured_;
                                  applyOptions();
                                }},
                           box_);
  eye_->setObjectName(QStringLiteral("eye"));
  row->addSpacing(10);
  row->addWidget(eye_, 0, Qt::AlignVCenter);
  // Given the address of the callback inside options_, not a copy. setOptions() assigns into the
  // same object, so the address stays good and leads to the newest callback.
  clear_ = fieldClearButton(18, QColor::fromRgba(kClearIconColor), 3, &options_.onClear, box_);
  row->addWidget(clear_, 0, Qt::AlignVCenter);

  error_ =
      new KitText(QString(), {.style = {.color = KitTheme::current().error, .size = 16}}, this);
  error_->setContentsMargins(10, 0, 10, 0);
  field_error::mark(error_);
  column->addWidget(error_);

  connect(controller_, &TextEditingController::textChanged, this, &InputApp::controllerChanged);
  if (options_.focusNode != nullptr) bindFocus(*options_.focusNode, editor());
  // Needs the child widgets made above, so it comes last.
  applyOptions();
}

QString InputApp::numberRefusal() {
  return Translations::tr(QStringLiteral("informe_um_numero_valido"));
}

QWidget* InputApp::editor() const {
  return line_ != nullptr ? static_cast<QWidget*>(line_) : multi_;
}

void InputApp::setError(const QString& error) {
  if (options_.error == error) return;
  // Goes through setOptions() with the same controller, so the text and a running refusal stay as
  // they are.
  Options options = options_;
  options.error = error;
  setOptions(std::move(options));
}

void InputApp::setOptions(Options options) {
  // Compared before options_ is overwritten. A null controller in the new options means that the
  // present one stays in use.
  const bool sameController =
      options.controller == options_.controller || options.controller == nullptr;
  options_ = std::move(options);
  if (!sameController) {
    disconnect(controller_, nullptr, this, nullptr);
    controller_ = options_.controller;
    connect(controller_, &TextEditingController::textChanged, this, &InputApp::controllerChanged);
    // Brings the new controller's text into the editor as if the owner had just set it, which also
    // ends a refusal. onChanged isn't called.
    controllerChanged(controller_->text());
  }
  if (options_.focusNode != nullptr) bindFocus(*options_.focusNode, editor());
  applyOptions();
}

// Writes the state to the children without touching the text, so setRefusing() can call it in the
// middle of an edit and the eye button at any time.
void InputApp::applyOptions() {
  const Options& o = options_;
  const KitTheme& theme = KitTheme::current();
  QWidget* edit = editor();
  edit->setEnabled(o.enabled);
  edit->setInputMethodHints(hintsFor(o));

  KitTextStyle textStyle = o.textStyle.value_or(KitTextStyle{.color = theme.bodySmall, .size = 16});
  KitTextStyle hintStyle =
      o.hintStyle.value_or(KitTextStyle{.color = QColor::fromRgba(kit::kHintColor), .size = 16});
  QPalette pal = edit->palette();
  pal.setColor(QPalette::Text, textStyle.color);
  pal.setColor(QPalette::PlaceholderText, hintStyle.color);
  edit->setPalette(pal);
  edit->setFont(KitPainting::font(textStyle));
  if (line_ != nullptr) {
    line_->setPlaceholderText(o.hint);
    line_->setAlignment(o.textAlign | Qt::AlignVCenter);
    // Follows obscured_ rather than isPassword, so a password the user has revealed stays readable
    // when the owner sends new options.
    line_->setEchoMode(obscured_ ? QLineEdit::Password : QLineEdit::Normal);
  } else {
    multi_->setPlaceholderText(o.hint);
  }

  label_->setFullText(o.label);
  label_->setVisible(!o.label.isEmpty());

  const bool hasPrefix = !o.prefixIcon.isNull();
  prefix_->setVisible(hasPrefix);
  if (hasPrefix) {
    prefix_->setPixmap(KitPainting::tinted(o.prefixIcon, 20, textStyle.color, devicePixelRatioF()));
    prefix_->setContentsMargins(0, 0, 10, 0);
  }
  auto* row = static_cast<QHBoxLayout*>(box_->layout());
  const bool trailing = o.isPassword || o.showClear;
  // An icon takes the place of that side's padding: 12 before a prefix and 10 after the eye or the
  // clear icon, against a default of 20.
  row->setContentsMargins(hasPrefix ? 12 : o.padding.left(), o.padding.top(),
                          trailing ? 10 : o.padding.right(), o.padding.bottom());

  eye_->setVisible(o.isPassword);
  eye_->setIcon(KitPainting::icon(obscured_ ? QStringLiteral("eye") : QStringLiteral("eye_off")));
  clear_->setVisible(!o.isPassword && o.showClear);

  error_->setFullText(shownError());
  error_->setVisible(!shownError().isEmpty());
  error_->setPalette([&] {
    QPalette p = error_->palette();
    p.setColor(QPalette::WindowText, theme.error);
    return p;
  }());
  // The box asks for its colours while painting, so a change of error, focus or options shows
  // after a repaint.
  box_->update();
}

// The first case that applies wins: disabled, even with an error set, then the error, then the
// focus. An unfocused field takes enabledBorderColor, or else the same colour as with the focus.
QColor InputApp::outlineColor() const {
  const KitTheme& theme = KitTheme::current();
  if (!options_.enabled) return QColor::fromRgba(kit::kDisabledOutlineColor);
  // A field in error stays red while the user corrects it.
  if (!shownError().isEmpty()) return theme.error;
  const QWidget* edit = editor();
  if (edit != nullptr && edit->hasFocus()) return options_.borderColor.value_or(theme.hint);
  if (options_.enabledBorderColor) return *options_.enabledBorderColor;
  return options_.borderColor.value_or(theme.hint);
}

QColor InputApp::fillColor() const {
  // A colour from the options holds for a disabled field too.
  if (options_.fillColor) return *options_.fillColor;
  return options_.enabled ? QColor(Qt::white) : QColor::fromRgba(kit::kDisabledFieldColor);
}

KitText* InputApp::errorText() const {
  return shownError().isEmpty() ? nullptr : error_;
}

const QString& InputApp::shownError() const {
  // A refusal covers the owner's error while it lasts. That error stays in options_ and shows
  // again once refusing_ is cleared.
  return refusing_ && !options_.refusedInputError.isEmpty() ? options_.refusedInputError
                                                            : options_.error;
}

void InputApp::setRefusing(bool refusing) {
  if (refusing_ == refusing) return;
  refusing_ = refusing;
  applyOptions();
}

void InputApp::refuseEdit(const QString& typed) {
  // The caret goes back to where the refused characters went in.
  const int cursor = line_ != nullptr ? line_->cursorPosition() : 0;
  const int added = int(typed.size() - lastText_.size());
  setEditorText(lastText_);
  if (line_ != nullptr) {
    line_->setCursorPosition(std::clamp(cursor - std::max(0, added), 0, int(lastText_.size())));
  }
  setRefusing(true);
}

QString InputApp::displayText() const {
  if (line_ != nullptr) return line_->displayText();
  return multi_->toPlainText();
}

QString InputApp::formatted(const QString& oldText, const QString& newText) const {
  QString text = newText;
  if (options_.blockEmoji) text = EmojiFilter::filter(text);
  for (const TextInputFormatter& formatter : options_.inputFormatters) {
    // Each formatter gets the result of the one before it, but the same oldText. An empty function
    // is skipped.
    if (formatter) text = formatter(oldText, text);
  }
  // Comes last, so characters added by a mask count too. With a limit of 5, a key after "abcde"
  // leaves "abcde", while a paste that turns "abc" into "abcdefgh" is cut to "abcde".
  if (options_.maxLength && codePoints(text) > *options_.maxLength) {
    // A full field refuses more; a longer paste is cut to the limit.
    text = codePoints(oldText) >= *options_.maxLength ? oldText
                                                      : firstCodePoints(text, *options_.maxLength);
  }
  return text;
}

// The real text, also while a password is hidden, unlike displayText(), which gives the bullets.
QString InputApp::editorText() const {
  return line_ != nullptr ? line_->text() : multi_->toPlainText();
}

void InputApp::setEditorText(const QString& text) {
  // Keeps the multi-line editor's textChanged from coming back as a user edit. The flag ends
  // false, so this must not be called inside another stretch that relies on it.
  writing_ = true;
  if (line_ != nullptr) {
    const int cursor = line_->cursorPosition();
    const int shift = static_cast<int>(line_->text().size() - text.size());
    line_->setText(text);
    // setText() sends the caret to the end, so it is put back, moved left by the number of
    // characters lost: from 5 in "1.234" to 3 in "123". A longer text leaves it at its old index.
    line_->setCursorPosition(
        std::clamp(cursor - std::max(0, shift), 0, static_cast<int>(text.size())));
  } else {
    multi_->setPlainText(text);
    multi_->moveCursor(QTextCursor::End);
  }
  writing_ = false;
}

void InputApp::userEdited(const QString& text) {
  if (!options_.refusedInputError.isEmpty()) {
    // A deletion is known by length alone, so replacing a selection with something shorter counts
    // as one.
    const bool deletion = text.size() < lastText_.size();
    // With digits only, "1," is refused and "1" stays. The 5 that follows would make "15", which
    // isn't shorter than "1", so it is turned back here as well.
    if (refusing_ && !deletion) return refuseEdit(text);
    if (deletion) setRefusing(false);
    // Transforms of the same length (a comma made a point) keep the number.
    // A deletion brings nothing in to refuse, though a mask may shorten what
    // is left ("(11) " becomes "(11").
    if (!deletion && formatted(lastText_, text).size() < text.size()) return refuseEdit(text);
  }
  const QString kept = formatted(lastText_, text);
  if (kept != text) {
    // A formatter rewrote the text (a money mask grows it): the caret keeps
    // its distance from the end, so the next key lands where the user typed.
    const int fromEnd = line_ != nullptr ? int(text.size()) - line_->cursorPosition() : 0;
    // The distance is measured before this call, because setEditorText() places the caret by its
    // own rule and the line below then overrides it.
    setEditorText(kept);
    if (line_ != nullptr) {
      // With a mask that groups thousands, a 9 typed after the 1 of "123" gives "1923" with 2
      // characters behind the caret. The kept "1.923" is 5 long, so the caret goes to 3, still
      // just after the 9.
      line_->setCursorPosition(std::clamp(int(kept.size()) - fromEnd, 0, int(kept.size())));
    }
  }
  // The filters took the whole edit back. The editor was already restored above, and the owner
  // hears nothing because its text is the same.
  if (kept == lastText_) return;
  lastText_ = kept;
  writing_ = true;
  // The controller reports this change to controllerChanged(), which ignores it while writing_ is
  // set.
  controller_->setText(kept);
  writing_ = false;
  // Copied: the owner may rebuild this field in the call.
  auto onChanged = options_.onChanged;
  // The last step, after the editor, lastText_ and the controller agree, so the owner can read or
  // change any of them from the call.
  if (onChanged) onChanged(kept);
}

// The owner's text is taken as it is, without the formatters or the length limit, and isn't
// reported through onChanged. It also ends a refusal, since the refused edit no longer matters.
void InputApp::controllerChanged(const QString& text) {
  if (writing_) return;
  lastText_ = text;
  setRefusing(false);
  // An equal text isn't written again, as that could move the caret.
  if (editorText() != text) setEditorText(text);
}

void InputApp::submit() {
  const QString text = editorText();
  // Both callbacks and the text are taken first, because onEditingComplete may replace the options
  // or change the text before onSubmitted runs.
  auto onEditingComplete = options_.onEditingComplete;
  auto onSubmitted = options_.onSubmitted;
  // onEditingComplete takes the place of the move to the next field. onSubmitted runs in either
  // case, after it.
  if (onEditingComplete) {
    onEditingComplete();
  } else if (options_.textInputAction == TextInputAction::next && options_.focusNode != nullptr) {
    options_.focusNode->nextFocus();
  } else if (options_.textInputAction == TextInputAction::next) {
    // Without a focus node from the owner, a temporary one is bound to the editor just for this
    // move.
    FocusNode node;
    bindFocus(node, editor());
    node.nextFocus();
  }
  if (onSubmitted) onSubmitted(text);
}

bool InputApp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor()) {
    // The outline depends on the focus. update() only schedules the painting, so by then the
    // editor has handled the event and hasFocus() is right.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) box_->update();
    if (refusing_ && event->type() == QEvent::KeyPress) {
      // Deleting ends a refusal: Backspace or Delete, also in an empty field
      // or at its start where they change no text, or a key that replaces a
      // selection.
      const auto* press = static_cast<QKeyEvent*>(event);
      const int key = press->key();
      const bool typing = (!press->text().isEmpty() && press->text().at(0).isPrint()) ||
                          press->matches(QKeySequence::Paste);
      // Selecting the "1" and typing 5 gives a text of the same length, which userEdited() would
      // refuse as more typing. Paste is tested apart, since its key press carries no printable
      // text.
      const bool replacing = line_ != nullptr && line_->hasSelectedText() && typing;
      // Cleared before the editor sees the key, so userEdited() judges the edit afresh. The event
      // still goes on to the editor.
      if (key == Qt::Key_Backspace || key == Qt::Key_Delete || replacing) setRefusing(false);
    }
    if (multi_ != nullptr && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      // Enter submits a multi-line field unless its action is newline, and returning true keeps
      // the line break out of the text. The one-line editor reports Enter through returnPressed
      // instead.
      if (enter && options_.textInputAction != TextInputAction::newline) {
        submit();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

InputApp* addTitledInput(QVBoxLayout* column, QWidget* title, const InputApp::Options& options,
                         const QString& name) {
  // `title` must not be null: its parent becomes the field's parent and so its owner. The field
  // keeps its own copy of `options`.
  auto* input = new InputApp(options, title->parentWidget());
  input->setObjectName(name);
  column->addWidget(title);
  column->addWidget(input);
  return input;
}

}  // namespace zunaro
