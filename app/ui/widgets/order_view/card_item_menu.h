#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>

namespace zunaro {

class KitText;

// One row of an options list: the leading icon (or image) on a small tinted
// tile, the title and an optional subtitle (two lines at most), a trailing
// arrow tile and a thin divider under it. A disabled row is greyed out,
// shows a padlock in place of the arrow and ignores taps.
class CardItemMenu : public QWidget {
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
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Options options_;
  KitText* title_{};
  KitText* subtitle_{};
  bool hovered_{false};
};

}  // namespace zunaro
