#pragma once

#include <QColor>
#include <QFrame>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "utils/enum/enum_table.h"

class QLabel;

namespace zunaro {

class AppScope;

// Their text forms, "ToastOverlayTypeEnum.ok" and the like, come from these
// tables (toString).
inline constexpr std::array<enum_table::Entry<ToastOverlayTypeEnum>, 3> kToastTypeTable{{
    {ToastOverlayTypeEnum::ok, "ok", "ok"},
    {ToastOverlayTypeEnum::warn, "warn", "warn"},
    {ToastOverlayTypeEnum::error, "error", "error"},
}};
template <>
struct EnumTraits<ToastOverlayTypeEnum>
    : enum_table::Traits<"ToastOverlayTypeEnum", kToastTypeTable, enum_table::Sending::neverSent> {
};

inline constexpr std::array<enum_table::Entry<ToastPosition>, 3> kToastPositionTable{{
    {ToastPosition::top, "top", "top"},
    {ToastPosition::center, "center", "center"},
    {ToastPosition::bottom, "bottom", "bottom"},
}};
template <>
struct EnumTraits<ToastPosition>
    : enum_table::Traits<"ToastPosition", kToastPositionTable, enum_table::Sending::neverSent> {};

QColor toastColor(ToastOverlayTypeEnum type);

// One toast on screen: the card with the trimmed message (at most 5 lines)
// and the type's bar. A sideways drag past a third of its width swipes it
// away; a tap runs the action, when there is one.
class ToastOverlayBody : public QFrame {
  Q_OBJECT

 public:
  ToastOverlayBody(const QString& message, const ToastOptions& options, QWidget* parent);

  QString text() const;
  bool hasBar() const { return bar_ != nullptr; }
  QColor barColor() const { return barColor_; }
  ToastPosition position() const { return position_; }
  bool hasAction() const { return static_cast<bool>(action_); }

  // Width and place for a window of the given size.
  void place(const QSize& window);
  // The card's width on a window whose width is windowWidth.
  static int cardWidth(int windowWidth, int contentWidth);
  // The message as shown: trimmed, cut after the fifth line.
  static QString shownText(const QString& message);

 Q_SIGNALS:
  void dismissed();  // swiped away
  void tapped();     // tapped, with an action

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Where a top toast starts to keep clear of a top bar under `at`; 0: none.
  int topBarBottom(const QRect& at) const;
  // Whether a pressable widget of the screen under it lies within `at`.
  bool coversAButton(const QRect& at) const;

  QLabel* label_{};
  QFrame* bar_{};
  QColor barColor_;
  ToastPosition position_;
  std::function<void()> action_;
  QPoint pressAt_;
  int restX_{0};
  bool pressed_{false};
  bool dragged_{false};
};

// Short messages over the main window, one at a time (a service of AppScope).
// A new toast replaces the one showing. Each toast hides itself after its own
// duration; the hide is tied to that toast, so it never removes a later one.
class ToastOverlay : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(ToastOverlay)

 public:
  static constexpr std::chrono::milliseconds kDefaultDuration{7000};

  explicit ToastOverlay(AppScope& scope);
  ~ToastOverlay() override;

  static ToastOverlay& instance();

  // Shows the message over the current context's window; does nothing while
  // there is none, and never fails for its caller.
  static void showMessage(const QString& message, ToastOptions options = {});
  static void showMessage(const QString& message, ToastOverlayTypeEnum type);
  void show(const QString& message, ToastOptions options = {});

  // The toast on screen, or null.
  ToastOverlayBody* current() const { return current_; }
  // Removes the toast on screen, if any.
  void removeAllOverlays();

 Q_SIGNALS:
  void shown(zunaro::ToastOverlayBody* toast);
  void removed();

 private:
  void remove(quint64 generation);
  // Puts the toast on `window` (the top context), placed and on top.
  void host(QWidget* window);
  // Moves the toast to the top context now.
  void rehost();
  // Places the toast again once the screen under it has settled: a page
  // shown on the route stack, or content shown on the page (a list read
  // again), may have put an action where it lies.
  void placeAgainSoon();
  void placeAgain();
  bool eventFilter(QObject* watched, QEvent* event) override;

  AppScope& scope_;
  QPointer<ToastOverlayBody> current_;
  QPointer<QWidget> window_;
  quint64 generation_{0};
  bool placePending_{false};
};

}  // namespace zunaro
