#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

#include "models/configuration.h"
#include "models/online_order_type.h"
#include "widgets/settings/settings_delivery_cards.h"

// QVBoxLayout, InputApp, KitText, SettingsScreenProvider and SwitchApp are
// declared with the cards.
namespace zunaro {

// The delivery page of the settings screen: the online store, stock on the
// menu, the delivery fee modes, table orders, delivery times, the address
// notice and the order types, all edited in the screen's copy of the
// configuration. The error box reads the signed-in company.
// Not an editor of its own: the settings screen's frame saves its fields.
class SettingsDeliveryWidget : public QWidget {
  Q_OBJECT

 public:
  // When a switch takes taps.
  enum class EnabledWhen { always, showOnlineMenu, useStock };
  // One switch: its card, the label above it (none: no label), its row's
  // description, the setting (of the configuration or of its online order
  // types), when it is enabled and the note box shown while it is on (its
  // text's key; for the online store's link notes, the menu entry they
  // name).
  struct Row {
    const char* card;
    const char* label;
    const char* description;
    bool Configuration::*key;
    bool OnlineOrderType::*typeKey;
    EnabledWhen enabledWhen;
    const char* note;
  };
  static const QList<Row>& rows();
  // The cards, top to bottom.
  static const QStringList& cardNames();

  explicit SettingsDeliveryWidget(SettingsScreenProvider& settings, QWidget* parent = nullptr);

  SwitchApp* switchFor(bool Configuration::*key) const;
  SwitchApp* switchFor(bool OnlineOrderType::*key) const;
  QWidget* card(const QString& name) const { return cards_.value(name); }
  // The note shown under a switch while it is on.
  QWidget* noteFor(bool Configuration::*key) const;
  QWidget* errorsBox() const { return errors_; }
  QWidget* companyBlock() const { return companyBlock_; }
  QWidget* paymentBlock() const { return paymentBlock_; }
  KitText* hoursLine() const { return hoursLine_; }
  KitText* addressLine() const { return addressLine_; }
  QWidget* cepWarning() const { return feeAndAddress_.cepWarning(); }
  QWidget* orderTypeNote() const { return orderTypeNote_; }
  KitText* noticeCounter() const { return feeAndAddress_.noticeCounter(); }
  QWidget* fixedFeeBox() const { return feeAndAddress_.fixedFeeBox(); }
  QWidget* perKmBox() const { return feeAndAddress_.perKmBox(); }
  QWidget* withoutFreightBox() const { return feeAndAddress_.withoutFreightBox(); }
  QWidget* neighborhoodTile() const { return feeAndAddress_.neighborhoodTile(); }
  InputApp* field(int which) const { return fields_.value(which); }

  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SettingsDeliveryCards::Makers cardMakers();
  SwitchApp* addSwitch(int row, QVBoxLayout* body, QWidget* parent);
  void addRows(const char* card, QVBoxLayout* body, QWidget* parent);
  void addStoreErrors(QVBoxLayout* body, QWidget* parent);
  void addTimeFields(QVBoxLayout* body, QWidget* parent);
  InputApp* addField(int which, QVBoxLayout* body, QWidget* parent, int maxLength, int minLines,
                     int maxLines);
  std::function<void(bool)> changeFor(const Row& row);

  SettingsScreenProvider& settings_;
  SettingsDeliveryCards feeAndAddress_;
  QList<SwitchApp*> switches_;
  QHash<int, QWidget*> notes_;  // by row
  QHash<QString, QWidget*> cards_;
  QHash<int, InputApp*> fields_;  // by SettingsText
  QWidget* errors_{};
  QWidget* companyBlock_{};
  QWidget* paymentBlock_{};
  KitText* hoursLine_{};
  KitText* addressLine_{};
  QWidget* orderTypeNote_{};
};

}  // namespace zunaro
