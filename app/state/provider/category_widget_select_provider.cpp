/*
 * Keeps the category picker's rows and hands the user's choice to onSelect_. The base class gets
 * two lambdas: one fetches a page, the other merges its rows into items_. Ticks live in the rows'
 * own isSelected flags, so items_ is both the list shown and the selection, and a load that
 * replaces the rows drops the ticks.
 */
#include "provider/category_widget_select_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/category_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// activeOnly_ is worked out from the member requestAction_, because the parameter has been moved
// from by then. This relies on requestAction_ being declared before activeOnly_ in the class.
CategoryWidgetSelectProvider::CategoryWidgetSelectProvider(Api* api, Feedback* feedback,
                                                           OnSelect onSelect, QString requestAction,
                                                           std::optional<bool> filterActive,
                                                           bool startAtOnce, QObject* parent)
    : PagedListHolder(
          feedback, parent, [this](int page) { return fetchPage(page); },
          [this](QList<Category> rows, bool replace) {
            if (replace) items_.clear();
            // Rows arrive unticked whatever the record says, so only selectCatgeory() can tick
            // one.
            for (Category& row : rows) row.isSelected = false;
            items_.append(std::move(rows));
          },
          PagedListRules::warnOnLaterPage(
              Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar")))),
      api_(api),
      onSelect_(std::move(onSelect)),
      requestAction_(std::move(requestAction)),
      activeOnly_(filterActive.value_or(!requestAction_.isEmpty())) {
  // Started in the body because fetching and merging use members that are built after the base
  // class.
  if (startAtOnce) fireAndForget(loadPage());
}

CategoryWidgetSelectProvider::~CategoryWidgetSelectProvider() = default;

Json CategoryWidgetSelectProvider::listBody(int page) const {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  body["query"] = "";
  body["request_action"] = jsonString(requestAction_);
  body["active_on_menu"] = activeOnly_;
  return Json(std::move(body));
}

QCoro::Task<ApiReply<ApiPage<Category>>> CategoryWidgetSelectProvider::fetchPage(int page) {
  // This is a plain function, not a coroutine: the exception leaves at the call itself, not at a
  // later co_await.
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  return CategoryService::list(*api_, listBody(page));
}

void CategoryWidgetSelectProvider::selectCatgeory(bool value, int index) {
  if (index < 0 || index >= items_.size()) return;
  items_[index].isSelected = value;
  notifyListeners();
}

void CategoryWidgetSelectProvider::onSelected(const std::optional<Category>& category) {
  if (isDisposed() || !onSelect_) return;
  try {
    if (isMultiSelect()) {
      // The ticked rows go out in list order, not in the order they were ticked, and an empty list
      // is still handed over.
      QList<Category> ticked;
      for (const Category& row : items_) {
        if (row.isSelected) ticked.append(row);
      }
      onSelect_(ticked);
    } else if (category) {
      onSelect_({*category});
    }
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

QCoro::Task<void> CategoryWidgetSelectProvider::openCategories() {
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  try {
    // The picker is not read again on return.
    QCoro::Task<QVariant> opened = out->openRoute(QStringLiteral("/category/list"));
    co_await std::move(opened);
  } catch (const std::exception& error) {
    out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
