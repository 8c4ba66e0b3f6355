/*
 * Supplies the category requests and screen actions for a reorderable, paged list whose rows and
 * paging live in the base class. The base receives callbacks for fetching a page, sending an order
 * and removing a row. Opening the form and deleting need the manage_registrations permission,
 * while saved categories come back through onSaved. The request methods throw when there is no
 * Api.
 */
#include "provider/category_list_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/ask_confirmation.h"
#include "service/api/api.h"
#include "service/api/category_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// The base reads deps.feedback before `deps` is moved into deps_. An explicit filterActive wins,
// even when false; without one, a non-empty requestAction turns the filter on. activeOnly_ reads
// requestAction_, so that member must be declared before it.
CategoryListScreenProvider::CategoryListScreenProvider(CategoryListDeps deps,
                                                       std::optional<bool> filterActive,
                                                       std::optional<QString> requestAction,
                                                       bool startAtOnce, QObject* parent)
    : ReorderableListProvider(
          deps.feedback, [this](int page) { return fetchPage(page); },
          PagedListRules::warnOnLaterPage(QStringLiteral("Não foi possivel carregar")), parent),
      deps_(std::move(deps)),
      requestAction_(std::move(requestAction)),
      activeOnly_(filterActive.value_or(requestAction_ && !requestAction_->isEmpty())) {
  if (startAtOnce) fireAndForget(loadCategories());
}

CategoryListScreenProvider::~CategoryListScreenProvider() = default;

void CategoryListScreenProvider::dispose() {
  ReorderableListProvider::dispose();
}

bool CategoryListScreenProvider::canManage() const {
  // Without a `can` callback the answer is no.
  return deps_.can && deps_.can(QStringLiteral("manage_registrations"));
}

Json CategoryListScreenProvider::listBody(int page) const {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  body["query"] = "";
  body["active_on_menu"] = activeOnly_;
  return Json(std::move(body));
}

// Not a coroutine itself, so the exception leaves at the call, not when the task is awaited.
QCoro::Task<ApiReply<ApiPage<Category>>> CategoryListScreenProvider::fetchPage(int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  return CategoryService::list(*deps_.api, listBody(page));
}

bool CategoryListScreenProvider::moveRow(int from, int to) {
  if (!reorderEnabled()) return false;
  return moveItem(from, to, [this] { return updateOrderCall(); });
}

QCoro::Task<void> CategoryListScreenProvider::updateOrder() {
  return sendOrder([this] { return updateOrderCall(); });
}

// The body is built from the rows as they stand when this is called, so it must run after the move
// it reports.
QCoro::Task<ApiReply<Json>> CategoryListScreenProvider::updateOrderCall() {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  return CategoryService::updateOrder(*deps_.api, CategoryService::orderBody(items()));
}

// With a total of 12 and 2 categories added here, the next one gets 14.
qint64 CategoryListScreenProvider::nextOrder() const {
  return qint64(pagination().total) + added_;
}

void CategoryListScreenProvider::openRegister(const std::optional<Category>& category,
                                              std::optional<int> index) {
  if (!canManage() || !deps_.openForm) return;
  try {
    QPointer<CategoryListScreenProvider> self(this);
    // Both a category and an index are needed for an edit. A category without an index still goes
    // to the form, but its save is handled as an addition.
    const std::optional<qint64> editedId =
        category && index ? std::optional<qint64>(category->id) : std::nullopt;
    // The form may outlive this list; the QPointer makes a late save do nothing.
    deps_.openForm(category, nextOrder(), [self, editedId](const std::optional<Category>& saved) {
      if (self) self->onSaved(saved, editedId);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void CategoryListScreenProvider::onSaved(const std::optional<Category>& saved,
                                         std::optional<qint64> editedId) {
  // A new category goes last and counts for the next one's order.
  if (putSaved(saved, editedId, false) && !editedId) ++added_;
}

// Takes the category by value, so the copy stays in the coroutine frame while the question is
// open.
QCoro::Task<void> CategoryListScreenProvider::alertDelete(Category category, int index) {
  if (!canManage()) co_return;
  const QString message = QStringLiteral("Deseja realmente excluir a categoria ") + category.icon +
                          QStringLiteral(" - ") + category.name +
                          QStringLiteral("? Essa ação é irreversível.");
  QCoro::Task<bool> asked =
      confirmedFor(*this, feedback(), message, QStringLiteral("Excluir"),
                   QStringLiteral("Cancelar"), QStringLiteral("Excluir categoria"),
                   /*destructive=*/true);
  if (!co_await std::move(asked)) co_return;
  co_await deleteCategory(std::move(category), index);
}

// Removal goes by id, because the row's position may change while the question is open. The
// callback captures the id alone: this is a plain function, and `category` ends when it returns.
QCoro::Task<void> CategoryListScreenProvider::deleteCategory(Category category, int index) {
  Q_UNUSED(index);
  const qint64 id = category.id;
  return removeItem(
      id,
      [this, id]() -> QCoro::Task<ApiReply<Json>> {
        if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
        return CategoryService::remove(*deps_.api, id);
      },
      QStringLiteral("Não foi possível excluir a categoria, tente mais tarde"));
}

}  // namespace zunaro
