/*
 * Builds a settings page from a card with a switch and a key field and, for some countries, a
 * payment gateway section below it. Both controls edit the settings holder directly: the switch
 * and the key write to its configuration, and the key's text lives in the holder's controller. The
 * holder's changed signal runs refresh, which brings the switch value and the key's error back to
 * the screen. The gateway section works on a separate provider and takes no part in that loop.
 */
#include "widgets/settings/settings_pix_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "provider/settings_screen_provider.h"
#include "payment/payment_utils.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"
#include "widgets/settings/settings_page_parts.h"
#include "widgets/settings/settings_payment_gateway_widget.h"
#include "provider/settings_payment_gateway_widget_provider.h"

namespace zunaro {
namespace {

namespace form = form_parts;

}  // namespace

// The settings are kept by reference, so the holder must outlive this widget. deps is moved from
// in the initializer list; the body has to read deps_ instead.
SettingsPixWidget::SettingsPixWidget(SettingsScreenProvider& settings, SettingsPixDeps deps,
                                     QWidget* parent)
    : QWidget(parent), settings_(settings), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("settingsPixWidget"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(20);

  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("pixCard"));
  card->setStyleSheet(
      QStringLiteral("#pixCard{background:white;border:1px solid #E2E5EA;border-radius:12px;}"));
  auto* inner = new QVBoxLayout(card);
  inner->setContentsMargins(20, 18, 20, 20);
  inner->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->addWidget(kitIconLabel(QStringLiteral("qr_code"), 22, KitThemeColor::primary(), card));
  header->addWidget(form::text(Translations::tr("configuracoes_do_pix"), 18, 700,
                               QColor::fromRgba(0xFF232323), card),
                    1);
  inner->addLayout(header);

  inner->addWidget(form::sectionLabel(Translations::tr("gerar_qr_code"), card));
  SwitchAppOptions switchOptions;
  switchOptions.label = Translations::tr("descricao_impressao_pix");
  switchOptions.value = settings_.configuration().pixPrintQrcode;
  switchOptions.onChanged = settings_page::writeToCopy(&settings_, &Configuration::pixPrintQrcode);
  printSwitch_ = new SwitchApp(switchOptions, card);
  printSwitch_->setObjectName(QStringLiteral("pixPrintSwitch"));
  inner->addWidget(printSwitch_);

  // The pointer is copied so that the help callback doesn't depend on this widget. With no
  // feedback the help link does nothing.
  Feedback* feedback = deps_.feedback;
  inner->addWidget(form::labelWithHelp(
      Translations::tr("chave_pix"),
      [feedback] {
        if (feedback == nullptr) return;
        AlertOptions options;
        options.ownText = true;
        QCoro::Task<AlertAnswer> shown =
            feedback->alert(Translations::tr("ajuda_chave_pix"), options);
        fireAndForget(std::move(shown));
      },
      card));
  inner->addWidget(
      form::text(Translations::tr("instrucoes_chave_pix_widget"), 14, 400, form::kDarkGrey, card));

  InputApp::Options keyOptions;
  keyOptions.controller = &settings_.pixKeyController();
  keyOptions.focusNode = &settings_.pixKeyFocus();
  keyOptions.hint = Translations::tr("cole_aqui");
  keyOptions.maxLength = 77;
  keyOptions.minLines = 1;
  keyOptions.maxLines = 3;
  keyOptions.keyboardType = InputApp::KeyboardType::multiline;
  keyOptions.textCapitalization = InputApp::TextCapitalization::none;
  keyOptions.textInputAction = InputApp::TextInputAction::next;
  keyOptions.blockEmoji = true;
  // notify follows the write, so listeners already read the new key.
  keyOptions.onChanged = [this](const QString& text) {
    // Stored as typed; the save trims it.
    settings_.configuration().pixKey = text;
    settings_.notify();
  };
  SettingsScreenProvider* holder = &settings_;
  keyOptions.onEditingComplete = [holder] { holder->pixKeyFocus().nextFocus(); };
  keyField_ = new InputApp(keyOptions, card);
  keyField_->setObjectName(QStringLiteral("pixKeyField"));
  inner->addWidget(keyField_);
  column->addWidget(card);

  // Decided once, at construction: refresh never looks at the country again, so another country
  // needs a new page.
  if (PaymentUtils::onlinePaymentAvailableForCountry(deps_.country)) {
    // Made without a parent because the section takes it over.
    auto* provider = new SettingsPaymentGatewayWidgetProvider(deps_.api, deps_.feedback, deps_.can,
                                                              deps_.launcher);
    gateway_ = new SettingsPaymentGatewayWidget(provider, deps_.feedback, this);
    column->addWidget(gateway_);
  }
  column->addStretch(1);

  // Connected last, since refresh uses printSwitch_ and keyField_ without a null check.
  connect(&settings_, &NotifierDefault::changed, this, &SettingsPixWidget::refresh);
  refresh();
}

// Sets options just where they differ. If the holder has true and the switch shows false, the
// switch is updated once; the next call finds them equal and leaves it alone, so typing a key
// doesn't reset the switch.
void SettingsPixWidget::refresh() {
  SwitchAppOptions switchOptions = printSwitch_->options();
  if (switchOptions.value != settings_.configuration().pixPrintQrcode) {
    switchOptions.value = settings_.configuration().pixPrintQrcode;
    printSwitch_->setOptions(switchOptions);
  }
  // The holder gives a translation key or nothing; nothing becomes an empty text, which clears an
  // earlier error.
  const QString error =
      settings_.pixKeyError() ? Translations::tr(*settings_.pixKeyError()) : QString();
  if (keyField_->options().error != error) {
    InputApp::Options keyOptions = keyField_->options();
    keyOptions.error = error;
    keyField_->setOptions(keyOptions);
  }
}

}  // namespace zunaro
