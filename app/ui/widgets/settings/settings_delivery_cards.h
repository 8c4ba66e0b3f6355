#pragma once

#include <QWidget>

#include <functional>

#include "models/configuration.h"

class QVBoxLayout;

namespace zunaro {

class InputApp;
class KitText;
class SettingsScreenProvider;
class SwitchApp;

// The delivery page's fee and address cards: the fee modes with the fields
// each one opens, the neighbourhood prices tile, the notice to clients with
// its counter and the postcode warning. The page lends it the way it makes a
// switch of its table, a row group and a text field, so that every switch
// and field stays the page's own.
class SettingsDeliveryCards {
 public:
  // The most the notice to clients may hold.
  static constexpr int kNoticeMax = 250;

  struct Makers {
    // The switch of the page's table row `row`, added to `body`.
    std::function<SwitchApp*(int row, QVBoxLayout* body, QWidget* parent)> addSwitch;
    // The switches (and their notes) of one card of the page's table.
    std::function<void(const char* card, QVBoxLayout* body, QWidget* parent)> addRows;
    // A text field of the settings' copy (`which` is a SettingsText).
    std::function<InputApp*(int which, QVBoxLayout* body, QWidget* parent, int maxLength,
                            int minLines, int maxLines)>
        addField;
  };

  SettingsDeliveryCards(SettingsScreenProvider& settings, Makers makers);

  void addFeeCard(QVBoxLayout* body, QWidget* parent);
  void addAddressCard(QVBoxLayout* body, QWidget* parent);
  // Shows the fee fields, the tile, the counter and the warning for `c`.
  void refresh(const Configuration& c);

  KitText* noticeCounter() const { return counter_; }
  QWidget* cepWarning() const { return cepWarning_; }
  QWidget* fixedFeeBox() const { return fixedBox_; }
  QWidget* perKmBox() const { return perKmBox_; }
  QWidget* withoutFreightBox() const { return withoutFreightBox_; }
  QWidget* neighborhoodTile() const { return neighborhoodTile_; }

 private:
  SettingsScreenProvider& settings_;
  Makers makers_;
  KitText* counter_{};
  QWidget* cepWarning_{};
  QWidget* fixedBox_{};
  QWidget* perKmBox_{};
  QWidget* withoutFreightBox_{};
  QWidget* neighborhoodTile_{};
};

}  // namespace zunaro
