/*
 * Builds the colour dialog around a ColorPickerArea and shows it from a coroutine. Each colour
 * change in the picker is written to the provider at once, so confirming only has to call the
 * provider's select. The provider needs the callback that closes the dialog before the dialog
 * exists, so openColorPicker gives it a pointer that is filled in afterwards. Cancelling rejects
 * the dialog without calling the provider.
 */
#include "widgets/company/color_picker_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>

#include "feedback/feedback.h"
#include "provider/color_picker_widget_provider.h"
#include "translations/translations.h"
#include "widgets/company/color_picker_area.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/top_card.h"

namespace zunaro {

ColorPickerWidget::ColorPickerWidget(ColorPickerWidgetProvider* provider, const QString& title,
                                     const QString& subtitle, QWidget* parent)
    : KitDialog(parent), provider_(provider) {
  setObjectName(QStringLiteral("colorPickerDialog"));
  setBarrierDismissible(false);
  // The dialog becomes the provider's parent; provider_ is a QPointer, so the handlers below test
  // it before they use it.
  provider->setParent(this);
  card()->setMaximumWidth(kMaxWidth);
  auto* column = new QVBoxLayout(card());
  column->setContentsMargins(0, 0, 0, 20);
  column->setSpacing(16);

  TopCard::Options top;
  top.icon = KitPainting::icon(QStringLiteral("palette"));
  top.title = subtitle.isEmpty() ? title : title + QStringLiteral(" – ") + subtitle;
  column->addWidget(new TopCard(top, card()));

  picker_ = new ColorPickerArea(provider->currentColor(), card());
  column->addWidget(picker_, 0, Qt::AlignHCenter);
  connect(picker_, &ColorPickerArea::colorChanged, this, [this](const QColor& color) {
    if (provider_) provider_->setCurrentColor(color);
  });

  AlertButtons::Options pair;
  pair.confirmText = Translations::tr(QStringLiteral("selecionar"));
  pair.onConfirm = [this] {
    if (provider_) provider_->select();
  };
  pair.onCancel = [this] { reject(); };
  pair.paddingFactor = 0;
  auto* buttons = new AlertButtons(std::move(pair), card());
  buttons->setContentsMargins(24, 0, 24, 0);
  cancel_ = buttons->cancelButton();
  cancel_->setObjectName(QStringLiteral("cancelColor"));
  select_ = buttons->confirmButton();
  select_->setObjectName(QStringLiteral("selectColor"));
  column->addWidget(buttons);
  // The card is never narrower than the picker plus 100: 300 + 100 = 400, and it may grow to
  // kMaxWidth, 700.
  card()->setMinimumWidth(ColorPickerArea::kWidth + 100);
  holderLink_.own(provider_);
}

QCoro::Task<void> openColorPicker(QWidget* context, QString title,
                                  std::function<void(const QColor&)> onSelect, QColor colour,
                                  Feedback* feedback) {
  Q_UNUSED(context);  // kit dialogs go over the main window
  try {
    // Held on the heap so that the callback and the destroyed handler share one pointer; it stays
    // null until the dialog is built.
    auto* dialog = new QPointer<ColorPickerWidget>();
    auto* provider = new ColorPickerWidgetProvider(
        colour,
        [onSelect = std::move(onSelect), dialog](const QColor& chosen) {
          if (onSelect) onSelect(chosen);
          // onSelect has run by now and may have led to the dialog's deletion; the QPointer is
          // then null and accept is skipped.
          if (*dialog) (*dialog)->accept();
        },
        feedback);
    auto* shown = new ColorPickerWidget(provider, title);
    *dialog = shown;
    // The pointer lives as long as the dialog's holder that uses it.
    QObject::connect(provider, &QObject::destroyed, [dialog] { delete dialog; });
    QCoro::Task<int> closing = DialogService::instance().show(shown);
    // Awaited inside the try, so an exception from showing the dialog reaches the toast as well.
    co_await std::move(closing);
  } catch (const std::exception& error) {
    if (feedback != nullptr) {
      feedback->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

}  // namespace zunaro
