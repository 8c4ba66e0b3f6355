#include "widgets/kit/alert_buttons.h"

#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/default_padding.h"
#include "widgets/kit/kit_default_button.h"
#include "widgets/kit/kit_navigation.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>

#include <utility>

namespace zunaro {
namespace {

// Takes Enter away from the confirm button of a pair that deletes: the key
// does nothing there, also when Tab brought the focus to it. Space and a
// click still press it.
class EnterIgnoredOnConfirm final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        event->accept();
        return event->type() == QEvent::KeyPress;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

AlertButtons::AlertButtons(Options options, QWidget* parent) : QWidget(parent) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto sized = [&](ButtonApp* button) {
    // As wide as maxWidth when there is room, narrower on a narrow row.
    button->setMinimumWidth(0);
    button->setMaximumWidth(options.maxWidth);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return button;
  };

  if (!options.hideCancel) {
    ButtonApp::Options cancel;
    if (options.onCancel) {
      cancel.onPressed = options.onCancel;
    } else {
      cancel.onPressed = [self = QPointer<AlertButtons>(this)] {
        if (self) kit::closeRoute(self);
      };
    }
    cancel.text = options.cancelText.isEmpty() ? Translations::tr(QStringLiteral("cancelar"))
                                               : options.cancelText;
    cancel.themeFill = ButtonApp::Options::ThemeFill::tertiary;
    cancel.height = options.height;
    cancel.isLoading = options.isLoading;
    cancel_ = sized(new ButtonApp(std::move(cancel), row));
    cancel_->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(cancel_, 1);
    layout->addSpacing(10);
  }
  layout->addStretch(0);
  if (!options.hideConfirm) {
    ButtonApp::Options confirm;
    confirm.onPressed = options.onConfirm;
    confirm.text = options.confirmText;
    confirm.height = options.height;
    confirm.isLoading = options.isLoading;
    confirm.color = options.confirmColor;
    confirm_ = sized(new ButtonApp(std::move(confirm), row));
    confirm_->setObjectName(QStringLiteral("confirm"));
    if (options.destructive) {
      confirm_->installEventFilter(new EnterIgnoredOnConfirm(confirm_));
    } else {
      markDefaultButton(confirm_);
    }
    if (cancel_ == nullptr) layout->addStretch(1);
    layout->addWidget(confirm_, 1);
  } else {
    layout->addStretch(1);
  }

  focusCancelOnShow_ = options.destructive && cancel_ != nullptr;
  auto* padded = new DefaultPadding(row, {.factor = options.paddingFactor}, this);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(padded);
}

void AlertButtons::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Once, when first shown: by then the buttons stand in their dialog, whose
  // focus this sets.
  if (std::exchange(focusCancelOnShow_, false)) cancel_->setFocus(Qt::OtherFocusReason);
}

}  // namespace zunaro
