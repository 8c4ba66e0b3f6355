#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

#include "utils/password_strength_meter.h"

class QLabel;
class QVariantAnimation;

namespace zunaro {

// The strength bar under a password field: a thin bar filled to the score
// in the band's colour (animated over 500 ms from the value shown), the
// band's name under it while the score is above 0, and the five
// requirements with a check or a cross each. It only shows what its owner
// hands it; acceptance is decided elsewhere.
class PasswordStrenghtMeter : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBarHeight = 10;
  static constexpr int kAnimationMs = 500;

  // onStrength: called with the score on every change.
  explicit PasswordStrenghtMeter(std::function<void(double)> onStrength = {},
                                 QWidget* parent = nullptr);

  // Reads the texts anew: a new reading, the callback, then the bar, the
  // label and the checklist (of the password, never of the confirmation).
  void setPassword(const QString& password, const QString& confirmation);

  double score() const { return reading_.score(); }
  QColor color() const { return reading_.color(); }
  QString labelText() const;
  bool labelShown() const;
  // The bar's fill as drawn now (follows the animation).
  double shownValue() const { return shown_; }
  QWidget* bar() const { return bar_; }
  // Ends a running animation at its target (pictures and benchmarks).
  void finishAnimation();

 private:
  friend class PasswordStrenghtBar;
  class Checklist;

  std::function<void(double)> onStrength_;
  PasswordStrenghtMeterProvider reading_;
  QList<PasswordRequirement> requirements_;
  double shown_{0};
  QWidget* bar_{};
  QLabel* label_{};
  Checklist* checklist_{};
  QVariantAnimation* animation_{};
};

}  // namespace zunaro
