#pragma once

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace zunaro {

class AddressWithMapPin;
class Api;
class AuthProvider;
class CompanyBusinessHoursWidget;
class CompanyFormProvider;
class Feedback;
class InputApp;
class InputClicable;
class KitIconButton;

// The parts of the company form that only one mode shows: the registration's
// banner, country and document that follows the phone's country; the
// profile's document box, address with its map position, time zone,
// online-menu message and business hours. The screen lends it its title
// maker so that every title looks like the form's own.
class CompanyFormSections {
 public:
  // A field's title: icon (none: no icon), text key, parent; `label` gets the
  // caption for texts that change.
  using FieldTitle =
      std::function<QWidget*(const char* icon, const char* key, QWidget* parent, QLabel** label)>;

  CompanyFormSections(QWidget* screen, CompanyFormProvider& provider, Api* api, AuthProvider* auth,
                      Feedback* feedback, FieldTitle fieldTitle);

  // registration
  void addBanner(QVBoxLayout* form, QWidget* content);
  void addCountry(QVBoxLayout* form, QWidget* content);
  void rebuildCountryField();
  void applyDocumentKind();
  // both: the registration's document or the profile's Brazilian one.
  void addDocument(QVBoxLayout* form, QWidget* content);
  // profile
  void addProfileSections(QVBoxLayout* form, QWidget* content);
  void addHours(QVBoxLayout* form, QWidget* content);
  void refreshProfile();

  InputApp* documentInput() const { return document_; }
  InputClicable* countryField() const { return country_; }
  QLabel* documentLabel() const { return documentLabel_; }
  AddressWithMapPin* addressRow() const { return address_; }
  InputApp* timezoneInput() const { return timezone_; }
  KitIconButton* timezoneRefresh() const { return refreshTimezone_; }
  InputApp* messageInput() const { return message_; }
  CompanyBusinessHoursWidget* hoursWidget() const { return hours_; }

 private:
  QWidget* screen_;
  CompanyFormProvider& provider_;
  Api* api_;
  AuthProvider* auth_;
  Feedback* feedback_;
  FieldTitle fieldTitle_;
  InputApp* document_{};
  // registration
  QVBoxLayout* countrySlot_{};
  InputClicable* country_{};
  QString shownCountry_;
  QLabel* documentLabel_{};
  std::optional<bool> documentBrazilian_;
  // profile
  QWidget* documentBox_{};
  AddressWithMapPin* address_{};
  InputApp* timezone_{};
  KitIconButton* refreshTimezone_{};
  InputApp* message_{};
  CompanyBusinessHoursWidget* hours_{};
};

}  // namespace zunaro
