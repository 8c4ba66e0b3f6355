#include "provider/faq_list_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/faq_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

FaqListScreenProvider::FaqListScreenProvider(FaqListDeps deps, bool startAtOnce, QObject* parent)
    : NotifierDefault(deps.feedback, parent),
      deps_(std::move(deps)),
      loader_(
          *this, deps_.feedback, [this](int page) { return fetchPage(page); },
          [this](QList<Faq> rows, bool replace) {
            if (replace) items_.clear();
            items_.append(std::move(rows));
          },
          PagedListRules::warnOnLaterPage(QStringLiteral("Não foi possivel carregar"))) {
  if (startAtOnce) fireAndForget(loadItems());
}

FaqListScreenProvider::~FaqListScreenProvider() = default;

void FaqListScreenProvider::dispose() {
  loader_.dispose();
  NotifierDefault::dispose();
}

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

QCoro::Task<ApiReply<ApiPage<Faq>>> FaqListScreenProvider::fetchPage(int page) {
  if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
  return FaqService::getAll(*deps_.api, listBody(page));
}

QCoro::Task<bool> FaqListScreenProvider::loadItems() {
  return loader_.load();
}

void FaqListScreenProvider::loadMore() {
  loader_.loadMore();
}

void FaqListScreenProvider::retry() {
  fireAndForget(loader_.load());
}

void FaqListScreenProvider::search(const QString& text) {
  keyword_ = text;
  loader_.reload();
}

void FaqListScreenProvider::plainToast(const QString& text) {
  if (Feedback* out = feedback(); out != nullptr && !isDisposed()) out->toast(text);
}

void FaqListScreenProvider::addFaq(const std::optional<Faq>& faq) {
  if (!isStaff()) return;
  try {
    if (!deps_.openForm) throw std::runtime_error("Formulário indisponível");
    QPointer<FaqListScreenProvider> self(this);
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
    loader_.reload();
    return;
  }
  int at = -1;
  const qint64 wanted = editedId.value_or(saved->id);
  for (qsizetype i = 0; i < items_.size(); ++i) {
    if (items_[i].id == wanted) at = int(i);
  }
  if (at >= 0) {
    items_[at] = *saved;
  } else if (!editedId) {
    items_.append(*saved);
  }
  notifyListeners();
}

}  // namespace zunaro
