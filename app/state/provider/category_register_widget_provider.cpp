/*
 * Fills the category form's fields from a given category or from defaults, then turns them back
 * into one create or update request. body() reads the controllers and switches as they stand;
 * save() checks them, sends the request and passes the outcome to onSave_. isNew() decides both
 * the kind of request and whether an order goes with it, so a category of id 0 is created even
 * though its fields came prefilled. The loading flag keeps a second save from starting while one
 * runs.
 */
#include "provider/category_register_widget_provider.h"

#include <QPointer>
#include <QTextBoundaryFinder>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/category_service.h"
#include "provider/register_form_send.h"

namespace zunaro {

CategoryRegisterWidgetProvider::CategoryRegisterWidgetProvider(CategoryFormDeps deps,
                                                               std::optional<Category> category,
                                                               CategoryOnSave onSave,
                                                               qint64 orderIndex, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      category_(std::move(category)),
      onSave_(std::move(onSave)),
      orderIndex_(orderIndex) {
  init();
}

void CategoryRegisterWidgetProvider::init() {
  try {
    name_.controller.setText(category_ ? category_->name : QString());
    icon_.controller.setText(category_ ? category_->icon : QString());
    activeOnMenu_ = category_ ? category_->activeOnMenu : true;
    showOnOnlineMenu_ = category_ ? category_->showOnOnlineMenu : true;
    showOnMenuTable_ = category_ ? category_->showOnMenuTable : true;
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

QString CategoryRegisterWidgetProvider::firstGrapheme(const QString& text) {
  if (text.isEmpty()) return {};
  // Cutting at a grapheme boundary keeps an emoji whole. A flag is two code points stored as four
  // QChars, so the boundary is 4 and left(4) keeps all of it, where left(1) would leave half a
  // surrogate pair.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  const qsizetype end = finder.toNextBoundary();
  return end > 0 ? text.left(end) : text;
}

void CategoryRegisterWidgetProvider::openEmoji() {
  if (!deps_.openEmoji) return;
  try {
    // The sheet can report a pick after the form is destroyed. The QPointer is null by then and
    // the pick is dropped; a captured `this` would dangle.
    QPointer<CategoryRegisterWidgetProvider> self(this);
    deps_.openEmoji([self](const QString& emoji) {
      if (self) self->pickEmoji(emoji);
    });
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

void CategoryRegisterWidgetProvider::pickEmoji(const QString& emoji) {
  // The pick replaces the old icon rather than adding to it. An empty pick empties the field and
  // leaves its error as it was.
  icon_.controller.setText(firstGrapheme(emoji));
  // A picked emoji is the icon the message asked for.
  if (!icon_.controller.text().isEmpty()) icon_.error.reset();
  notifyListeners();
  // The field that got the icon keeps the keyboard: Enter there saves.
  icon_.focus.requestFocus();
}

Json CategoryRegisterWidgetProvider::body() const {
  JsonObject body;
  body["name"] = jsonString(name_.controller.text().trimmed());
  body["icon"] = jsonString(icon_.controller.text().trimmed());
  body["active_on_menu"] = activeOnMenu_;
  body["show_on_online_menu"] = showOnOnlineMenu_;
  body["show_on_menu_table"] = showOnMenuTable_;
  if (isNew()) body["order"] = orderIndex_;
  return Json(std::move(body));
}

QCoro::Task<void> CategoryRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  // Lengths are taken after trimming, just as body() sends the texts: " A " counts as one
  // character and is refused.
  if (refuseMissing(
          *this,
          {{name_.controller.text().trimmed().size() < 2, &name_, "informe_um_nome_valido"},
           {icon_.controller.text().trimmed().isEmpty(), &icon_, "informe_um_icone_valido"}})) {
    co_return;
  }
  notifyListeners();
  const std::optional<qint64> id = isNew() ? std::nullopt : std::optional<qint64>(category_->id);
  // A success without the stored map is still a success: the list is read
  // again rather than given a blank row.
  std::optional<Category> stored;
  // body() runs here, while the lambda is being built, so typing during the request does not
  // change what is sent. `stored` is captured by reference and lives in this coroutine's frame,
  // which waits for the send to end.
  QCoro::Task<RegisterFormReply> sending = sendRegisterForm(
      this, feedback(), deps_.api, id ? RegisterFormRequest::change : RegisterFormRequest::create,
      [request = body(), id](Api& api) {
        return id ? CategoryService::update(api, request, *id)
                  : CategoryService::save(api, request);
      },
      [&stored](const Json& record) { stored = Category::fromMap(record); });
  const RegisterFormReply reply = co_await std::move(sending);
  // `reply` is a local, so it can be read before any member; when `gone` is set, nothing of the
  // form is touched.
  if (reply.gone) co_return;
  setIsLoading(false);
  if ((reply.saved || reply.mayBeSaved) && onSave_) onSave_(stored);
}

}  // namespace zunaro
