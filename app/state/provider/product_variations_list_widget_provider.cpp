/*
 * Keeps one product's flavours in memory and in step with the server. loadVariations fills
 * flavors_; drags, deletes and form saves then change it, and drags and deletes do so before the
 * server has answered. Loads, removals, put-backs and saves also queue a ListEdit in edits_, which
 * the view drains through takeEdits. Requests run as coroutines that can outlive this object, so
 * each takes a QPointer before its first co_await and tests it before touching members.
 */
#include "provider/product_variations_list_widget_provider.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <exception>

#include "feedback/feedback.h"
#include "service/api/product_flavor_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// Bases are initialised before members, so deps.feedback is read before deps is moved into deps_.
// The load starts in the body, once the members it uses exist.
ProductVariationsListWidgetProvider::ProductVariationsListWidgetProvider(
    FlavorListDeps deps, OnChange onChange, std::optional<Product> product, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      onChange_(std::move(onChange)),
      product_(std::move(product)) {
  fireAndForget(loadVariations());
}

ProductVariationsListWidgetProvider::~ProductVariationsListWidgetProvider() = default;

void ProductVariationsListWidgetProvider::toast(const QString& message,
                                                std::optional<ToastOverlayTypeEnum> type) {
  // Covers the disposed case, so a catch block after a co_await need only check that self is still
  // there.
  if (!deps_.feedback || isDisposed()) return;
  ToastOptions options;
  options.type = type;
  deps_.feedback->toast(message, std::move(options));
}

void ProductVariationsListWidgetProvider::showReplyErrors(const Json& body,
                                                          const QString& message) {
  if (isDisposed()) return;
  // Only an object body can carry an error list; any other body leaves just the message to show.
  // The alerts are not awaited, so the load finishes while one is open.
  if (body.is_object()) {
    if (deps_.replyErrors) {
      deps_.replyErrors(body);
    } else if (deps_.feedback) {
      fireAndForget(deps_.feedback->alertErrors(body));
    }
  } else if (deps_.feedback) {
    fireAndForget(deps_.feedback->alert(message));
  }
}

QCoro::Task<void> ProductVariationsListWidgetProvider::loadVariations() {
  if (!isSaved() || isDisposed()) co_return;
  QPointer<ProductVariationsListWidgetProvider> self(this);
  // If a reload starts while load 1 is waiting, loadSeq_ becomes 2. Load 1 then stops without
  // touching the rows, the error flag or the loading flag, which now belong to load 2.
  const int seq = ++loadSeq_;
  setIsLoading(true);
  try {
    if (!deps_.api) throw std::runtime_error("sem cliente REST");
    QCoro::Task<ApiReply<QList<ProductFlavor>>> sent =
        ProductFlavorService::list(*deps_.api, product_->id);
    ApiReply<QList<ProductFlavor>> reply = co_await std::move(sent);
    // self comes first: isDisposed and loadSeq_ cannot be read once the object is destroyed.
    if (!self || isDisposed() || seq != loadSeq_) co_return;
    if (reply) {
      setHasError(false);
      flavors_ = std::move(reply.value());
      edits_.append(ListEdit::reset());
    } else {
      // A failed load leaves the old rows in flavors_. A reply marked handled gets no message
      // here.
      if (!reply.handled()) showReplyErrors(reply.error().body, reply.message());
      setHasError(true);
    }
  } catch (const std::exception& error) {
    if (!self || isDisposed() || seq != loadSeq_) co_return;
    setHasError(true);
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (self && !isDisposed() && seq == loadSeq_) setIsLoading(false);
}

void ProductVariationsListWidgetProvider::reload() {
  fireAndForget(loadVariations());
}

bool ProductVariationsListWidgetProvider::moveRow(int from, int to) {
  moveFlavor(from, to);
  return true;
}

void ProductVariationsListWidgetProvider::moveFlavor(int oldIndex, int newIndex) {
  if (oldIndex < 0 || oldIndex >= flavors_.size()) return;
  // A move down is one too high, as the row itself was counted. With A B C D, row 0 dropped at 3
  // becomes 2 and gives B C A D; row 3 dropped at 1 stays 1.
  if (oldIndex < newIndex) --newIndex;
  // The first check rules out an empty list, so the upper bound is at least 0, as std::clamp
  // needs.
  newIndex = std::clamp(newIndex, 0, int(flavors_.size()) - 1);
  if (newIndex != oldIndex) flavors_.move(oldIndex, newIndex);
  fireAndForget(updateOrder());
}

QCoro::Task<void> ProductVariationsListWidgetProvider::updateOrder() {
  if (isDisposed()) co_return;
  QPointer<ProductVariationsListWidgetProvider> self(this);
  try {
    if (deps_.feedback) {
      ToastOptions options;
      options.type = ToastOverlayTypeEnum::ok;
      options.duration = std::chrono::seconds(2);
      deps_.feedback->toast(Translations::tr("atualizando_ordem"), std::move(options));
    }
    if (!deps_.api) throw std::runtime_error("sem cliente REST");
    // Built before the wait, so it holds the order as of this call; a later drag sends its own.
    Json body = ProductFlavorService::orderBody(flavors_);
    QCoro::Task<ApiReply<Json>> sent =
        ProductFlavorService::updateOrder(*deps_.api, std::move(body));
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed() || reply || reply.handled()) co_return;
    // The new order stays on screen either way.
    const bool withoutMessage = reply.error().httpStatus != 0 && !reply.error().serverMessage;
    // The general text is used when the server answered with a status but no message of its own,
    // or when the message is empty. With httpStatus 0, a non-empty message is shown as it is.
    toast(withoutMessage || reply.message().isEmpty()
              ? Translations::tr("erro_atualizar_ordem_tente_mais_tarde")
              : reply.message(),
          ToastOverlayTypeEnum::error);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), std::nullopt);
  }
}

void ProductVariationsListWidgetProvider::onOpenMenu(const ProductFlavor& flavor, int index,
                                                     const QString& action) {
  // Catches only what is thrown before these calls return; alertDelete is a coroutine and reports
  // its own failures.
  try {
    if (action == QLatin1String("update")) {
      addVariation(flavor, index);
    } else if (action == QLatin1String("delete")) {
      fireAndForget(alertDelete(flavor, index));
    }
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

// The flavour is taken by value, so the coroutine keeps its own copy while the question is open,
// whatever happens to the row.
QCoro::Task<void> ProductVariationsListWidgetProvider::alertDelete(ProductFlavor flavor,
                                                                   int index) {
  Q_UNUSED(index);  // the row is found again by its id once confirmed
  if (!deps_.feedback || isDisposed()) co_return;
  QPointer<ProductVariationsListWidgetProvider> self(this);
  try {
    QCoro::Task<AlertAnswer> asking = deps_.feedback->confirm(
        Translations::tr("confirmar_exclusao_variacao").replace(QLatin1Char('#'), flavor.name),
        Translations::tr("excluir"), Translations::tr("cancelar"), {}, /*destructive=*/true);
    const AlertAnswer answer = co_await std::move(asking);
    if (!self || isDisposed() || answer != AlertAnswer::Confirmed) co_return;
    QCoro::Task<void> removing = removeAt(std::move(flavor));
    co_await std::move(removing);
  } catch (const std::exception& error) {
    if (self) toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> ProductVariationsListWidgetProvider::removeAt(ProductFlavor flavor) {
  QPointer<ProductVariationsListWidgetProvider> self(this);
  // The row taken is the one with this id, wherever it is now.
  qsizetype at = -1;
  for (qsizetype i = 0; i < flavors_.size(); ++i) {
    if (flavors_.at(i).id == flavor.id) {
      at = i;
      break;
    }
  }
  // The row may have gone while the question was open; then nothing is sent.
  if (at < 0) co_return;
  const ProductFlavor taken = flavors_.takeAt(at);
  edits_.append(ListEdit::removed(int(at), 1));
  notifyListeners();
  // Back where it was, clamped to the list as it is then.
  const auto putBack = [this, taken, at] {
    // The list can shrink during the request: a row taken from 3 goes back at 2 if two rows are
    // left, which is the end and still a valid insert position. The lambda uses `this`, so self
    // must be checked before calling it.
    const qsizetype back = std::clamp<qsizetype>(at, 0, flavors_.size());
    flavors_.insert(back, taken);
    edits_.append(ListEdit::inserted(int(back), 1));
    notifyListeners();
  };
  try {
    if (!deps_.api) throw std::runtime_error("sem cliente REST");
    QCoro::Task<ApiReply<Json>> sent = ProductFlavorService::remove(*deps_.api, taken.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply) {
      toast(Translations::tr("sucesso"), ToastOverlayTypeEnum::ok);
      co_return;
    }
    putBack();
    if (reply.handled()) co_return;
    const bool withoutMessage = reply.error().httpStatus != 0 && !reply.error().serverMessage;
    const QString message = withoutMessage || reply.message().isEmpty()
                                ? Translations::tr("falha_ao_executar_operacao")
                                : reply.message();
    if (deps_.feedback) fireAndForget(deps_.feedback->alert(message));
  } catch (const std::exception& error) {
    if (!self || isDisposed()) co_return;
    putBack();
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void ProductVariationsListWidgetProvider::addVariation(std::optional<ProductFlavor> flavor,
                                                       std::optional<int> index) {
  if (!isSaved()) {
    toast(Translations::tr("produto_nulo"), ToastOverlayTypeEnum::warn);
    return;
  }
  if (!deps_.openForm) return;
  QPointer<ProductVariationsListWidgetProvider> self(this);
  try {
    deps_.openForm(flavor, [self, index](const std::optional<ProductFlavor>& saved) {
      if (self && !self->isDisposed()) self->applySaved(saved, index);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void ProductVariationsListWidgetProvider::applySaved(const std::optional<ProductFlavor>& stored,
                                                     std::optional<int> index) {
  // No flavour handed back (a new one that may be stored): read them again.
  if (!stored) {
    fireAndForget(loadVariations());
    return;
  }
  const ProductFlavor& saved = *stored;
  // An edited row is replaced where it is now (a reload may have moved it).
  qsizetype at = -1;
  // The index is only a hint, used if that row still has the saved id. Otherwise the rows are
  // searched, and when the id is not found `at` stays -1 and the flavour is appended.
  if (index && *index >= 0 && *index < flavors_.size() && flavors_.at(*index).id == saved.id) {
    at = *index;
  } else if (index) {
    for (qsizetype i = 0; i < flavors_.size(); ++i) {
      if (flavors_.at(i).id == saved.id) at = i;
    }
  }
  if (at >= 0) {
    flavors_[at] = saved;
    edits_.append(ListEdit::changed(int(at), 1));
  } else {
    flavors_.append(saved);
    // The append has already run, so three rows have become four and the edit is inserted(3, 1).
    edits_.append(ListEdit::inserted(int(flavors_.size()) - 1, 1));
  }
  notifyListeners();
  // The local copy keeps the function object alive if the callback destroys this holder; no member
  // is read after the call. Loads, drags and deletes do not call it.
  const OnChange onChange = onChange_;
  if (onChange) onChange(flavors_);
}

}  // namespace zunaro
