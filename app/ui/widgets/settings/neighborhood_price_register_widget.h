#pragma once

#include <functional>
#include <optional>

#include "models/neighborhood_delivery_price.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/holder_link.h"

class QPushButton;

namespace zunaro {

class Api;
class Feedback;
class InputApp;
class InputClicable;
class KitDialog;
class NeighborhoodPriceRegisterWidgetProvider;

// The neighbourhood price form: the country (through the country chooser),
// state and city on one row, the neighbourhood, the price typed as cents and
// "salvar".
class NeighborhoodPriceRegisterWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  explicit NeighborhoodPriceRegisterWidget(NeighborhoodPriceRegisterWidgetProvider* provider,
                                           QWidget* parent = nullptr);

  NeighborhoodPriceRegisterWidgetProvider& provider() const { return *provider_; }
  InputClicable* countryField() const { return country_; }
  InputApp* stateField() const { return state_; }
  InputApp* cityField() const { return city_; }
  InputApp* neighborhoodField() const { return neighborhood_; }
  InputApp* priceField() const { return price_; }

  // The form for `price` (none: empty) in a dialog ("neighborhoodPriceRegister")
  // that a tap outside does not close; a save hands the entry to `onSaved`
  // and closes it.
  static KitDialog* open(QWidget* context, Api* api, Feedback* feedback,
                         std::optional<NeighborhoodDeliveryPrice> price,
                         std::function<void(std::optional<NeighborhoodDeliveryPrice>)> onSaved);

 private:
  void refresh();

  NeighborhoodPriceRegisterWidgetProvider* provider_{};
  InputClicable* country_{};
  InputApp* state_{};
  InputApp* city_{};
  InputApp* neighborhood_{};
  InputApp* price_{};
  int stateLimit_{0};
  HolderLink holderLink_;
};

}  // namespace zunaro
