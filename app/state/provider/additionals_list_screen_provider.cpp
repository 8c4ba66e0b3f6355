/*
 * Runs the add-on list: loading by page, search and filter, reordering, editing and deleting.
 * filter_ feeds each page request, and both the search and the filter sheet write it. Changes to
 * the rows go through the base class, which gets the server call as a callback when ordering or
 * deleting. The menu actions, the form and the delete question go ahead only when canManage()
 * allows it.
 */
#include "provider/additionals_list_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/ask_confirmation.h"
#include "provider/product_filter_providers.h"
#include "service/api/additional_service.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

AdditionalsListScreenProvider::AdditionalsListScreenProvider(AdditionalsListDeps deps,
                                                             bool startAtOnce, QObject* parent)
    : ReorderableListProvider(
          deps.feedback, [this](int page) { return fetchPage(page); },
          PagedListRules::warnOnLaterPage(QStringLiteral("Não foi possivel carregar")), parent),
      deps_(std::move(deps)),
      unfilteredText_(filterText(ProductFilter{})),
      search_(
          kSearchWaitMs,
          [this] {
            loader().reset();
            fireAndForget(loadAdditionals());
          },
          deps_.makeTimer ? deps_.makeTimer() : nullptr) {
  if (startAtOnce) fireAndForget(loadAdditionals());
}

AdditionalsListScreenProvider::~AdditionalsListScreenProvider() = default;

void AdditionalsListScreenProvider::dispose() {
  search_.dispose();
  ReorderableListProvider::dispose();
}

QString AdditionalsListScreenProvider::filterText(const ProductFilter& filter) {
  // The filter written as JSON text serves as a comparison key: isUnfiltered() matches it against
  // the text of an empty filter.
  return writeJsonString(filter.toMap());
}

bool AdditionalsListScreenProvider::canManage() const {
  return deps_.can && deps_.can(QStringLiteral("manage_registrations"));
}

bool AdditionalsListScreenProvider::isUnfiltered() const {
  return filterText(filter_) == unfilteredText_;
}

Json AdditionalsListScreenProvider::listBody(int page) const {
  return productFilterPageBody(filter_, page, kPageSize);
}

QCoro::Task<ApiReply<ApiPage<Additional>>> AdditionalsListScreenProvider::fetchPage(int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  return AdditionalService::list(*deps_.api, listBody(page));
}

void AdditionalsListScreenProvider::onSearchChanged(const QString& text) {
  filter_.name = text;
  // Listeners hear of the new text at once; only the request waits.
  notifyListeners();
  search_.textChanged(text);
}

void AdditionalsListScreenProvider::openFilterBottomSheet() {
  if (!deps_.openFilter) return;
  try {
    QPointer<AdditionalsListScreenProvider> self(this);
    // The sheet edits a copy: leaving it without "buscar" changes nothing.
    deps_.openFilter(filter_, [self](const ProductFilter& chosen) {
      if (self && !self->isDisposed()) self->applyFilter(chosen);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void AdditionalsListScreenProvider::applyFilter(const ProductFilter& filter) {
  // The whole filter is replaced, search name included, so the sheet has to hand back the fields
  // it did not change.
  filter_ = filter;
  refresh();
}

bool AdditionalsListScreenProvider::moveRow(int from, int to) {
  // The order sent is built from the loaded rows in items(), so moving is refused until all pages
  // are there.
  if (!canReorder() || !allPagesLoaded()) return false;
  // Passed as a lambda so that updateOrderCall() reads items() when the base runs it, not now.
  return moveItem(from, to, [this] { return updateOrderCall(); });
}

QCoro::Task<void> AdditionalsListScreenProvider::updateOrder() {
  return sendOrder([this] { return updateOrderCall(); });
}

QCoro::Task<ApiReply<Json>> AdditionalsListScreenProvider::updateOrderCall() {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  return AdditionalService::updateOrder(*deps_.api, AdditionalService::orderBody(items()));
}

void AdditionalsListScreenProvider::popUpMenuClick(const Additional& additional, int index,
                                                   const QString& entry) {
  if (!canManage()) return;
  if (entry == QLatin1String("update")) {
    openRegister(additional, index);
  } else if (entry == QLatin1String("delete")) {
    fireAndForget(alertDelete(additional, index));
  }
}

void AdditionalsListScreenProvider::openRegister(const std::optional<Additional>& additional,
                                                 std::optional<int> index) {
  if (!canManage() || !deps_.openForm) return;
  try {
    QPointer<AdditionalsListScreenProvider> self(this);
    // The row is remembered by id, not index, because the list can change while the form is open.
    // Without an index no id is kept, even if an add-on is passed.
    const std::optional<qint64> editedId =
        additional && index ? std::optional<qint64>(additional->id) : std::nullopt;
    deps_.openForm(additional, [self, editedId](const std::optional<Additional>& saved) {
      if (self) self->onSaved(saved, editedId);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void AdditionalsListScreenProvider::onSaved(const std::optional<Additional>& saved,
                                            std::optional<qint64> editedId) {
  putSaved(saved, editedId, true);
}

// The add-on is taken by value: popUpMenuClick() does not wait for this coroutine, which needs its
// own copy while the question is open.
QCoro::Task<void> AdditionalsListScreenProvider::alertDelete(Additional additional, int index) {
  if (!canManage()) co_return;
  QString message = Translations::tr("confirmar_exclusao_adicional");
  // Each # in the text gives way to the add-on's name: with a text such as "Excluir #?" and the
  // name "Bacon", the question reads "Excluir Bacon?".
  message.replace(u'#', additional.name);
  QCoro::Task<bool> asked =
      confirmedFor(*this, feedback(), message, Translations::tr("excluir"),
                   Translations::tr("cancelar"), Translations::tr("excluir_adicional"),
                   /*destructive=*/true);
  if (!co_await std::move(asked)) co_return;
  co_await deleteAdditional(std::move(additional), index);
}

QCoro::Task<void> AdditionalsListScreenProvider::deleteAdditional(Additional additional,
                                                                  int index) {
  Q_UNUSED(index);
  // Copied out because the callback may run after this function has returned and its additional is
  // gone.
  const qint64 id = additional.id;
  return removeItem(
      id,
      [this, id]() -> QCoro::Task<ApiReply<Json>> {
        if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
        return AdditionalService::remove(*deps_.api, id);
      },
      QStringLiteral("Não foi possível excluir o adicional, tente mais tarde"));
}

}  // namespace zunaro
