#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace zunaro {

struct SwitchAppOptions {
  QString label{};
  // The caller's current state; the row never changes it by itself.
  bool value{};
  std::function<void(bool value)> onChanged{};
  bool isDisabled{};
};

// A labelled on/off row: a tap anywhere on it, or a tap or drag of the
// switch, asks the owner for the opposite state.
class SwitchApp : public QWidget {
  Q_OBJECT

 public:
  explicit SwitchApp(SwitchAppOptions options, QWidget* parent = nullptr);

  void setOptions(SwitchAppOptions options);
  const SwitchAppOptions& options() const { return options_; }
  // Shows the value given without calling onChanged; nothing happens when it is shown already.
  void setValue(bool value);

  // The switch's box inside the row.
  QRectF switchRect() const;
  QColor thumbColor() const;
  QColor trackColor() const;
  QColor outlineColor() const;

  QSize sizeHint() const override;
  // The size of a switch row with `label` (none for a bare switch).
  static QSize sizeFor(const QString& label);
  // The switch's box inside a row's `area`.
  static QRectF switchRectIn(const QRectF& area);
  // Paints the track and thumb into `track` (a switchRect()), the thumb
  // centred at `thumbX` while it is dragged.
  static void paintSwitch(QPainter& painter, const QRectF& track, bool value, bool disabled,
                          std::optional<double> thumbX = std::nullopt);
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ask(bool value);

  SwitchAppOptions options_;
  bool pressedOnSwitch_{};
  bool dragging_{};
  double pressX_{};
  double dragX_{};
};

}  // namespace zunaro
