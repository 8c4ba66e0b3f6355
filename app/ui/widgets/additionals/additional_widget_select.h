#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/additional.h"
#include "models/category.h"
#include "provider/notifier_default.h"

namespace zunaro {

class KitDialog;

// The add-on picker's state: the add-ons on offer (those of one category
// when given) and the choice handed to the opener as a list of one. This is
// the small form the order screens need; its rows come from a source the
// caller gives (the demo add-ons by default) until the add-on screens bring
// the catalogue's list.
class AdditionalWidgetSelectProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const QList<Additional>&)>;
  using Source = std::function<QList<Additional>()>;

  AdditionalWidgetSelectProvider(std::optional<Category> category, OnSelect onSelect,
                                 Source source = {}, QObject* parent = nullptr);

  const std::optional<Category>& category() const { return category_; }
  const QList<Additional>& items() const { return items_; }
  // A tap on a row.
  void select(const Additional& additional);

  // The demo company's add-ons: burgers (category 1), drinks (2) and pizzas
  // (3).
  static QList<Additional> demoAdditionals();

 private:
  std::optional<Category> category_;
  OnSelect onSelect_;
  QList<Additional> items_;
};

class AdditionalWidgetSelect : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit AdditionalWidgetSelect(AdditionalWidgetSelectProvider* provider,
                                  QWidget* parent = nullptr);
  ~AdditionalWidgetSelect() override;

  AdditionalWidgetSelectProvider* provider() const { return provider_; }

  // Opens the picker in a dialog (object name "additionalPicker", at most
  // 700 wide) that a tap outside does not close; "fechar" closes it without
  // a choice. A chosen add-on goes to onPick, then the dialog closes.
  static KitDialog* pick(QWidget* context, std::optional<Category> category,
                         std::function<void(const QList<Additional>&)> onPick,
                         AdditionalWidgetSelectProvider::Source source = {});

 private:
  AdditionalWidgetSelectProvider* provider_{};
};

}  // namespace zunaro
