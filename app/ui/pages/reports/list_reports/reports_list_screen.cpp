/*
 * Shows the report menu as a grid of cards that a search box filters while the user types. All
 * cards are made once, in the order of the provider's reports, and are afterwards only hidden or
 * shown. Each change of the search term goes to the provider, and refresh then matches the cards
 * to the filtered list, lays out the grid again and swaps it with the empty page when nothing is
 * left. The grid sets its own minimum height so that the scroll area around it knows how far to
 * scroll.
 */
#include "pages/reports/list_reports/reports_list_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/reports/reports_list_screen_provider.h"
#include "provider/search_box_provider.h"
#include "translations/translations.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/search_box.h"
#include "widgets/reports/card_item_report.h"

namespace zunaro {

ReportsGrid::ReportsGrid(QWidget* parent)
    : CardGrid({&ReportsGrid::columnsFor, kCellRatio, 0}, parent) {
  setObjectName(QStringLiteral("reportsGrid"));
  setSkipsHidden(true);
  setHintWidth(900);
}

// Each limit belongs to the wider step: 599 pixels give 3 columns, 600 give 5, and from 1500 on
// there are 9.
int ReportsGrid::columnsFor(int width) {
  if (width < 600) return 3;
  if (width < 900) return 5;
  if (width < 1200) return 6;
  if (width < 1500) return 8;
  return 9;
}

void ReportsGrid::resizeEvent(QResizeEvent* event) {
  CardGrid::resizeEvent(event);
  layoutCards();
}

// Needed after a change of width and also after cards are hidden or shown, since both can change
// the number of rows.
void ReportsGrid::layoutCards() {
  relayout();
  const int needed = heightForWidth(width());
  // Setting the minimum height can cause another layout pass, so it is left alone when the value
  // is already right.
  if (minimumHeight() != needed) setMinimumHeight(needed);
}

ReportsListScreen::ReportsListScreen(AppScope& scope, QWidget* parent)
    : ReportsListScreen(scope.find<Feedback>(), toolbarDepsFrom(scope), parent) {}

// The provider is created without a parent, so the destructor has to arrange its deletion.
ReportsListScreen::ReportsListScreen(Feedback* feedback, ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent), provider_(new ReportsListScreenProvider(feedback)) {
  setObjectName(QStringLiteral("reportsListScreen"));
  ToolbarAppOptions bar;
  bar.title = Translations::tr("relatorios");
  bar.deps = toolbar;
  QVBoxLayout* column = toolbarColumn(this, std::move(bar));

  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 12, 16, 12);
  body->setSpacing(12);
  searchProvider_ = new SearchBoxProvider(QString(), {}, false, nullptr, this);
  SearchBox::Options searchOptions;
  searchOptions.hint = Translations::tr("digite_aqui");
  searchOptions.hideSearchButton = true;
  searchOptions.onChanged = [this](const QString& text) { provider_->setSearchTerm(text); };
  search_ = new SearchBox(searchProvider_, std::move(searchOptions), this);
  body->addWidget(search_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("reportsScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab goes from the search box straight to the cards; the area still
  // scrolls to the card the keyboard reaches.
  scroll_->setFocusPolicy(Qt::NoFocus);
  auto* page = new QWidget;
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  grid_ = new ReportsGrid(page);
  for (const ReportMenuEntry& entry : provider_->reports()) {
    // The route is copied so that the card's handler owns its text and does not depend on the
    // loop's reference.
    const QString route = entry.route;
    auto* card = new CardItemReport(
        entry.title, entry.icon, entry.picture, [this, route] { provider_->openReport(route); },
        grid_);
    // Cards are appended in step with reports(); refresh relies on card i belonging to report i.
    cards_.append(card);
  }
  grid_->setCards(QList<QWidget*>(cards_.cbegin(), cards_.cend()));
  pageLayout->addWidget(grid_);
  pageLayout->addStretch(1);
  scroll_->setWidget(page);
  body->addWidget(scroll_, 1);

  ErrorPageOptions emptyOptions;
  emptyOptions.message = Translations::tr("nada_a_ser_exibido");
  empty_ = new ErrorPage(emptyOptions, this);
  empty_->setObjectName(QStringLiteral("reportsEmpty"));
  // Has the same stretch as the scroll area, and refresh shows just one of the two, so the visible
  // one takes the space below the search box.
  body->addWidget(empty_, 1);
  column->addLayout(body, 1);

  // Comes after all widgets are built, because refresh uses the cards, the grid, the scroll area
  // and the empty page.
  holderLink_.follow(this, provider_, &ReportsListScreen::refresh);
}

// The link disposes the holder; it goes later, after any reply it awaits.
ReportsListScreen::~ReportsListScreen() {
  provider_->deleteLater();
}

QLineEdit* ReportsListScreen::searchField() const {
  return search_->input()->lineEdit();
}

QList<CardItemReport*> ReportsListScreen::shownCards() const {
  QList<CardItemReport*> shown;
  for (CardItemReport* card : cards_) {
    // Tests isHidden rather than isVisible, which would be false for every card while the screen
    // itself is not shown.
    if (!card->isHidden()) shown.append(card);
  }
  return shown;
}

void ReportsListScreen::refresh() {
  const QList<ReportMenuEntry> shown = provider_->filteredReports();
  // Routes identify the entries here, so each card needs just one lookup in the set.
  QSet<QString> routes;
  for (const ReportMenuEntry& entry : shown) routes.insert(entry.route);
  const QList<ReportMenuEntry>& all = provider_->reports();
  for (qsizetype i = 0; i < cards_.size(); ++i) {
    cards_.at(i)->setHidden(!routes.contains(all.at(i).route));
  }
  // Has to follow the loop, because the grid skips hidden cards when it places them and works out
  // its height.
  grid_->layoutCards();
  scroll_->setVisible(!shown.isEmpty());
  empty_->setVisible(shown.isEmpty());
}

}  // namespace zunaro
