#pragma once

#include <QPointer>

#include <QCoroTask>

#include "provider/mandatory_country_modal_provider.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class AppScope;
class ButtonApp;
class Company;
class InputClicable;

// Asks for the company's country when it has none. It cannot be dismissed:
// no close control, Esc and a click outside do nothing; it closes once the
// country has been saved.
class MandatoryCountryModal : public KitDialog {
  Q_OBJECT

 public:
  // Takes the provider; it is disposed with the dialog.
  explicit MandatoryCountryModal(MandatoryCountryModalProvider* provider,
                                 QWidget* parent = nullptr);

  // Who is asked: a registered company (id 1 or more) without a country
  // (only spaces count as none), seen by a user who manages it (staff,
  // owner or admin).
  static bool isNeeded(const Company& company, bool hasAdminPermission);

  // Shows the prompt over the window when the signed-in user is asked, and
  // completes when it has closed (at once when it is not needed). Failures
  // end in an error toast; the caller goes on in every case. parent: the page
  // asking (the prompt itself goes over the main window).
  [[nodiscard]] static QCoro::Task<void> showIfNeeded(AppScope& scope, QWidget* parent);

  MandatoryCountryModalProvider& provider() const;
  InputClicable* countryField() const { return field_; }
  ButtonApp* saveButton() const { return save_; }

  // Esc and the window's close do not close it.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void refresh();
  QCoro::Task<void> saveAndClose();

  QPointer<MandatoryCountryModalProvider> provider_;
  QVBoxLayout* fieldSlot_{};
  InputClicable* field_{};
  ButtonApp* save_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
