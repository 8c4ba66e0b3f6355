#pragma once

#include <QAbstractButton>
#include <QPointer>

class QVariantAnimation;

namespace zunaro {

class AuthProvider;
class ThemeProvider;

// The "update available" pill of the top bar. Filled with the palette's l50
// while a user is signed in and with the error colour otherwise; it pulses
// gently and opens "/update" when tapped.
class ToolbarUpdateWidget : public QAbstractButton {
  Q_OBJECT

 public:
  // Its fill follows the session of `auth` and the brand of `theme` (either
  // may be null).
  ToolbarUpdateWidget(AuthProvider* auth, ThemeProvider* theme, QWidget* parent = nullptr);

  QColor fillColor() const;
  double pulseScale() const { return scale_; }
  bool isPulsing() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<AuthProvider> auth_;
  QVariantAnimation* pulse_{};
  double scale_{1.0};
};

}  // namespace zunaro
