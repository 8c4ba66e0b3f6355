#pragma once

#include "widgets/kit/alert_dialog.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QSequentialAnimationGroup;
class QVariantAnimation;

namespace zunaro {

class KitIconButton;

struct MyTabOptions {
  // The tab's identifier, handed to onTap.
  QString value{};
  std::function<void(const QString& value)> onTap{};
  QString label{};
  bool isSelected{};
  // Badge count; no badge at 0 or less.
  int counter{};
  std::optional<QString> helpTitle{};
  std::optional<QString> helpText{};
};

// One pill-shaped tab: its label, a counter badge that pulses while the tab
// is not selected, and on the selected tab an optional help icon. It keeps
// no selection: the owner redraws it with setOptions.
class MyTabWidget : public QWidget {
  Q_OBJECT

 public:
  explicit MyTabWidget(MyTabOptions options, QWidget* parent = nullptr);

  // Redraw with new parameters; a running pulse is not restarted.
  void setOptions(MyTabOptions options);
  const MyTabOptions& options() const { return options_; }

  // "5", "99", "99+".
  static QString badgeText(int counter);

  bool hasBadge() const { return options_.counter > 0; }
  bool showsHelp() const;
  bool isPulsing() const;
  double badgeScale() const;
  QColor badgeColor() const;
  // Current (animated) colours of the pill and the label.
  QColor pillColor() const;
  QColor labelColor() const;
  int labelSidePadding() const { return showsHelp() ? 16 : 32; }
  QRectF badgeRect() const;
  KitIconButton* helpButton() const { return help_; }
  // The open help dialog, or null.
  AlertDialog* helpDialog() const { return helpDialog_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Geometry {
    QRectF pill;
    QRectF label;
    QRectF badge;
    QRectF help;
  };
  Geometry geometry() const;
  void applyPulse();
  void openHelp();

  MyTabOptions options_;
  QVariantAnimation* selection_{};
  double selected_{};  // 0 unselected .. 1 selected, animated
  QVariantAnimation* pulseUp_{};
  QVariantAnimation* pulseDown_{};
  QSequentialAnimationGroup* pulseController_{};
  KitIconButton* help_{};
  QPointer<AlertDialog> helpDialog_;
};

}  // namespace zunaro
