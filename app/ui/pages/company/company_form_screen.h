#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

#include "provider/company_form_provider.h"
#include "utils/files/file_utils.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class AddressWithMapPin;
class ButtonApp;
class CompanyBusinessHoursWidget;
class CompanyLogoTile;
class FormFrame;
class ImageCacheManager;
class InputApp;
class InputClicable;
class KitIconButton;
class PhoneNumberField;

// What the company form is built from; a mode uses only its own parts.
struct CompanyFormScreenDeps {
  Api* api{};
  AuthProvider* auth{};
  ThemeProvider* theme{};
  Feedback* feedback{};
  FileAccess files{};
  ToolbarDeps toolbar{};
  // profile: the stored logo, and "now" for the time zone.
  ImageCacheManager* images{};
  Clock clock{};
  // profile. None: the route "/map-picker" through the feedback.
  std::function<QCoro::Task<QVariant>(QVariantMap arguments)> pickLocation{};
};

// The company form in its two modes, one route each:
// - "/company/registration": a signed-in user without a company registers
//   it: banner, logo, name, phone, country, document and the four brand
//   colours. It cannot be left by going back; the user menu in its bar
//   stays available.
// - "/company/myCompany": the signed-in company's logo, name, phone,
//   document, address with its map position, time zone, online-menu
//   message, brand colours and business hours.
class CompanyFormScreen : public QWidget {
  Q_OBJECT

 public:
  using Mode = CompanyFormProvider::Mode;

  CompanyFormScreen(Mode mode, CompanyFormScreenDeps deps, QWidget* parent = nullptr);

  Mode mode() const { return provider_->mode(); }
  CompanyFormProvider& provider() const { return *provider_; }
  QWidget* logoTile() const;
  // Whether the logo tile shows a picture (picked or stored).
  bool logoShown() const;
  InputApp* nameInput() const { return name_; }
  PhoneNumberField* phoneField() const { return phone_; }
  InputApp* documentInput() const { return document_; }
  // The four colour fields: primary, secondary, tertiary, other details.
  InputClicable* colorField(int index) const { return colorFields_.at(std::size_t(index)); }
  ButtonApp* saveButton() const { return save_; }
  // registration
  InputClicable* countryField() const { return country_; }
  QLabel* documentLabel() const { return documentLabel_; }
  // profile
  QLabel* nameWarning() const { return nameWarning_; }
  AddressWithMapPin* addressRow() const { return address_; }
  InputApp* timezoneInput() const { return timezone_; }
  KitIconButton* timezoneRefresh() const { return refreshTimezone_; }
  InputApp* messageInput() const { return message_; }
  CompanyBusinessHoursWidget* hoursWidget() const { return hours_; }

 private:
  CompanyFormDeps holderDeps(Mode mode);
  QWidget* fieldTitle(const char* icon, const char* key, QWidget* parent, QLabel** label = nullptr);
  void addBanner(QVBoxLayout* form, QWidget* content);
  void addCountry(QVBoxLayout* form, QWidget* content);
  void addDocument(QVBoxLayout* form, QWidget* content);
  void addProfileSections(QVBoxLayout* form, QWidget* content);
  void addColors(QVBoxLayout* form, QWidget* content);
  void addHours(QVBoxLayout* form, QWidget* content);
  void applyDocumentKind();
  void rebuildCountryField();
  void rebuildColorField(int index);
  void refreshLogo();
  void refreshProfile();
  [[nodiscard]] QCoro::Task<void> loadLogo(QString url);

  CompanyFormScreenDeps deps_;
  CompanyFormProvider* provider_{};
  FormFrame* frame_{};
  CompanyLogoTile* logo_{};
  QByteArray logoBytes_;
  QString logoShown_;
  InputApp* name_{};
  PhoneNumberField* phone_{};
  InputApp* document_{};
  std::array<QVBoxLayout*, 4> colorSlots_{};
  std::array<InputClicable*, 4> colorFields_{};
  std::array<QColor, 4> shownColors_{};
  ButtonApp* save_{};
  // registration
  QVBoxLayout* countrySlot_{};
  InputClicable* country_{};
  QString shownCountry_;
  QLabel* documentLabel_{};
  std::optional<bool> documentBrazilian_;
  // profile
  QLabel* nameWarning_{};
  QWidget* documentBox_{};
  AddressWithMapPin* address_{};
  InputApp* timezone_{};
  KitIconButton* refreshTimezone_{};
  InputApp* message_{};
  CompanyBusinessHoursWidget* hours_{};
  HolderLink holderLink_;
};

}  // namespace zunaro
