/*
 * Lists neighbourhood delivery prices and starts their adding, copying and deletion. The base
 * class holds the rows and calls the two lambdas from the constructor to fetch a page or remove an
 * entry. Adding, editing and copying all go through addPrice, which pairs the form with a callback
 * that puts the saved entry into the list.
 */
#include "provider/neighborhood_price_list_screen_provider.h"

#include <stdexcept>

#include "service/api/neighborhood_price_service.h"
#include "translations/translations.h"

namespace zunaro {
namespace {

// This is a plain function that returns the service's task, not a coroutine, so a null Api throws
// at the call itself, before there is a task to await.
QCoro::Task<ApiReply<ApiPage<NeighborhoodDeliveryPrice>>> fetchNeighborhoodPrices(Api* api,
                                                                                  int page) {
  if (api == nullptr) throw std::runtime_error("Api não inicializada");
  return NeighborhoodPriceService::list(*api, NeighborhoodPriceListScreenProvider::listBody(page));
}

QCoro::Task<ApiReply<Json>> removeNeighborhoodPrice(Api* api, NeighborhoodDeliveryPrice price) {
  if (api == nullptr) throw std::runtime_error("Api não inicializada");
  return NeighborhoodPriceService::remove(*api, price.uuid);
}

}  // namespace

// The lambdas capture the api parameter rather than the member, which is not yet initialised while
// the base class is being constructed.
NeighborhoodPriceListScreenProvider::NeighborhoodPriceListScreenProvider(Api* api,
                                                                         Feedback* feedback,
                                                                         QObject* parent)
    : RecordListProvider(
          feedback, [api](int page) { return fetchNeighborhoodPrices(api, page); },
          [api](NeighborhoodDeliveryPrice price) {
            return removeNeighborhoodPrice(api, std::move(price));
          },
          // A failed page 1 is the error page; a failed later page keeps
          // the rows with a warning.
          PagedListRules::warnOnLaterPage(
              Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar"))),
          parent),
      api_(api) {
  setDeletedText(Translations::tr(QStringLiteral("registro_excluido_com_sucesso")));
  fireAndForget(loadItems());
}

Json NeighborhoodPriceListScreenProvider::listBody(int page) {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = 45;
  body["query"] = "";
  return Json(std::move(body));
}

void NeighborhoodPriceListScreenProvider::addPrice(std::optional<NeighborhoodDeliveryPrice> price,
                                                   std::optional<int> index) {
  if (!openForm_) return;
  try {
    openForm_(std::move(price), savedInto(index));
  } catch (const std::exception& error) {
    if (Feedback* out = feedback())
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void NeighborhoodPriceListScreenProvider::copy(const NeighborhoodDeliveryPrice& price) {
  try {
    NeighborhoodDeliveryPrice entry = NeighborhoodDeliveryPrice::fromMap(price.toMap());
    // An entry without a uuid is created rather than updated by the form's save, and the blank
    // neighbourhood must be filled in before that save accepts it. No index is passed on, so the
    // source row is not replaced.
    entry.uuid.clear();
    entry.neighborhood.clear();
    addPrice(std::move(entry));
  } catch (const std::exception& error) {
    if (Feedback* out = feedback())
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> NeighborhoodPriceListScreenProvider::alertDelete(int index) {
  if (index < 0 || index >= count()) co_return;
  // The reference is used only to build the question, before the coroutine suspends; the rows may
  // change while the user decides.
  const NeighborhoodDeliveryPrice& price = at(index);
  // One pass, so a "#" or "@" inside a name stays as typed.
  QString question;
  // With the text "# - @", city "A@B" and neighbourhood "Centro" this gives "A@B - Centro";
  // replacing one mark after the other would give "ACentroB - Centro".
  for (const QChar c : Translations::tr(QStringLiteral("confirmar_exclusao_preco_bairro"))) {
    if (c == u'#') {
      question += price.city;
    } else if (c == u'@') {
      question += price.neighborhood;
    } else {
      question += c;
    }
  }
  QCoro::Task<void> asked =
      confirmRemove(index, std::move(question), Translations::tr(QStringLiteral("excluir")),
                    Translations::tr(QStringLiteral("cancelar")));
  co_await std::move(asked);
}

}  // namespace zunaro
