#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "feedback/feedback.h"
#include "models/product_option_group.h"
#include "service/api/api_reply.h"
#include "provider/notifier_default.h"
#include "utils/enum/option_group_selection_type_enum.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// One editable option row of the option group form: its stored id (none
// for a row not stored yet) and four texts.
class OptionDraft {
 public:
  explicit OptionDraft(std::optional<qint64> id = std::nullopt, const QString& name = {},
                       double extraValue = 0, std::optional<qint64> minPerItem = std::nullopt,
                       std::optional<qint64> maxPerItem = std::nullopt);

  std::optional<qint64> id;
  TextEditingController name;
  // Money as shown ("R$ 0,00" for an empty row).
  TextEditingController extraValue;
  TextEditingController minPerItem;
  TextEditingController maxPerItem;

  bool isNamed() const { return !name.text().trimmed().isEmpty(); }
  // {name, extra_value} and, for a quantity group, the limits per item
  // that read as whole numbers.
  Json toCreatePayload(bool isQuantity) const;
};

// The option group form: a new group is created with its options in one
// request; an existing one is updated, then its options are deleted,
// updated and created one request after another, and the group is read
// again. Every option request is checked: the ones that failed are named
// in a warning once the group was read again.
class ProductOptionGroupRegisterProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(ProductOptionGroupRegisterProvider)

 public:
  // The saved group; none for a create that succeeded without a record.
  using OnSaved = std::function<void(const std::optional<ProductOptionGroup>& saved)>;

  ProductOptionGroupRegisterProvider(Api* api, Feedback* feedback,
                                     std::optional<ProductOptionGroup> group, OnSaved onSaved,
                                     QObject* parent = nullptr);
  ~ProductOptionGroupRegisterProvider() override;

  // A group whose id is below 1 counts as new.
  bool isNew() const { return !group_ || group_->id < 1; }
  const std::optional<ProductOptionGroup>& group() const { return group_; }

  TextEditingController& name() { return name_; }
  FocusNode& nameFocus() { return nameFocus_; }
  const QString& nameError() const { return nameError_; }
  OptionGroupSelectionTypeEnum selectionType() const { return selectionType_; }
  void setSelectionType(OptionGroupSelectionTypeEnum type) { setAndNotify(selectionType_, type); }
  bool isRequired() const { return isRequired_; }
  void setIsRequired(bool value) { setAndNotify(isRequired_, value); }
  TextEditingController& minSelect() { return minSelect_; }
  TextEditingController& maxSelect() { return maxSelect_; }

  const std::vector<std::unique_ptr<OptionDraft>>& options() const { return options_; }
  const QList<qint64>& removedIds() const { return removedIds_; }
  void addOption();
  void removeOption(int index);

  // The checks in order; the first failure says why and stops.
  bool validate();
  // The group body; `withOptions` adds the named rows' bodies (create).
  Json buildGroupPayload(bool withOptions) const;
  [[nodiscard]] QCoro::Task<void> save();

 private:
  void initFields();
  // The option requests of an existing group; answers the names of the
  // options whose request failed.
  [[nodiscard]] QCoro::Task<QStringList> syncOptions(qint64 groupId);
  void showRefusal(const ApiError& error);

  Api* api_{};
  std::optional<ProductOptionGroup> group_;
  OnSaved onSaved_;
  TextEditingController name_;
  FocusNode nameFocus_;
  QString nameError_;
  OptionGroupSelectionTypeEnum selectionType_{OptionGroupSelectionTypeEnum::single};
  bool isRequired_{false};
  TextEditingController minSelect_;
  TextEditingController maxSelect_;
  std::vector<std::unique_ptr<OptionDraft>> options_;
  QList<qint64> removedIds_;
};

}  // namespace zunaro
