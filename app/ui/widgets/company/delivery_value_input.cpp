/*
 * Lays out the delivery fee field with a retry button, a settings button and an error line below.
 * The text lives in the provider's controller, and each edit passes through the currency mask
 * first. The buttons only call the provider; its changed signal then runs refresh, which decides
 * what is visible. The provider is not taken over here, so its owner must keep it alive while this
 * widget can be used.
 */
#include "widgets/company/delivery_value_input.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr int kFeeButtonSide = 35;

// A square button under an empty label, so that it lines up with the field.
QWidget* feeButtonColumn(ButtonApp* button, QWidget* parent) {
  auto* column = new QWidget(parent);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  // The stretch takes the spare height above the button and so pushes it to the bottom of the row.
  layout->addStretch(1);
  // The buttons are created without a parent; from here on the column owns them.
  button->setParent(column);
  layout->addWidget(button);
  return column;
}

}  // namespace

DeliveryValueInput::DeliveryValueInput(DeliveryValueInputProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  InputApp::Options options;
  options.controller = &provider->valueController();
  options.label = Translations::tr(QStringLiteral("valor_do_frete"));
  // The translated placeholder marks the place of the currency symbol with "#".
  options.hint = Translations::tr(QStringLiteral("placeholder_valor"))
                     .replace(u'#', CurrencyInputMask::getCurrencySymbol());
  options.keyboardType = InputApp::KeyboardType::number;
  options.textInputAction = InputApp::TextInputAction::next;
  options.fillColor = QColor::fromRgba(0xFFF4F4F4);
  // Shared, so that every copy of the formatter below works on the same mask.
  auto mask = std::make_shared<CurrencyInputMask>();
  options.inputFormatters.append([mask](const QString& before, const QString& after) {
    // The formatter gets no cursor position, so the end of each text stands in for it: typing 3
    // after "12" passes {"12", 2} and {"123", 3}. Only the masked text is handed back.
    return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
  });
  field_ = new InputApp(options, this);
  field_->setObjectName(QStringLiteral("deliveryValue"));
  row->addWidget(field_, 1);

  const KitTheme& theme = KitTheme::current();
  ButtonApp::Options retry;
  retry.icon = kitIcon(KitIcon::Refresh, QColor(Qt::white), 20);
  retry.iconSize = 20;
  retry.width = kFeeButtonSide;
  retry.height = kFeeButtonSide;
  retry.color = theme.secondary;
  retry.onPressed = [provider] { fireAndForget(provider->reload()); };
  refresh_ = new ButtonApp(retry);
  refresh_->setObjectName(QStringLiteral("deliveryValueRefresh"));
  // The column is kept as well as the button, because refresh hides the whole column so that the
  // field can take its width.
  refreshColumn_ = feeButtonColumn(refresh_, this);
  row->addWidget(refreshColumn_);

  ButtonApp::Options open;
  open.icon = KitPainting::icon(QStringLiteral("settings"));
  open.iconSize = 20;
  open.width = kFeeButtonSide;
  open.height = kFeeButtonSide;
  open.color = theme.primary;
  open.onPressed = [provider] { provider->openConfigurations(); };
  settings_ = new ButtonApp(open);
  settings_->setObjectName(QStringLiteral("deliveryValueSettings"));
  settingsColumn_ = feeButtonColumn(settings_, this);
  row->addWidget(settingsColumn_);
  layout->addLayout(row);

  KitText::Options style;
  style.style.size = 13;
  style.style.color = QColor::fromRgba(0xFFD32F2F);
  error_ = new KitText(QString(), style, this);
  error_->setObjectName(QStringLiteral("deliveryValueError"));
  layout->addWidget(error_);

  connect(provider, &NotifierDefault::changed, this, &DeliveryValueInput::refresh);
  // Sets the first state without waiting for a signal; it must come last, as it uses the columns
  // and the error line built above.
  refresh();
}

void DeliveryValueInput::refresh() {
  const bool failed = provider_->hasError();
  refreshColumn_->setVisible(failed);
  // Settings needs both a failure and the provider's consent, while retry shows on any failure.
  settingsColumn_->setVisible(failed && provider_->canOpenConfigurations());
  const std::optional<QString>& error = provider_->error();
  // The message has its own condition: it follows error(), not hasError(). With no error the line
  // is hidden and keeps its old text, and an unchanged text is not set again.
  error_->setVisible(error.has_value());
  if (error && error_->fullText() != *error) error_->setFullText(*error);
}

}  // namespace zunaro
