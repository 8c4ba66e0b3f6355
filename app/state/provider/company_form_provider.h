#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <QCoroTask>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "models/company.h"
#include "provider/notifier_default.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/clock.h"
#include "utils/country_catalog.h"
#include "utils/images/image_data.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class AuthProvider;
class ThemeProvider;

// What the company form gives its holder: the REST client, the session and
// theme it updates, the feedback, a clock for the time zone, and the
// screen's pickers and sheet. A mode uses only its own pickers.
struct CompanyFormDeps {
  Api* api{};
  AuthProvider* auth{};
  ThemeProvider* theme{};
  Feedback* feedback{};
  Clock clock{};
  // Picks a file and crops it; none when either is cancelled.
  std::function<QCoro::Task<std::optional<ImageData>>()> pickLogo{};
  // Shows the colour dialog with a title and the colour now chosen; an
  // accepted colour goes to onSelect.
  std::function<QCoro::Task<void>(QString title, QColor colour,
                                  std::function<void(const QColor&)> onSelect)>
      pickColor{};
  // registration: shows the country chooser with these countries; a pick
  // calls onPick.
  std::function<QCoro::Task<void>(QList<CountryOption> countries,
                                  std::function<void(const CountryOption&)> onPick)>
      pickCountry{};
  // profile: opens the map picker with these arguments and answers what it
  // closed with. None: the route "/map-picker" through the feedback.
  std::function<QCoro::Task<QVariant>(QVariantMap arguments)> pickLocation{};
  // profile: opens the address sheet for the prefill, the picked position
  // and the callback of a save; answers what closes the sheet.
  using CloseSheet = std::function<void()>;
  std::function<CloseSheet(Company prefill, double latitude, double longitude,
                           std::function<void(std::optional<Company>)> onSaved)>
      openAddressSheet{};
};

// The company form in its two modes. Both take the name, phone, logo and
// the four brand colours and save them as one multipart form.
// - registration: a signed-in user's first company, with its country and
//   identity document: a CPF or CNPJ (digits only) for a Brazilian phone,
//   any identity text otherwise. It cannot be left but by registering.
// - profile: the signed-in company, with its document (Brazil only), the
//   address with its map position (saved by its own sheet), the time zone
//   and the online menu's message; save sends a partial update.
class CompanyFormProvider : public NotifierDefault {
  Q_OBJECT

 public:
  enum class Mode { registration, profile };

  static constexpr int kForeignDocumentLength = 20;

  CompanyFormProvider(Mode mode, CompanyFormDeps deps, QObject* parent = nullptr);
  ~CompanyFormProvider() override;

  Mode mode() const { return mode_; }
  // The brand colours a new form starts with (the profile's stand in for
  // a company without its own).
  static QColor defaultColor(Mode mode, int index);

  FormTextField<>& name() { return name_; }
  FormTextField<>& document() { return document_; }

  // The phone field's last value: its country and national digits.
  const QString& phoneCountryCode() const { return phoneIso_; }
  const QString& phoneDigits() const { return phoneDigits_; }
  void setPhone(const QString& iso, const QString& digits);

  const std::optional<ImageData>& logo() const { return logo_; }

  // The four colours: primary, secondary, tertiary, other details.
  QColor color(int index) const { return colors_.at(std::size_t(index)); }
  void setColor(int index, const QColor& color);
  QColor primaryColor() const { return color(0); }
  QColor secondaryColor() const { return color(1); }
  QColor tertiary() const { return color(2); }
  QColor outline() const { return color(3); }

  // Picks and crops a logo, kept as JPEG; a cancelled pick or crop changes
  // nothing.
  [[nodiscard]] QCoro::Task<void> addPhoto();
  // The colour dialog for colour `index` titled `title`.
  [[nodiscard]] QCoro::Task<void> openColorPicker(int index, QString title);
  // Checks and sends the form. A press while one runs is ignored.
  [[nodiscard]] QCoro::Task<void> save();

  // "AARRGGBB" in upper case.
  static QString colorText(const QColor& color);

  // registration --------------------------------------------------------
  // Whether the document is a Brazilian CPF or CNPJ (the phone is Brazilian).
  bool documentIsBrazilian() const;
  const CountryOption& selectedCountry() const { return selectedCountry_; }
  void setSelectedCountry(const CountryOption& country) { setAndNotify(selectedCountry_, country); }
  [[nodiscard]] QCoro::Task<void> openCountryPicker();
  // Never: the registration can only be left by registering or signing
  // out. Each attempt shows why.
  bool mayLeaveNow();
  // The registration as sent for these values.
  struct FormValues {
    QString name;
    QString document;
    QString phoneCountryCode;
    QString phoneDigits;
    QString country;
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor outline;
    std::optional<ImageData> logo;
  };
  static ApiMultipart buildForm(const FormValues& values);

  // profile -------------------------------------------------------------
  // The company the screen opened with, with the address saved since.
  const Company& company() const { return company_; }
  TextEditingController& messageController() { return message_; }
  const QString& changedName() const { return changedName_; }
  // The warning that the menu's link follows the name.
  bool showNameWarning() const;
  bool showDocument() const { return company_.country == QLatin1String("BR"); }
  // The stored thumbnail of the signed-in company, when it has one.
  std::optional<QString> logoThumb() const;
  const std::optional<QString>& systemTimezone() const { return systemTimezone_; }
  // The machine's offset from UTC now, as "-3:00:00.000000".
  void loadSystemTimezone();
  static QString offsetText(int seconds);
  [[nodiscard]] QCoro::Task<void> pickLocationOnMap();
  // The profile's partial update as sent now.
  ApiMultipart profileForm() const;

 private:
  void initProfile();
  // Shows a refusal's errors (unless shown or cancelled); false: a success.
  bool refused(const ApiReply<Json>& reply);
  // Whether the trimmed name has `minimum` characters; the field's error
  // and focus say so when not.
  bool acceptName(qsizetype minimum);
  [[nodiscard]] QCoro::Task<void> register_();
  [[nodiscard]] QCoro::Task<void> update();
  // The session now has the company: theme, toast, start route.
  void registered();
  [[nodiscard]] QCoro::Task<void> addressSaved(std::optional<Company> saved);
  void copyAddress(const Company& from);
  void toast(const QString& message, std::optional<ToastOverlayTypeEnum> type,
             std::optional<std::chrono::milliseconds> duration = std::nullopt);

  Mode mode_;
  CompanyFormDeps deps_;
  FormTextField<> name_;
  FormTextField<> document_;
  QString phoneIso_{QStringLiteral("BR")};
  QString phoneDigits_;
  std::optional<ImageData> logo_;
  std::array<QColor, 4> colors_;
  // registration
  CountryOption selectedCountry_;
  // profile
  Company company_;
  TextEditingController message_;
  QString openingName_;
  QString changedName_;
  std::optional<QString> systemTimezone_;
  CompanyFormDeps::CloseSheet closeSheet_;
};

}  // namespace zunaro
