#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>

namespace zunaro {

// The colour families of the order view's action buttons.
enum class ButtonColorScheme { primary, secondary, tertiary, error };

struct ModernButtonOptions {
  std::function<void()> onTap{};
  QString label{};
  QIcon icon{};
  bool disabled{false};
  // A filled button is painted in its colour with white content; a plain one
  // is outlined, its content in the colour.
  bool filled{false};
  // A soft shadow under the button.
  bool raised{false};
  ButtonColorScheme scheme{ButtonColorScheme::primary};
};

// The order view's action button: an icon over or beside a short label in one
// of the theme's schemes. A disabled button is greyed and ignores taps.
class ModernButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ModernButton(ModernButtonOptions options, QWidget* parent = nullptr);

  const ModernButtonOptions& options() const { return options_; }
  ButtonColorScheme scheme() const { return options_.scheme; }
  bool isDisabled() const { return options_.disabled; }
  // The scheme's colour in the current theme.
  static QColor schemeColor(ButtonColorScheme scheme);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  ModernButtonOptions options_;
  bool hovered_{false};
};

}  // namespace zunaro
