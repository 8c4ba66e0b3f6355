#pragma once

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "provider/notifier_default.h"
#include "utils/country_catalog.h"

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;
enum class ToastOverlayTypeEnum;

// The state of one showing of the mandatory country prompt: the chosen
// country, the error line under the field and the save under way.
class MandatoryCountryModalProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Shows the chooser of these countries over the window; a pick calls
  // onPick. Completes when the chooser closes.
  using CountryPicker = std::function<QCoro::Task<void>(
      QList<CountryOption> countries, std::function<void(const CountryOption&)> onPick)>;

  // auth: the session whose company gets the saved country (null: the
  // country is saved, the session is left as it is).
  MandatoryCountryModalProvider(Api& api, AuthProvider* auth, Feedback* feedback = nullptr,
                                CountryPicker picker = {});

  const std::optional<CountryOption>& country() const { return country_; }
  const QString& countryError() const { return countryError_; }
  void setCountryError(QString error) { setAndNotify(countryError_, std::move(error)); }

  // A pick of the chooser: it becomes the chosen country and the error
  // line goes away.
  void chooseCountry(const CountryOption& country);
  // Opens the country chooser over the window; a pick lands in
  // chooseCountry. Completes when the chooser closes.
  [[nodiscard]] QCoro::Task<void> openCountryPicker();

  // Sends the chosen country as the company's. True when the prompt may
  // close: the server took it (the session's company follows when the
  // reply carries it). A refusal shows its errors and keeps the prompt;
  // without a choice, only the error line. Ignored while a save runs.
  [[nodiscard]] QCoro::Task<bool> save();

 private:
  void toast(const QString& message, ToastOverlayTypeEnum type);

  Api& api_;
  QPointer<AuthProvider> auth_;
  CountryPicker picker_;
  std::optional<CountryOption> country_;
  QString countryError_;
};

}  // namespace zunaro
