#pragma once

#include <QList>
#include <QString>

#include "provider/notifier_default.h"

namespace zunaro {

class Feedback;

// One card of the reports menu: its title (translated when the menu was
// built), the route it opens, and either a kit icon (assets/icons/kit) or
// one of the report pictures (AssetIncreasingGraphic …, by class name).
struct ReportMenuEntry {
  QString title;
  QString route;
  QString icon;
  QString picture;
};

// The reports menu: 22 cards in a fixed order, filtered by the search term
// (case and diacritics folded on both sides); a card opens its report's
// route on top of the menu.
class ReportsListScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // The size at which the pictures are drawn.
  static constexpr int kPictureSize = 60;

  explicit ReportsListScreenProvider(Feedback* feedback = nullptr, QObject* parent = nullptr);

  const QList<ReportMenuEntry>& reports() const { return reports_; }
  const QString& searchTerm() const { return searchTerm_; }
  // Every card for a blank term; otherwise those whose folded title holds
  // the folded, trimmed term, in their order.
  QList<ReportMenuEntry> filteredReports() const;
  void setSearchTerm(const QString& text);
  // Pushes the route; a failure shows its text as an error toast.
  void openReport(const QString& route);

  // The folded form both sides of the search use.
  static QString fold(const QString& text);

 private:
  QList<ReportMenuEntry> reports_;
  QList<QString> foldedTitles_;
  QString searchTerm_;
};

}  // namespace zunaro
