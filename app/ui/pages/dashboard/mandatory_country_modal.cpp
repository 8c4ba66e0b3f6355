/*
 * Asks for the company's country in a dialog that stays open until a save succeeds. showIfNeeded()
 * checks the session, creates a provider and shows the dialog around it. The dialog follows that
 * provider, and refresh() brings the country field and the save button in line with its state.
 * Taps go the other way: the field asks the provider for the picker, and the button runs
 * saveAndClose(), which accepts the dialog once the provider reports a save.
 */
#include "pages/dashboard/mandatory_country_modal.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "models/company.h"
#include "provider/mandatory_country_modal_provider.h"
#include "provider/auth_provider.h"
#include "routes/navigation_service.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/toast_overlay.h"

namespace zunaro {
namespace {

constexpr int kCountryGlobeSize = 72;

// The round globe badge at the top: the brand colour on a light tint of it,
// read when it paints, so a change of the brand while the prompt is open
// shows at once.
class CountryGlobeBadge : public QLabel {
 public:
  // The size is fixed because paintEvent() draws from the constant and not from the widget's
  // actual size.
  explicit CountryGlobeBadge(QWidget* parent) : QLabel(parent) {
    setFixedSize(kCountryGlobeSize, kCountryGlobeSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QColor colour = KitTheme::current().primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = colour;
    tint.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(0, 0, kCountryGlobeSize, kCountryGlobeSize));
    // Leaves 24 % free on each side: 72 * 0.24 = 17.28, so the icon gets a centred square of
    // 37.44.
    const qreal inset = kCountryGlobeSize * 0.24;
    paintKitIcon(painter, KitIcon::Globe,
                 QRectF(inset, inset, kCountryGlobeSize - 2 * inset, kCountryGlobeSize - 2 * inset),
                 colour);
  }
};

QLabel* countryModalText(const QString& name, const QString& text, const QString& style,
                         QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  // Plain text keeps Qt from reading markup into a translated string.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(style);
  return label;
}

}  // namespace

MandatoryCountryModal::MandatoryCountryModal(MandatoryCountryModalProvider* provider,
                                             QWidget* parent)
    : KitDialog(parent), provider_(provider) {
  setObjectName(QStringLiteral("mandatoryCountryModal"));
  setBarrierDismissible(false);
  // Makes the dialog the owner, so the provider is deleted along with it.
  provider_->setParent(this);
  card()->setFixedWidth(460);
  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(32, 32, 32, 28);
  layout->setSpacing(14);

  auto* globe = new CountryGlobeBadge(card());
  globe->setObjectName(QStringLiteral("globe"));
  layout->addWidget(globe, 0, Qt::AlignHCenter);
  layout->addSpacing(4);

  layout->addWidget(countryModalText(
      QStringLiteral("title"), Translations::tr(QStringLiteral("tituloModalPaisObrigatorio")),
      QStringLiteral("font-size: 17pt; font-weight: bold; color: #232323;"), card()));
  layout->addWidget(
      countryModalText(QStringLiteral("description"),
                       Translations::tr(QStringLiteral("descricaoModalPaisObrigatorio")),
                       QStringLiteral("font-size: 11pt; color: #555555;"), card()));
  layout->addSpacing(6);

  // A layout of its own for the field, so that refresh() can swap the widget without disturbing
  // its place between title and button.
  fieldSlot_ = new QVBoxLayout();
  fieldSlot_->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(fieldSlot_);
  layout->addSpacing(6);

  save_ = new ButtonApp({.text = Translations::tr(QStringLiteral("salvar")), .height = 50}, card());
  save_->setObjectName(QStringLiteral("save"));
  layout->addWidget(save_);

  // Comes last because refresh() writes to fieldSlot_ and save_, which must exist by then.
  holderLink_.follow(this, provider_, &MandatoryCountryModal::refresh);
}

// Out of line: the header only declares the provider.
MandatoryCountryModalProvider& MandatoryCountryModal::provider() const {
  return *provider_;
}

// A company with id 5 and country "  " is asked about when the user has admin permission; with id
// 0, or with any visible text as country, it is not.
bool MandatoryCountryModal::isNeeded(const Company& company, bool hasAdminPermission) {
  return company.id >= 1 && company.country.trimmed().isEmpty() && hasAdminPermission;
}

// QDialog sends Esc here, so the empty body keeps the dialog open. accept() does not pass through
// it.
void MandatoryCountryModal::reject() {
  // Only a saved country closes the prompt.
}

void MandatoryCountryModal::closeEvent(QCloseEvent* event) {
  // The result is Accepted only after accept(), so a close that belongs to a successful save goes
  // through and any other is ignored.
  if (result() == QDialog::Accepted) {
    KitDialog::closeEvent(event);
    return;
  }
  event->ignore();
}

void MandatoryCountryModal::refresh() {
  if (!provider_) return;
  // The field is rebuilt for each state: it takes its value when made.
  InputClicable::Options options;
  options.hint = Translations::tr(QStringLiteral("selecioneUmPais"));
  if (const auto& country = provider_->country()) {
    options.value = CountryCatalog::label(*country);
  }
  options.error = provider_->countryError();
  // Captures the guarded pointer instead of this, so a tap after the provider is gone does
  // nothing.
  options.onTap = [provider = provider_] {
    if (provider) fireAndForget(provider->openCountryPicker());
  };
  auto* field = new InputClicable(std::move(options), card());
  field->setObjectName(QStringLiteral("country"));
  // The first call finds no field and adds one; later calls put the new field in the old one's
  // place. deleteLater() lets a handler of the old field that is still running finish first.
  if (field_) {
    fieldSlot_->replaceWidget(field_, field);
    field_->deleteLater();
  } else {
    fieldSlot_->addWidget(field);
  }
  field_ = field;

  // Starts from the button's current options, so its text and height survive and only the loading
  // state and the handler change.
  ButtonApp::Options button = save_->options();
  button.isLoading = provider_->isLoading();
  button.onPressed = [this] { fireAndForget(saveAndClose()); };
  save_->setOptions(std::move(button));
}

QCoro::Task<void> MandatoryCountryModal::saveAndClose() {
  // The dialog can be destroyed while the save is under way, so it is checked before accept(). A
  // failed save leaves it open for another try.
  QPointer<MandatoryCountryModal> self(this);
  QCoro::Task<bool> saving = provider_->save();
  const bool saved = co_await std::move(saving);
  if (self && saved) accept();
}

QCoro::Task<void> MandatoryCountryModal::showIfNeeded(AppScope& scope, QWidget* parent) {
  // The prompt goes over the main window like every kit dialog; the page
  // only says who asks.
  Q_UNUSED(parent);
  try {
    auto* auth = scope.authProvider();
    // Leaves before anything is created when there is no session or nobody to ask.
    if (!auth || !isNeeded(auth->user().company, auth->hasAdminPermission())) co_return;
    auto* provider = new MandatoryCountryModalProvider(
        scope.get<Api>(), auth, scope.find<Feedback>(), CountryPickerDialog::opener());
    QCoro::Task<int> shown = scope.get<DialogService>().show(new MandatoryCountryModal(provider));
    // Resumes when the dialog has closed, which is what makes callers wait for the answer.
    co_await std::move(shown);
  } catch (const std::exception& error) {
    ToastOverlay::showMessage(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
