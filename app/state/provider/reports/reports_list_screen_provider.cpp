/*
 * Builds the cards of the reports menu from a constant table and filters them by a typed term. The
 * constructor translates each title once and keeps a folded copy beside the card, so a search only
 * has to fold the term and compare. A new term is stored and the listeners told; the filtered list
 * is worked out afresh on each read, not kept. Opening a card hands its route to the Feedback
 * given at construction.
 */
#include "provider/reports/reports_list_screen_provider.h"

#include <exception>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/string_extensions.h"

namespace zunaro {

namespace {

// Plain char pointers let the table be constexpr; the constructor turns each row into the QString
// fields of a ReportMenuEntry.
struct ReportMenuRow {
  const char* titleKey;
  const char* icon;
  const char* picture;
  const char* route;
};

// The menu's cards, in the order the menu shows them, each with an icon of
// the kit's set (tinted in the brand colour, they stay line drawings where
// the coloured pictures became solid shapes). Routes as the route
// table spells them ("reports/order" without a slash, "Addtional").
constexpr ReportMenuRow kReportMenuRows[] = {
    {"pedidos", "receipt", "", "reports/order"},
    {"insights_cardapio_digital", "query_stats", "", "/reports/onlineMenuInsights"},
    {"evolucao_cardapio_digital", "trending_up", "", "/reports/onlineMenuEvolution"},
    {"vendas", "bar_chart", "", "/reports/sales"},
    {"produtos_mais_vendidos", "basket", "", "/reports/bestSelling"},
    {"produtos_mais_vendidos_por_data", "calendar_clock", "", "/reports/bestSellingDate"},
    {"adicionais_mais_vendidos", "playlist_add", "", "/reports/bestSellingAddtional"},
    {"opcionais_mais_vendidos", "tune", "", "/reports/bestSellingOption"},
    {"variacoes_mais_vendidas", "category", "", "/reports/bestSellingVariations"},
    {"total_por_forma_de_pagamento", "payment", "", "/reports/paymentsPerMethod"},
    {"produtos_por_forma_de_pagamento", "shopping_bag", "", "/reports/paymentMethodProducts"},
    {"margem_de_lucro", "paid", "", "/reports/profitMargin"},
    {"estoque_baixo", "cart_down", "", "/reports/lowStock"},
    {"estoque_atual", "inventory", "", "/reports/currentStock"},
    {"vendas_por_hora", "pending", "", "/reports/salesByHour"},
    {"vendas_por_dia_da_semana", "calendar", "", "/reports/salesByDayOfWeek"},
    {"ticket_medio", "reviews", "", "/reports/averageTicket"},
    {"lucro_por_produto", "bag_percent", "", "/reports/profitByItem"},
    {"pagamentos_parciais", "call_split", "", "/reports/partialPayments"},
    {"relatorio_de_fiados", "money_off", "", "/reports/creditOrders"},
    {"ranking_clientes", "emoji_events", "", "/reports/clientRanking"},
    {"pedidos_excluidos", "receipt_remove", "", "reports/ordersDeleted"},
};

}  // namespace

ReportsListScreenProvider::ReportsListScreenProvider(Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent) {
  for (const ReportMenuRow& row : kReportMenuRows) {
    ReportMenuEntry entry;
    entry.title = Translations::tr(QString::fromLatin1(row.titleKey));
    entry.route = QString::fromLatin1(row.route);
    entry.icon = QString::fromLatin1(row.icon);
    entry.picture = QString::fromLatin1(row.picture);
    // Folded before the entry is moved away on the next line, since a moved-from title can no
    // longer be relied on. Both lists grow together, so index i means the same card in each.
    foldedTitles_.append(fold(entry.title));
    reports_.append(std::move(entry));
  }
}

// Used for titles and terms alike, so " Média " typed in the box finds a title holding "media".
// Trimming touches the ends only: spaces between words still have to match.
QString ReportsListScreenProvider::fold(const QString& text) {
  return StringExtensions::removeDiacritics(text.trimmed().toLower()).toLower();
}

QList<ReportMenuEntry> ReportsListScreenProvider::filteredReports() const {
  const QString needle = fold(searchTerm_);
  // A term of spaces alone folds to empty as well and shows the full menu.
  if (needle.isEmpty()) return reports_;
  QList<ReportMenuEntry> shown;
  for (qsizetype i = 0; i < reports_.size(); ++i) {
    // Relies on the two lists having the same length and order; a card added to one must be added
    // to the other at the same place.
    if (foldedTitles_.at(i).contains(needle)) shown.append(reports_.at(i));
  }
  return shown;
}

void ReportsListScreenProvider::setSearchTerm(const QString& text) {
  searchTerm_ = text;
  notifyListeners();
}

void ReportsListScreenProvider::openReport(const QString& route) {
  Feedback* out = feedback();
  // Without a Feedback there is nothing to push the route or show an error with, and a disposed
  // menu opens nothing.
  if (!out || isDisposed()) return;
  try {
    fireAndForget(out->openRoute(route));
  } catch (const std::exception& error) {
    out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
