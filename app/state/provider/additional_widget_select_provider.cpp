/*
 * Loads add-ons page by page for a picker and hands the tapped one to onSelect. filter_ is the
 * shared state: the category chips and the search text write it, and listBody() reads it for each
 * page request. Category changes reload the list at once, text changes after the search wait. The
 * rows arrive through the callback given to the base class, which replaces or extends items_.
 */
#include "provider/additional_widget_select_provider.h"

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/product_filter_providers.h"
#include "service/api/additional_service.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

AdditionalWidgetSelectProvider::AdditionalWidgetSelectProvider(Api* api, Feedback* feedback,
                                                               std::optional<Category> category,
                                                               OnSelect onSelect,
                                                               std::unique_ptr<DebounceTimer> timer,
                                                               bool startAtOnce, QObject* parent)
    : PagedListHolder(
          feedback, parent, [this](int page) { return fetchPage(page); },
          [this](QList<Additional> rows, bool replace) {
            if (replace) items_.clear();
            items_.append(std::move(rows));
          },
          PagedListRules::warnOnLaterPage(
              Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar")))),
      api_(api),
      category_(std::move(category)),
      onSelect_(std::move(onSelect)),
      search_(
          kSearchWaitMs,
          [this] {
            // The new text starts over with a reset loader instead of continuing the old pages.
            loader_.reset();
            fireAndForget(loadPage());
          },
          std::move(timer)) {
  if (category_) {
    filter_.categories = QList<Category>{*category_};
    filter_.categoryIds = QList<qint64>{category_->id};
  }
  // Comes last, so the first request already carries the category limit.
  if (startAtOnce) fireAndForget(loadPage());
}

AdditionalWidgetSelectProvider::~AdditionalWidgetSelectProvider() = default;

void AdditionalWidgetSelectProvider::dispose() {
  // search_ goes first because its callback uses the base's loader.
  search_.dispose();
  PagedListHolder::dispose();
}

Json AdditionalWidgetSelectProvider::listBody(int page) const {
  JsonObject fixed;
  fixed["query"] = "";
  return productFilterPageBody(filter_, page, kPageSize, fixed);
}

QCoro::Task<ApiReply<ApiPage<Additional>>> AdditionalWidgetSelectProvider::fetchPage(int page) {
  // Not a coroutine: the throw leaves the call itself, before there is a task to await.
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  return AdditionalService::list(*api_, listBody(page));
}

void AdditionalWidgetSelectProvider::onCategoriesChanged(const QList<Category>& categories) {
  // Drops the id set by the constructor; otherwise the opening category would stay in the filter
  // beside the new chips.
  filter_.categoryIds.reset();
  filter_.categories = categories;
  loader_.reload();
}

void AdditionalWidgetSelectProvider::onSearchChanged(const QString& text) {
  // Stored at once, so a page requested during the wait already uses the new text.
  filter_.name = text;
  search_.textChanged(text);
}

void AdditionalWidgetSelectProvider::onSelected(const std::optional<Additional>& additional) {
  if (!additional || !onSelect_ || isDisposed()) return;
  try {
    onSelect_({*additional});
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

QCoro::Task<void> AdditionalWidgetSelectProvider::openAdditionals() {
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  try {
    QCoro::Task<QVariant> opened = out->openRoute(QStringLiteral("/additionals/list"));
    co_await std::move(opened);
  } catch (const std::exception& error) {
    out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

std::optional<Category> productCategoryOf(const Product* product) {
  if (product == nullptr) return std::nullopt;
  if (product->category) return Category(*product->category);
  // With category id 12 and no category object, the result holds id 12 and defaults elsewhere,
  // which is enough for the id filter set in the constructor.
  if (product->categoryId > 0) {
    Category byId;
    byId.id = product->categoryId;
    return byId;
  }
  return std::nullopt;
}

}  // namespace zunaro
