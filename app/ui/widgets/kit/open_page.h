#pragma once

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QTimer;

namespace zunaro {

// Makes any content (usually a whole order card) tappable: a tap opens a route
// through the navigation service and hands what the route closes with back to
// the owner. Hover and press tint the content lightly.
class OpenPage : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QWidget* child{};
    // Every use names the order screen, "/order".
    QString route{};
    std::optional<double> borderRadius{};
    // When given, a tap runs it instead of opening the route.
    std::function<void()> onTap{};
    QVariant arguments{};
    // Receives the value the opened route closes with, when it closes with
    // one. Build it with whenResultIs<Order>(…) so only an order reaches you.
    std::function<void(const QVariant&)> onResult{};
    std::function<void()> onLongPress{};
  };

  explicit OpenPage(Options options, QWidget* parent = nullptr);

  // An onResult that passes only a value of type T, and ignores anything else.
  template <class T>
  static std::function<void(const QVariant&)> whenResultIs(std::function<void(const T&)> receive) {
    return [receive = std::move(receive)](const QVariant& value) {
      if (value.metaType() == QMetaType::fromType<T>()) receive(value.value<T>());
    };
  }

  // How long a press must last to be a long press.
  static constexpr int kLongPressMs = 500;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void tap();

  Options options_;
  QWidget* overlay_{};
  QTimer* longPress_{};
  bool pressed_{false};
  bool longPressed_{false};
  bool hovered_{false};
  friend class OpenPageOverlay;
};

}  // namespace zunaro
