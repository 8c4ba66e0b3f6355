#pragma once

#include <QIcon>
#include <QString>

#include "widgets/kit/pressable.h"

#include <functional>

namespace zunaro {

class KitText;

// One row of an options list: the leading icon (or image) on a small tinted
// tile, the title and an optional subtitle (two lines at most), a trailing
// arrow tile and a thin divider under it. A disabled row is greyed out,
// shows a padlock in place of the arrow and ignores taps.
class CardItemMenu : public Pressable<> {
  Q_OBJECT

 public:
  struct Options {
    QString title;
    QString subtitle;  // empty: none
    QIcon leadingIcon;
    QIcon leadingImage;  // drawn in place of the icon when set
    std::function<void()> onTap;
    bool disabled{false};
  };

  explicit CardItemMenu(Options options, QWidget* parent = nullptr);

  const Options& options() const { return options_; }
  // The trailing symbol as drawn: "lock" or "arrow".
  QString trailingSymbol() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool isTappable() const override { return !options_.disabled && options_.onTap; }
  void tap() override;

 private:
  Options options_;
  KitText* title_{};
  KitText* subtitle_{};
};

}  // namespace zunaro
