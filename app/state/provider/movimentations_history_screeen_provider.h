#pragma once

#include <QList>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/stock_movimentation.h"
#include "provider/notifier_default.h"
#include "provider/record_list_provider.h"

namespace zunaro {

class Api;
class Feedback;

// What the movement form tells its opener: the saved movement, or none when
// the server saved it without sending the record back.
using StockMovementSaved = std::function<void(const std::optional<StockMovimentation>& saved)>;

// The stock movement history: the movements page by page (the server's page
// size) under the filter that "buscar" applied last. Any failed page shows
// the error page, whose retry asks for that page again. A movement saved
// from here is listed first.
class MovimentationsHistoryScreeenProvider : public RecordListProvider<StockMovimentation> {
 public:
  // Opens the movement form without a product; `saved` hears each saved
  // movement and `unknown` a save whose reply was lost.
  using AddStock = std::function<void(StockMovementSaved saved, std::function<void()> unknown)>;
  // Opens the filter sheet on a copy of `filter`; `apply` gets the filter
  // that "buscar" accepted.
  using OpenFilter = std::function<void(const StockMovimentationFilter& filter,
                                        std::function<void(StockMovimentationFilter)> apply)>;

  // Starts loading page 1.
  MovimentationsHistoryScreeenProvider(Api* api, Feedback* feedback, QObject* parent = nullptr);

  QList<StockMovimentation> items() const { return rows(); }
  const StockMovimentationFilter& filter() const { return filter_; }
  // `page` and the filter's keys.
  Json listBody(int page) const;

  void setAddStock(AddStock open) { addStock_ = std::move(open); }
  void setOpenFilter(OpenFilter open) { openFilter_ = std::move(open); }

  // The page the paging names (after a failure, that page again).
  [[nodiscard]] QCoro::Task<bool> loadItems();
  // The error page's retry: that page again.
  void reload() override;
  void openFilterBottomSheet();
  // The filter "buscar" accepted, from page 1.
  void applyFilter(StockMovimentationFilter filter);
  void newMovimentation();
  // A saved movement on top; none (saved without a record) reads page 1.
  void onMovementSaved(const std::optional<StockMovimentation>& movement);

 private:
  void toastError(const QString& text);

  Api* api_{};
  StockMovimentationFilter filter_;
  AddStock addStock_;
  OpenFilter openFilter_;
};

// The filter sheet's state, on its own copy of the history's filter: the
// type, the product and the period; "buscar" checks the period and hands
// the copy over.
class StockMovimentationFilterWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnApply = std::function<void(StockMovimentationFilter filter)>;
  // Opens the product picker; each tapped product goes to `onPick` (the
  // picker stays open).
  using PickProduct = std::function<void(std::function<void(const Product&)> onPick)>;

  StockMovimentationFilterWidgetProvider(StockMovimentationFilter filter, OnApply onApply,
                                         Feedback* feedback = nullptr, QObject* parent = nullptr);

  const StockMovimentationFilter& filter() const { return filter_; }
  const std::optional<StockMovimentationType>& selectedType() const { return filter_.type; }
  void setPickProduct(PickProduct pick) { pickProduct_ = std::move(pick); }

  void selectType(std::optional<StockMovimentationType> type);
  void setProduct(const Product& product);
  void openProductSelection();
  // "dd/MM/yyyy HH:mm:ss" texts from the period fields.
  void setStart(const QString& text);
  void setEnd(const QString& text);
  // Whether both ends are real date-times and the end is not before the
  // start.
  bool periodIsValid() const;
  // "buscar": a bad period shows "periodo_de_datas_obrigatorio" and answers
  // false (the sheet stays); else hands the filter over and answers true.
  bool onSave();

 private:
  void toastError(const QString& text);

  StockMovimentationFilter filter_;
  OnApply onApply_;
  PickProduct pickProduct_;
};

}  // namespace zunaro
