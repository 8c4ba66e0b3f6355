/*
 * Runs the option group list: loading and searching by page, and creating, editing and deleting
 * behind one permission. The base class holds the rows; this code supplies the page request, the
 * removal request and the place where a saved group goes. The form and the confirmation dialog
 * answer later, so both paths hold a QPointer and do nothing once the list is gone.
 */
#include "provider/product_option_groups_list_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/product_option_group_service.h"
#include "translations/translations.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

Json optionGroupListBody(int page, const QString& search) {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = 45;
  if (!search.isEmpty()) body["name"] = jsonString(search);
  return Json(std::move(body));
}

ProductOptionGroupsListProvider::ProductOptionGroupsListProvider(
    Api* api, Feedback* feedback, Permission can, std::unique_ptr<DebounceTimer> timer,
    QObject* parent)
    // Page 1 failing is the error page; a later page keeps the rows and
    // warns; the paging follows every reply.
    : ReorderableListProvider(
          feedback,
          [this](int page) -> QCoro::Task<ApiReply<ApiPage<ProductOptionGroup>>> {
            // Reads api_ and search_ when a page is asked for, so each request carries the text as
            // it stands then.
            if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
            return ProductOptionGroupService::list(*api_, optionGroupListBody(page, search_));
          },
          PagedListRules::warnOnLaterPage(
              Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente"))),
          parent),
      api_(api),
      can_(std::move(can)),
      debounce_(
          700, [this] { reload(); }, std::move(timer)) {
  fireAndForget(loadItems());
}

void ProductOptionGroupsListProvider::dispose() {
  debounce_.dispose();
  ReorderableListProvider::dispose();
}

bool ProductOptionGroupsListProvider::canManage() const {
  // Without a permission callback the answer is no, so nothing can be managed.
  return can_ && can_(QStringLiteral("manage_registrations"));
}

void ProductOptionGroupsListProvider::onSearchChanged(const QString& text) {
  search_ = text;
  debounce_.textChanged(text);
}

void ProductOptionGroupsListProvider::openRegister(const std::optional<ProductOptionGroup>& group,
                                                   std::optional<int> index) {
  if (!canManage() || !openForm_) return;
  QPointer<ProductOptionGroupsListProvider> self(this);
  // A group handed over without its row is a new one.
  const std::optional<int> at = group ? index : std::nullopt;
  openForm_(group, [self, at](const std::optional<ProductOptionGroup>& saved) {
    if (self) self->onSaved(saved, at);
  });
}

void ProductOptionGroupsListProvider::onSaved(const std::optional<ProductOptionGroup>& group,
                                              std::optional<int> index) {
  // An edited group whose row went meanwhile is not brought back.
  if (group && index && indexOfId(group->id) < 0) return;
  // The index only tells an edit from a create: the row is named by the group's id, so it may have
  // moved while the form was open.
  putSaved(group, index ? std::optional<qint64>(group->id) : std::nullopt, true);
}

void ProductOptionGroupsListProvider::popUpMenuClick(const ProductOptionGroup& group, int index,
                                                     const QString& action) {
  if (!canManage()) return;
  if (action == QLatin1String("update")) {
    openRegister(group, index);
  } else if (action == QLatin1String("delete")) {
    fireAndForget(alertDelete(group));
  }
}

// Takes the group by value because the caller's reference may be gone by the time the dialog is
// answered.
QCoro::Task<void> ProductOptionGroupsListProvider::alertDelete(ProductOptionGroup group) {
  Feedback* out = feedback();
  if (!canManage() || out == nullptr) co_return;
  QPointer<ProductOptionGroupsListProvider> self(this);
  QCoro::Task<AlertAnswer> asked = out->confirm(
      Translations::tr(QStringLiteral("confirmar_exclusao_grupo_opcional")),
      Translations::tr(QStringLiteral("excluir")), Translations::tr(QStringLiteral("cancelar")),
      Translations::tr(QStringLiteral("excluir")), /*destructive=*/true);
  const AlertAnswer answer = co_await std::move(asked);
  // The provider is checked before anything else, since deleteGroup would run on a destroyed
  // object otherwise.
  if (!self || answer != AlertAnswer::Confirmed) co_return;
  co_await deleteGroup(std::move(group));
}

QCoro::Task<void> ProductOptionGroupsListProvider::deleteGroup(ProductOptionGroup group) {
  // This is a plain function that returns removeItem's task, so `group` ends with the call; the
  // request below captures the id by value because it may run after that.
  const qint64 id = group.id;
  return removeItem(
      id,
      [this, id]() -> QCoro::Task<ApiReply<Json>> {
        if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
        return ProductOptionGroupService::remove(*api_, id);
      },
      Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente")),
      Translations::tr(QStringLiteral("grupo_opcional_removido")));
}

}  // namespace zunaro
