#include "widgets/company/color_picker_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>

#include "feedback/feedback.h"
#include "provider/color_picker_widget_provider.h"
#include "translations/translations.h"
#include "widgets/company/color_picker_area.h"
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

  const ThemePalette palette = KitTheme::brandPalette();
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(24, 0, 24, 0);
  buttons->setSpacing(12);
  ButtonApp::Options cancel;
  cancel.text = Translations::tr(QStringLiteral("cancelar"));
  cancel.color = palette.l90;
  cancel.textColor = QColor::fromRgba(0xFF232323);
  cancel.height = 46;
  cancel.onPressed = [this] { reject(); };
  cancel_ = new ButtonApp(cancel, card());
  cancel_->setObjectName(QStringLiteral("cancelColor"));
  buttons->addWidget(cancel_, 1);
  ButtonApp::Options select;
  select.text = Translations::tr(QStringLiteral("selecionar"));
  select.color = palette.l30;
  select.textColor = Qt::white;
  select.height = 46;
  select.onPressed = [this] {
    if (provider_) provider_->select();
  };
  select_ = new ButtonApp(select, card());
  select_->setObjectName(QStringLiteral("selectColor"));
  buttons->addWidget(select_, 1);
  column->addLayout(buttons);
  card()->setMinimumWidth(ColorPickerArea::kWidth + 100);
  holderLink_.own(provider_);
}

QCoro::Task<void> openColorPicker(QWidget* context, QString title,
                                  std::function<void(const QColor&)> onSelect, QColor colour,
                                  Feedback* feedback) {
  Q_UNUSED(context);  // kit dialogs go over the main window
  try {
    auto* dialog = new QPointer<ColorPickerWidget>();
    auto* provider = new ColorPickerWidgetProvider(
        colour,
        [onSelect = std::move(onSelect), dialog](const QColor& chosen) {
          if (onSelect) onSelect(chosen);
          if (*dialog) (*dialog)->accept();
        },
        feedback);
    auto* shown = new ColorPickerWidget(provider, title);
    *dialog = shown;
    // The pointer lives as long as the dialog's holder that uses it.
    QObject::connect(provider, &QObject::destroyed, [dialog] { delete dialog; });
    QCoro::Task<int> closing = DialogService::instance().show(shown);
    co_await std::move(closing);
  } catch (const std::exception& error) {
    if (feedback != nullptr) {
      feedback->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

}  // namespace zunaro
