#pragma once

#include "widgets/kit/button_app.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace zunaro {

class KitText;

// The closed dropdown: a field-looking box with the chosen item's text (or
// the hint, in the same dark grey) and a downward arrow. The box is a Tab
// stop with a focus ring; Space or Enter there is a tap.
class SearchableDropdownField : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    // The chosen item's label; none shows the hint.
    std::optional<QString> valueLabel{};
    QString hint{};
    double radius{14};
    QString error{};
    BorderSide borderSide{QColor::fromRgba(0xFF232323), 1};
    std::function<void()> onTap{};
  };

  explicit SearchableDropdownField(Options options, QWidget* parent = nullptr);

  const Options& options() const { return options_; }
  KitText* shownText() const { return text_; }
  KitText* errorText() const { return error_; }
  QWidget* box() const { return box_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Options options_;
  QWidget* box_{};
  KitText* text_{};
  KitText* error_{};
  bool pressed_{false};
};

}  // namespace zunaro
