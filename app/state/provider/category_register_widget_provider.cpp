#include "provider/category_register_widget_provider.h"

#include <QPointer>
#include <QTextBoundaryFinder>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/category_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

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
    name_.setText(category_ ? category_->name : QString());
    icon_.setText(category_ ? category_->icon : QString());
    activeOnMenu_ = category_ ? category_->activeOnMenu : true;
    showOnOnlineMenu_ = category_ ? category_->showOnOnlineMenu : true;
    showOnMenuTable_ = category_ ? category_->showOnMenuTable : true;
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

void CategoryRegisterWidgetProvider::setActiveOnMenu(bool value) {
  activeOnMenu_ = value;
  notifyListeners();
}

void CategoryRegisterWidgetProvider::setShowOnOnlineMenu(bool value) {
  showOnOnlineMenu_ = value;
  notifyListeners();
}

void CategoryRegisterWidgetProvider::setShowOnMenuTable(bool value) {
  showOnMenuTable_ = value;
  notifyListeners();
}

QString CategoryRegisterWidgetProvider::firstGrapheme(const QString& text) {
  if (text.isEmpty()) return {};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  const qsizetype end = finder.toNextBoundary();
  return end > 0 ? text.left(end) : text;
}

void CategoryRegisterWidgetProvider::openEmoji() {
  if (!deps_.openEmoji) return;
  try {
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
  icon_.setText(firstGrapheme(emoji));
  notifyListeners();
}

Json CategoryRegisterWidgetProvider::body() const {
  JsonObject body;
  body["name"] = jsonString(name_.text().trimmed());
  body["icon"] = jsonString(icon_.text().trimmed());
  body["active_on_menu"] = activeOnMenu_;
  body["show_on_online_menu"] = showOnOnlineMenu_;
  body["show_on_menu_table"] = showOnMenuTable_;
  if (isNew()) body["order"] = orderIndex_;
  return Json(std::move(body));
}

QCoro::Task<void> CategoryRegisterWidgetProvider::save() {
  if (isLoading()) co_return;
  setIsLoading(true);
  if (name_.text().trimmed().size() < 2) {
    nameError_ = Translations::tr(QStringLiteral("informe_um_nome_valido"));
    nameFocus_.requestFocus();
    setIsLoading(false);
    co_return;
  }
  nameError_.reset();
  if (icon_.text().trimmed().isEmpty()) {
    iconError_ = Translations::tr(QStringLiteral("informe_um_icone_valido"));
    iconFocus_.requestFocus();
    setIsLoading(false);
    co_return;
  }
  iconError_.reset();
  notifyListeners();
  QPointer<CategoryRegisterWidgetProvider> self(this);
  std::optional<QString> failure;
  bool saved = false;
  std::optional<Category> stored;
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    Json request = body();
    QCoro::Task<ApiReply<Json>> sent =
        isNew() ? CategoryService::save(*deps_.api, std::move(request))
                : CategoryService::update(*deps_.api, std::move(request), category_->id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    if (reply.ok()) {
      // A success without the stored map is still a success: the list is
      // read again rather than given a blank row.
      if (reply.value().is_object()) stored = Category::fromMap(reply.value());
      saved = true;
    } else if (Feedback* out = feedback();
               out && !reply.handled() && reply.error().kind != ApiErrorKind::Cancelled) {
      const Json& errorBody = reply.error().body;
      if (errorBody.is_object()) {
        fireAndForget(out->alertErrors(errorBody));
      } else {
        fireAndForget(out->alert(reply.message()));
      }
    }
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!self) co_return;
  if (failure) {
    if (Feedback* out = feedback()) out->toast(*failure, ToastOverlayTypeEnum::error);
  }
  setIsLoading(false);
  if (saved && onSave_) onSave_(stored);
}

}  // namespace zunaro
