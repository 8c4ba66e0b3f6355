#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/product.h"
#include "models/stock_movimentation.h"
#include "provider/movimentations_history_screeen_provider.h"
#include "provider/notifier_default.h"
#include "utils/post_once.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The stock movement form: an entry into or an exit from one product's
// stock. All three checks run at each save; one request per press, never
// sent again. The form does not close itself: the opener closes it when it
// hears of the saved movement.
//
// The movement is posted once (`postOnce`): when a save's reply is lost the
// form reads the product's movement history itself, and nothing more is
// sent until that read has succeeded. When the history shows a movement
// that was not there before the press, the form says it was recorded and
// clears.
class StockMovimentationRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(StockMovimentationRegisterWidgetProvider)

 public:
  // Opens the product picker; the first product tapped goes to `onPick`,
  // which answers true, and the picker closes.
  using PickProduct = std::function<void(std::function<bool(const Product&)> onPick)>;

  struct Deps {
    Api* api{};
    Feedback* feedback{};
    PickProduct pickProduct{};
    // A save whose reply was lost: the opener reads what it shows again
    // (the product form leaves its stock alone).
    std::function<void()> onUnknown{};
  };

  StockMovimentationRegisterWidgetProvider(Deps deps, StockMovementSaved onSave,
                                           std::optional<Product> product,
                                           QObject* parent = nullptr);

  StockMovimentationType type() const { return type_; }
  void setType(StockMovimentationType type) { setAndNotify(type_, type); }
  const std::optional<Product>& product() const { return product_; }
  void setProduct(const Product& product);
  void openProductSelection();

  FormTextField<>& quantity() { return quantity_; }
  FormTextField<>& reason() { return reason_; }
  const QString& productError() const { return productError_; }
  // The last save's reply was lost: the movement may have been recorded.
  bool mayHaveBeenRecorded() const { return mayHaveBeenRecorded_; }
  // The history read after a lost reply shows the movement: the form was
  // cleared and the product's stock read again.
  bool wasRecorded() const { return wasRecorded_; }
  // A lost reply has not been settled by a read of the history yet.
  bool mustReadBack() const { return posting_.mustReadBack(); }
  // The product of the last movement sent (0 before the first): the one a
  // saved movement belongs to, whichever product the form shows since.
  qint64 sentProductId() const { return sentProductId_; }
  // What a history record must match to be the movement sent.
  static QString postingOf(StockMovimentationType type, double quantity, const QString& reason);

  // All three checks; the focus goes to the last field that failed.
  bool validate();
  // {product_id, quantity (a double), reason (trimmed), type}.
  Json body() const;
  [[nodiscard]] QCoro::Task<void> save();

 private:
  // One page of the history of the product and type sent.
  [[nodiscard]] QCoro::Task<ApiReply<PostingPage>> readPage(StockMovimentationType type,
                                                            qint64 productId, int page);
  // The product's stock as the server holds it now.
  [[nodiscard]] QCoro::Task<void> readStock();

  Deps deps_;
  StockMovementSaved onSave_;
  StockMovimentationType type_{StockMovimentationType::entry};
  std::optional<Product> product_;
  FormTextField<> quantity_;
  FormTextField<> reason_;
  QString productError_;
  bool mayHaveBeenRecorded_{false};
  bool wasRecorded_{false};
  qint64 sentProductId_{0};
  PostingState posting_;
};

}  // namespace zunaro
