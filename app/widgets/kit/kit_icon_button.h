#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

namespace zunaro {

// A small tappable icon: the eye and clear controls of fields, help marks and
// close crosses. Hover shows a light round highlight.
class KitIconButton : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QIcon icon{};
    double size{24};
    QColor color{QColor::fromRgba(0xFF232323)};
    // Space around the icon, inside the tap area.
    int padding{6};
    // Corner radius of the hover highlight; negative means round.
    double radius{-1};
    QString tooltip{};
    std::function<void()> onPressed{};
  };

  explicit KitIconButton(Options options, QWidget* parent = nullptr);

  const Options& options() const { return options_; }
  void setIcon(const QIcon& icon);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Options options_;
  bool hovered_{false};
  bool pressed_{false};
};

}  // namespace zunaro
