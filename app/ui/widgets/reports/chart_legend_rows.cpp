/*
 * Turns report rows into the colour and texts a LegendRow is built from. Each class does its
 * formatting in the constructor's arguments and adds no behaviour after that, so a changed report
 * row needs a new legend line.
 */
#include "widgets/reports/chart_legend_rows.h"

#include "translations/translations.h"
#include "utils/charts/report_chart_data.h"
#include "utils/currency_input_mask.h"

#include <cmath>

namespace zunaro {

// The empty last text leaves this line without the second value text the other two pass.
CardSalesByHourListSubtitle::CardSalesByHourListSubtitle(const ReportSalesByHour& row,
                                                         QWidget* parent)
    : LegendRow(row.color, row.hour + QLatin1Char(' ') + Translations::tr(QStringLiteral("horas")),
                QString::number(row.totalSales), {}, parent) {}

CardSalesByDayOfWeekListSubtitle::CardSalesByDayOfWeekListSubtitle(const SalesByDayOfWeek& row,
                                                                   QWidget* parent)
    : LegendRow(row.color, row.dayOfWeek, CurrencyInputMask::formatDouble(row.totalSalesValue),
                QString::number(row.totalSales) + QLatin1Char(' ') +
                    Translations::tr(QStringLiteral("itens")),
                parent) {}

// An infinite or NaN total counts as 0.0, and the number is written with two decimals before the
// mask formats it: 12.5 goes in as "12.50".
CardPaymentPerMethodListSubtitle::CardPaymentPerMethodListSubtitle(
    const ReportPaymentsPerMethod& row, QWidget* parent)
    : LegendRow(row.color,
                row.name + QStringLiteral(" (") + QString::number(row.totalPayments) +
                    QStringLiteral("x)"),
                CurrencyInputMask::format(
                    QString::number(std::isfinite(row.totalValue) ? row.totalValue : 0.0, 'f', 2)),
                ReportChartData::legendPercent(row.percentage), parent) {}

}  // namespace zunaro
