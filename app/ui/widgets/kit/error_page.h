#pragma once

#include "widgets/kit/kit_icon.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace zunaro {

class KitFlatButton;

struct ErrorPageOptions {
  QString message{};
  // Colour of the icon and the message; dark grey icon and ordinary text
  // colour when none.
  std::optional<QColor> color{};
  KitIcon icon{KitIcon::ErrorFilled};
  // Any icon in place of the drawn symbol, in the page's colour.
  QIcon image{};
  std::optional<QString> title{};
  // Retry (or add); without it there is no button.
  std::function<void()> onPressed{};
  // "Tentar novamente" (translated) when none.
  std::optional<QString> buttonText{};
  KitIcon buttonIcon{KitIcon::Refresh};
  // Any icon in place of the button's symbol.
  QIcon buttonImage{};
  // The button's own default (the theme's secondary colour) when none.
  std::optional<QColor> buttonColor{};
  // The content column is at most this wide (420 when none); when given the
  // page itself is exactly this wide.
  std::optional<int> maxWidth{};
};

// The page of a failed load: icon, optional title, message and a retry
// button, centred in the space the parent gives.
class ErrorPage : public QWidget {
  Q_OBJECT

 public:
  explicit ErrorPage(ErrorPageOptions options, QWidget* parent = nullptr);

  QColor iconColor() const;
  int columnWidth() const;
  QSize sizeHint() const override;
  QLabel* titleLabel() const { return title_; }
  QLabel* messageLabel() const { return message_; }
  QWidget* column() const { return column_; }
  // Null when the page has no button.
  KitFlatButton* button() const { return button_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ErrorPageOptions options_;
  QWidget* column_{};
  QWidget* icon_{};
  QLabel* title_{};
  QLabel* message_{};
  KitFlatButton* button_{};
};

}  // namespace zunaro
