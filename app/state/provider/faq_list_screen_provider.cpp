/*
 * Keeps a searchable, paged list of FAQ entries on top of a generic record list. The base's loader
 * asks fetchPage for a page, and the request body is built from the current keyword at that time.
 * Staff edits go out through an injected form opener and come back through onSaved, which patches
 * the loaded rows or starts the list again.
 */
#include "provider/faq_list_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/faq_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// The base receives a lambda over members that do not exist yet, so the first load waits for the
// constructor body, when deps_ and keyword_ are built.
FaqListScreenProvider::FaqListScreenProvider(FaqListDeps deps, bool startAtOnce, QObject* parent)
    : RecordListProvider<Faq>(
          deps.feedback, [this](int page) { return fetchPage(page); }, {},
          PagedListRules::warnOnLaterPage(QStringLiteral("Não foi possivel carregar")), parent),
      deps_(std::move(deps)) {
  if (startAtOnce) fireAndForget(loadItems());
}

FaqListScreenProvider::~FaqListScreenProvider() = default;

Json FaqListScreenProvider::listBody(int page) const {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = kPageSize;
  if (keyword_.isEmpty()) {
    body["keyword"] = nullptr;
  } else {
    body["keyword"] = keyword_.toStdString();
  }
  return Json(std::move(body));
}

// This is a plain function, not a coroutine, so a missing api throws at the call itself and not
// when the task is awaited.
QCoro::Task<ApiReply<ApiPage<Faq>>> FaqListScreenProvider::fetchPage(int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  return FaqService::getAll(*deps_.api, listBody(page));
}

QCoro::Task<bool> FaqListScreenProvider::loadItems() {
  return loader().load();
}

void FaqListScreenProvider::retry() {
  fireAndForget(loader().load());
}

// The keyword must change before the reload, because listBody() reads it when the page is
// requested.
void FaqListScreenProvider::search(const QString& text) {
  keyword_ = text;
  loader().reload();
}

void FaqListScreenProvider::plainToast(const QString& text) {
  if (Feedback* out = feedback(); out != nullptr && !isDisposed()) out->toast(text);
}

void FaqListScreenProvider::addFaq(const std::optional<Faq>& faq) {
  if (!isStaff()) return;
  try {
    if (!deps_.openForm) throw std::runtime_error("Formulário indisponível");
    QPointer<FaqListScreenProvider> self(this);
    // An entry with an id below 1 counts as new, so its saved form may be appended.
    const std::optional<qint64> editedId =
        faq && faq->id > 0 ? std::optional<qint64>(faq->id) : std::nullopt;
    deps_.openForm(faq, [self, editedId](const std::optional<Faq>& saved) {
      if (self) self->onSaved(saved, editedId);
    });
  } catch (const std::exception& error) {
    plainToast(QString::fromUtf8(error.what()));
  }
}

void FaqListScreenProvider::showFaq(const Faq& faq) {
  try {
    if (!deps_.showFaq) throw std::runtime_error("Resposta indisponível");
    deps_.showFaq(faq);
  } catch (const std::exception& error) {
    plainToast(QString::fromUtf8(error.what()));
  }
}

void FaqListScreenProvider::onSaved(const std::optional<Faq>& saved,
                                    std::optional<qint64> editedId) {
  if (isDisposed()) return;
  if (!saved) {
    loader().reload();
    return;
  }
  // Example: editing id 7 looks for row 7 and replaces it; if that row is not loaded, nothing is
  // inserted. A new entry saved as 12 is appended, unless row 12 is already loaded, in which case
  // it is replaced and not duplicated.
  const qint64 wanted = editedId.value_or(saved->id);
  const int where = indexWhere([wanted](const Faq& faq) { return faq.id == wanted; });
  if (where >= 0) {
    recordAt(where) = *saved;
    recordsChanged(where);
  } else if (!editedId) {
    insertRecord(count(), *saved);
  }
  notifyListeners();
}

}  // namespace zunaro
