#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace zunaro {

class KitIconButton;
class KitText;

// A box that looks like a field but is a tap target: it shows the chosen value
// or a hint, and its owner opens a picker on the tap.
class InputClicable : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    // Required: the owner opens its picker.
    std::function<void()> onTap{};
    // The chosen value; none shows the hint. An empty value shows nothing.
    std::optional<QString> value{};
    QString hint{};
    // When given, a clear icon at the box's end calls it.
    std::function<void()> onClear{};
    QString error{};
    // When given, a square of this colour stands at the box's left.
    std::optional<QColor> color{};
  };

  explicit InputClicable(Options options, QWidget* parent = nullptr);

  const Options& options() const { return options_; }
  // The text shown in the box (value, hint or nothing) and its colour.
  KitText* shownText() const { return text_; }
  KitIconButton* clearButton() const { return clear_; }
  KitText* errorText() const { return error_; }
  QWidget* box() const { return box_; }
  QWidget* colorBlock() const { return block_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Options options_;
  QWidget* box_{};
  QWidget* block_{};
  KitText* text_{};
  KitIconButton* clear_{};
  KitText* error_{};
  bool pressed_{false};
  bool hovered_{false};
  friend class InputClicableBox;
};

}  // namespace zunaro
