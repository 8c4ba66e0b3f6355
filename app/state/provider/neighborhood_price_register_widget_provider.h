#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "models/neighborhood_delivery_price.h"
#include "provider/notifier_default.h"
#include "utils/country_catalog.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The neighbourhood price form: country, state, city, neighbourhood and the
// price typed as cents. A form opened with an entry that has a uuid changes
// it (PUT); any other (a new entry, a copy) creates one (POST).
class NeighborhoodPriceRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(NeighborhoodPriceRegisterWidgetProvider)

 public:
  // Gets what the server saved; none when it answered without the entry.
  using OnSave = std::function<void(std::optional<NeighborhoodDeliveryPrice> saved)>;
  // Shows the country chooser over `countries` (favourites first) and hands
  // a pick to `onPick`.
  using CountryPicker = std::function<QCoro::Task<void>(
      QList<CountryOption> countries, std::function<void(const CountryOption&)> onPick)>;

  // The countries offered first, in this order.
  static QStringList favouriteCountries();

  // Fills the form from `price` when given (init).
  NeighborhoodPriceRegisterWidgetProvider(Api* api, Feedback* feedback,
                                          std::optional<NeighborhoodDeliveryPrice> price,
                                          OnSave onSave, CountryPicker picker = {},
                                          QObject* parent = nullptr);

  const std::optional<NeighborhoodDeliveryPrice>& price() const { return price_; }
  const CountryOption& selectedCountry() const { return selectedCountry_; }
  // The state takes 2 characters for Brazil, 20 for any other country.
  int stateMaxLength() const;

  OptionalErrorField& state() { return state_; }
  OptionalErrorField& city() { return city_; }
  OptionalErrorField& neighborhood() { return neighborhood_; }
  OptionalErrorField& priceText() { return priceText_; }

  // The price field's value: its digits as cents.
  double priceValue() const;
  // The request body from the fields as they stand.
  Json body() const;

  [[nodiscard]] QCoro::Task<void> openCountryPicker();
  // A country chosen: the state's length limit follows at once.
  void chooseCountry(const CountryOption& country);
  // Checks state, city, neighbourhood and price in that order; sends.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  void init();

  Api* api_{};
  std::optional<NeighborhoodDeliveryPrice> price_;
  OnSave onSave_;
  CountryPicker picker_;
  CountryOption selectedCountry_;
  OptionalErrorField state_;
  OptionalErrorField city_;
  OptionalErrorField neighborhood_;
  OptionalErrorField priceText_;
};

}  // namespace zunaro
