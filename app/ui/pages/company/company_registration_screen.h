#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>

#include "provider/company_registration_screen_provider.h"
#include "utils/files/file_utils.h"
#include "widgets/kit/toolbar_app.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class ButtonApp;
class InputApp;
class InputClicable;
class PhoneNumberField;

// What the company registration is built from.
struct CompanyRegistrationScreenDeps {
  Api* api{};
  AuthProvider* auth{};
  ThemeProvider* theme{};
  Feedback* feedback{};
  FileAccess files{};
  ToolbarDeps toolbar{};
};

// The route "/company/registration", where a signed-in user without a
// company registers it: banner, logo, name, phone, country, document and
// the four brand colours. It cannot be left by going back; the user menu
// in its bar stays available.
class CompanyRegistrationScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CompanyRegistrationScreen(CompanyRegistrationScreenDeps deps, QWidget* parent = nullptr);
  ~CompanyRegistrationScreen() override;

  CompanyRegistrationScreenProvider& provider() const { return *provider_; }
  QWidget* logoTile() const { return logo_; }
  InputApp* nameInput() const { return name_; }
  PhoneNumberField* phoneField() const { return phone_; }
  InputClicable* countryField() const { return country_; }
  QLabel* documentLabel() const { return documentLabel_; }
  InputApp* documentInput() const { return document_; }
  // The four colour fields: primary, secondary, tertiary, other details.
  InputClicable* colorField(int index) const { return colorFields_.at(std::size_t(index)); }
  ButtonApp* saveButton() const { return save_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  void guardRoute();
  void applyDocumentKind();
  void rebuildCountryField();
  void rebuildColorField(int index);

  CompanyRegistrationScreenDeps deps_;
  CompanyRegistrationScreenProvider* provider_{};
  QWidget* logo_{};
  InputApp* name_{};
  PhoneNumberField* phone_{};
  QVBoxLayout* countrySlot_{};
  InputClicable* country_{};
  QString shownCountry_;
  QLabel* documentLabel_{};
  InputApp* document_{};
  std::optional<bool> documentBrazilian_;
  std::array<QVBoxLayout*, 4> colorSlots_{};
  std::array<InputClicable*, 4> colorFields_{};
  std::array<QColor, 4> shownColors_{};
  ButtonApp* save_{};
  bool guarded_{false};
};

}  // namespace zunaro
