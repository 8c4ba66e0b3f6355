/*
 * Holds the edit state of an option group and saves it. A new group goes out in one request with
 * its options inside; an existing one is updated first, then its options are deleted, updated or
 * created one by one, and the group is read back for the caller. The loading flag spans the whole
 * save and blocks adding and removing rows, since the option sync walks them by index across its
 * waits. Code that resumes after a wait checks that the holder still exists before touching it.
 */
#include "provider/product_option_group_register_provider.h"

#include <QPointer>
#include <QSet>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/register_form_send.h"
#include "service/api/product_option_group_service.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

namespace {

// A limit field: its trimmed text as a whole number, or none.
std::optional<qint64> wholeNumber(const QString& text) {
  // Empty text and text such as "3.5" both fail the conversion and give none, so callers cannot
  // tell a blank limit from an unreadable one.
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

Json numberOrNull(std::optional<qint64> value) {
  return value ? Json(*value) : Json(nullptr);
}

QString limitText(std::optional<qint64> value) {
  return value ? QString::number(*value) : QString();
}

}  // namespace

OptionDraft::OptionDraft(std::optional<qint64> id, const QString& name, double extraValue,
                         std::optional<qint64> minPerItem, std::optional<qint64> maxPerItem)
    : id(id),
      name(name),
      extraValue(CurrencyInputMask::formatDouble(extraValue)),
      minPerItem(limitText(minPerItem)),
      maxPerItem(limitText(maxPerItem)) {}

// An extra value that cannot be read as a number is sent as 0. The per-item limits go out only for
// a quantity group, and a blank one is left out of the body instead of being sent as null.
Json OptionDraft::toCreatePayload(bool isQuantity) const {
  JsonObject body;
  body["name"] = jsonString(name.text().trimmed());
  bool ok = false;
  const double extra = CurrencyInputMask::unformat(extraValue.text()).toDouble(&ok);
  body["extra_value"] = ok ? extra : 0.0;
  if (isQuantity) {
    if (const auto min = wholeNumber(minPerItem.text())) body["min_per_item"] = *min;
    if (const auto max = wholeNumber(maxPerItem.text())) body["max_per_item"] = *max;
  }
  return Json(std::move(body));
}

ProductOptionGroupRegisterProvider::ProductOptionGroupRegisterProvider(
    Api* api, Feedback* feedback, std::optional<ProductOptionGroup> group, OnSaved onSaved,
    QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      group_(std::move(group)),
      onSaved_(std::move(onSaved)) {
  initFields();
}

ProductOptionGroupRegisterProvider::~ProductOptionGroupRegisterProvider() = default;

void ProductOptionGroupRegisterProvider::initFields() {
  if (!isNew()) {
    const ProductOptionGroup& group = *group_;
    name_.setText(group.name);
    selectionType_ = group.selectionType;
    isRequired_ = group.isRequired;
    minSelect_.setText(limitText(group.minSelect));
    maxSelect_.setText(limitText(group.maxSelect));
    for (const ProductOption& option : group.options) {
      options_.push_back(std::make_unique<OptionDraft>(option.id, option.name, option.extraValue,
                                                       option.minPerItem, option.maxPerItem));
    }
  }
  // The form opens with at least one row to type in, also for an existing group without options.
  if (options_.empty()) options_.push_back(std::make_unique<OptionDraft>());
}

void ProductOptionGroupRegisterProvider::addOption() {
  if (isLoading()) return;  // a save reads the rows by index
  options_.push_back(std::make_unique<OptionDraft>());
  notifyListeners();
}

void ProductOptionGroupRegisterProvider::removeOption(int index) {
  if (isLoading() || index < 0 || index >= int(options_.size())) return;
  // The id is read before the erase, which destroys the draft. Only a positive id is remembered
  // for deletion on the server; a row that was never stored just disappears.
  const std::optional<qint64> id = options_.at(size_t(index))->id;
  if (id && *id > 0) removedIds_.append(*id);
  options_.erase(options_.begin() + index);
  notifyListeners();
}

// Stops at the first failed check, so one problem is shown at a time: a bad name on its field, the
// others as a warning toast.
bool ProductOptionGroupRegisterProvider::validate() {
  if (name_.text().trimmed().size() < 2) {
    nameError_ = Translations::tr(QStringLiteral("informe_um_nome_valido"));
    nameFocus_.requestFocus();
    notifyListeners();
    return false;
  }
  // Clears the error of an earlier attempt as soon as the name passes, even if a later check still
  // refuses the form.
  if (!nameError_.isEmpty()) {
    nameError_.clear();
    notifyListeners();
  }
  int named = 0;
  // Counts rows by the same isNamed test that later decides which rows are sent.
  for (const auto& option : options_) named += option->isNamed() ? 1 : 0;
  if (named == 0) {
    toast(Translations::tr(QStringLiteral("adicione_pelo_menos_uma_opcao")),
          ToastOverlayTypeEnum::warn);
    return false;
  }
  // The limit fields are not checked for a single choice, because the payload ignores them there.
  if (selectionType_ != OptionGroupSelectionTypeEnum::single) {
    const auto min = wholeNumber(minSelect_.text());
    const auto max = wholeNumber(maxSelect_.text());
    // Compared only when both are numbers: 3 and 2 are refused, 2 and 2 pass, and a blank side
    // sets no bound.
    if (min && max && *min > *max) {
      toast(Translations::tr(QStringLiteral("minimo_maior_que_maximo")),
            ToastOverlayTypeEnum::warn);
      return false;
    }
    // With 3 named options a maximum of 4 is refused for a multiple choice. A quantity group skips
    // this check, so the same 4 passes.
    if (selectionType_ == OptionGroupSelectionTypeEnum::multiple && max && *max > named) {
      toast(Translations::tr(QStringLiteral("maximo_nao_pode_ser_maior_que_opcoes")),
            ToastOverlayTypeEnum::warn);
      return false;
    }
  }
  return true;
}

Json ProductOptionGroupRegisterProvider::buildGroupPayload(bool withOptions) const {
  JsonObject body;
  body["name"] = jsonString(name_.text().trimmed());
  body["selection_type"] = jsonString(toWire(selectionType_));
  body["is_required"] = isRequired_;
  if (selectionType_ == OptionGroupSelectionTypeEnum::single) {
    // One choice, whatever the hidden limit fields still hold.
    body["min_select"] = isRequired_ ? 1 : 0;
    body["max_select"] = 1;
  } else {
    // A blank limit is sent as an explicit null, unlike the per-item limits of an option.
    body["min_select"] = numberOrNull(wholeNumber(minSelect_.text()));
    body["max_select"] = numberOrNull(wholeNumber(maxSelect_.text()));
  }
  // Only a create carries the options; an update leaves the key out and syncOptions sends them
  // separately.
  if (withOptions) {
    const bool quantity = selectionType_ == OptionGroupSelectionTypeEnum::quantity;
    JsonArray options;
    for (const auto& option : options_) {
      if (option->isNamed()) options.push_back(option->toCreatePayload(quantity));
    }
    body["options"] = std::move(options);
  }
  return Json(std::move(body));
}

void ProductOptionGroupRegisterProvider::showRefusal(const ApiError& error) {
  Feedback* out = feedback();
  // Stays silent for an error already handled, for a cancelled request and once the holder is
  // disposed.
  if (error.handled || error.kind == ApiErrorKind::Cancelled || !out || isDisposed()) return;
  if (error.body.is_object()) {
    fireAndForget(out->alertErrors(error.body));
  } else {
    fireAndForget(out->alert(error.message));
  }
}

QCoro::Task<void> ProductOptionGroupRegisterProvider::save() {
  // The loading flag turns away a second press while a save is running. Validation comes before
  // the flag is set, so a refused form stays editable.
  if (isLoading() || !validate()) co_return;
  // The holder may be destroyed during any wait. The pointer then becomes null, and it is tested
  // before isDisposed() because that call already needs a living object.
  QPointer<ProductOptionGroupRegisterProvider> self(this);
  setIsLoading(true);
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    if (isNew()) {
      QCoro::Task<ApiReply<Json>> sent =
          ProductOptionGroupService::save(*api_, buildGroupPayload(true));
      const ApiReply<Json> reply = co_await std::move(sent);
      if (!self || isDisposed()) co_return;
      // A group whose reply was lost may be stored: it goes on as a success
      // without the record, so a second press cannot store it twice.
      const bool mayBeStored = !reply.ok() && createMayBeStored(reply.error());
      if (!reply.ok() && !mayBeStored) {
        showRefusal(reply.error());
        setIsLoading(false);
        co_return;
      }
      std::optional<ProductOptionGroup> saved;
      if (mayBeStored) {
        warnCreateMayBeStored(feedback(), reply.error());
      } else {
        // A successful reply that is not an object still counts as saved, just without a record to
        // hand over.
        if (reply.value().is_object()) saved = ProductOptionGroup::fromMap(reply.value());
        toast(Translations::tr(QStringLiteral("grupo_opcional_salvo")), ToastOverlayTypeEnum::ok);
      }
      setIsLoading(false);
      // Without a record the list closes the form and reads its first page.
      const OnSaved onSaved = onSaved_;
      if (onSaved) onSaved(saved);
      co_return;
    }

    const qint64 id = group_->id;
    QCoro::Task<ApiReply<Json>> updating =
        ProductOptionGroupService::update(*api_, buildGroupPayload(false), id);
    const ApiReply<Json> updated = co_await std::move(updating);
    if (!self || isDisposed()) co_return;
    // A refused update ends the save here, before any option has been changed on the server.
    if (!updated.ok()) {
      showRefusal(updated.error());
      setIsLoading(false);
      co_return;
    }
    QCoro::Task<QStringList> syncing = syncOptions(id);
    // Failed options do not undo or stop the save: their names end up in a warning toast, and
    // onSaved still runs.
    const QStringList failed = co_await std::move(syncing);
    if (!self || isDisposed()) co_return;
    QCoro::Task<ApiReply<ProductOptionGroup>> fetching =
        ProductOptionGroupService::getById(*api_, id);
    const ApiReply<ProductOptionGroup> fetched = co_await std::move(fetching);
    if (!self || isDisposed()) co_return;
    // The record handed over is the best one available: the group as read back, else the update's
    // own reply, else a group holding only the id.
    ProductOptionGroup saved;
    if (fetched.ok()) {
      saved = fetched.value();
    } else if (updated.value().is_object()) {
      saved = ProductOptionGroup::fromMap(updated.value());
    } else {
      saved.id = id;
    }
    if (failed.isEmpty()) {
      toast(Translations::tr(QStringLiteral("grupo_opcional_salvo")), ToastOverlayTypeEnum::ok);
    } else {
      toast(
          Translations::tr(QStringLiteral("opcoes_nao_salvas"), failed.join(QStringLiteral(", "))),
          ToastOverlayTypeEnum::warn);
    }
    setIsLoading(false);
    const OnSaved onSaved = onSaved_;
    if (onSaved) onSaved(saved);
    co_return;
  } catch (const std::exception& error) {
    // Reached by a missing client or anything thrown while sending, reading or in the callback.
    // Control then falls through to clear the loading flag, which the early exits above clear
    // themselves while the holder lives.
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self) setIsLoading(false);
}

// Sends the deletions first, then the rows in their order, one request at a time. A refused
// request adds the option's name to the result and the loop goes on, so an empty list means that
// nothing was refused.
QCoro::Task<QStringList> ProductOptionGroupRegisterProvider::syncOptions(qint64 groupId) {
  QPointer<ProductOptionGroupRegisterProvider> self(this);
  QStringList failed;
  // The names the options had when the form was filled.
  const auto loadedName = [this](qint64 optionId) {
    for (const ProductOption& option : group_->options) {
      if (option.id == optionId) return option.name;
    }
    return QString::number(optionId);
  };
  QList<qint64> deletions = removedIds_;
  QSet<qint64> kept;
  for (const auto& option : options_) {
    if (option->id && *option->id >= 1) kept.insert(*option->id);
  }
  // Adds loaded options that no row holds any more, skipping those already noted as removed so
  // none is deleted twice. With 4, 5 and 6 loaded, 5 removed and rows for 4 and 6, the deletions
  // are just 5.
  for (const ProductOption& option : group_->options) {
    if (!kept.contains(option.id) && !removedIds_.contains(option.id)) deletions.append(option.id);
  }
  for (const qint64 optionId : deletions) {
    QCoro::Task<ApiReply<Json>> sent = ProductOptionGroupService::deleteOption(*api_, optionId);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return failed;
    if (!reply.ok()) failed.append(loadedName(optionId));
  }
  const bool quantity = selectionType_ == OptionGroupSelectionTypeEnum::quantity;
  // The rows are read by index: removing one is not possible while busy.
  for (size_t i = 0; i < options_.size(); ++i) {
    OptionDraft& option = *options_.at(i);
    if (!option.isNamed()) continue;
    const QString name = option.name.text().trimmed();
    // The id picks the request: a row that has one updates its option, a row without one, or with
    // 0, creates it in the group.
    if (option.id && *option.id != 0) {
      QCoro::Task<ApiReply<Json>> sent = ProductOptionGroupService::updateOption(
          *api_, option.toCreatePayload(quantity), *option.id);
      const ApiReply<Json> reply = co_await std::move(sent);
      if (!self || isDisposed()) co_return failed;
      if (!reply.ok()) failed.append(name);
    } else {
      QCoro::Task<ApiReply<Json>> sent =
          ProductOptionGroupService::createOption(*api_, option.toCreatePayload(quantity), groupId);
      const ApiReply<Json> reply = co_await std::move(sent);
      if (!self || isDisposed()) co_return failed;
      if (!reply.ok()) {
        failed.append(name);
      } else if (reply.value().is_object()) {
        const ProductOption created = ProductOption::fromMap(reply.value());
        // Keeping the new id in the row makes a later save from this holder update the option
        // instead of creating it again.
        if (created.id != 0 && i < options_.size()) options_.at(i)->id = created.id;
      }
    }
  }
  co_return failed;
}

}  // namespace zunaro
