#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

#include "models/category.h"
#include "models/product.h"
#include "models/report_current_stock.h"
#include "provider/paged_list_loader.h"
#include "provider/printer_selection_modal_provider.h"
#include "provider/reports/report_row_pages.h"
#include "utils/json.h"
#include "utils/print/report_printouts.h"

namespace zunaro {

class Api;
class AuthProvider;
class ErrorLogger;
class Feedback;

// Low stock: the catalogue's products at or below a typed minimum, 45 to a
// page, narrowed by categories and two switches. The minimum is a whole
// number from 0 to 999; anything else shows tr("informe_um_valor_valido")
// under the field and sends nothing. A search takes the filter as it
// stands; the next pages reuse that body. Before the first reply the body is
// blank; after it an empty result shows tr("nada_a_ser_exibido").
class ReportLowStockScreenProvider : public ReportRowsHolder<Product> {
  Q_OBJECT

 public:
  static constexpr int kPerPage = 45;

  // `auth`: the session the printout names and whose rights and company
  // decide "add_estoque". `errorLog`: where an unexpected failure of a
  // search is written (none: nowhere).
  ReportLowStockScreenProvider(Api& api, Feedback* feedback, AuthProvider* auth = nullptr,
                               ErrorLogger* errorLog = nullptr, QObject* parent = nullptr);

  const ReportStockFilter& filter() const { return filter_; }
  bool wasRequested() const { return wasRequested_; }
  void setWasRequested(bool value);

  // The minimum-stock field's text, and its error under it (empty: none).
  const QString& minStockText() const { return minStockText_; }
  void setMinStockText(const QString& text) { minStockText_ = text; }
  const QString& minStockError() const { return minStockError_; }
  // A whole number from 0 to 999 (blanks around it allowed); else none.
  static std::optional<int> parseMinStock(const QString& text);

  void changeStockFilter(bool value);
  void changeStockConsideredFilter(bool value);
  void setCategories(const QList<Category>& categories);

  // "buscar" and the retry: checks the minimum, then page 1.
  void filterReport();
  [[nodiscard]] QCoro::Task<bool> filterReportAndWait();

  // "add_estoque": only for holders of `manage_stock_movimentations` in a
  // company that uses stock.
  bool canAddStock() const;
  // A saved entry for that row: its stock becomes `newStock` and the row
  // stays. The row is found at `index` when it is still that product there,
  // else by the product's id; gone: nothing.
  void applyNewStock(int index, qint64 productId, double newStock);

  // The printout's rows: "name" and "stock".
  ReportPrintouts::Rows printRows() const;
  // "imprimir": without rows the warning tr("nenhum_produto_com_estoque_baixo")
  // and nothing; otherwise the low stock printout of the rows loaded.
  std::optional<PrintBuilder> printBuilder();

 private:
  // The body of page 1; none when the minimum is refused.
  std::optional<JsonObject> prepareSearch();
  static PagedListRules rulesOf(ReportLowStockScreenProvider* self);

  QPointer<AuthProvider> auth_;
  ErrorLogger* errorLog_;
  ReportStockFilter filter_;
  QString minStockText_;
  QString minStockError_;
  bool wasRequested_{false};
};

}  // namespace zunaro
