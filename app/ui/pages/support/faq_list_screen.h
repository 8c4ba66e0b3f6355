#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "models/faq.h"
#include "provider/faq_list_screen_provider.h"
#include "widgets/kit/toolbar_app.h"

class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zunaro {

class AppScope;
class ButtonAppEdit;
class ErrorPage;
class SearchBox;
class SearchBoxProvider;
class SimpleSkeleton;

// One question of the list: the help mark and the question in bold, the
// answer in three lines at most and, for the maker's staff, "alterar". A
// click anywhere else opens the answer.
class CardFaqList : public QFrame {
  Q_OBJECT

 public:
  CardFaqList(const Faq& faq, bool isStaff, QWidget* parent = nullptr);

  const Faq& faq() const { return faq_; }
  // Null for everyone but the staff.
  ButtonAppEdit* editButton() const { return edit_; }

 Q_SIGNALS:
  void showRequested();
  void editRequested();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Faq faq_;
  ButtonAppEdit* edit_{};
};

// The route "/support/faq": the questions, searched by a keyword; the
// maker's staff add and edit them.
class FaqListScreen : public QWidget {
  Q_OBJECT

 public:
  explicit FaqListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  FaqListScreen(FaqListScreenProvider* provider, ToolbarDeps toolbar, QWidget* parent = nullptr);
  ~FaqListScreen() override;

  FaqListScreenProvider& provider() const { return *provider_; }
  QList<CardFaqList*> cards() const;
  QStackedWidget* body() const { return stack_; }
  ErrorPage* errorPage() const { return error_; }
  ErrorPage* emptyPage() const { return empty_; }
  SearchBox* searchBox() const { return search_; }
  QScrollArea* scroll() const { return scroll_; }
  // Null for everyone but the staff.
  QPushButton* addButton() const { return add_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build(ToolbarDeps toolbar);
  void refresh();
  void syncCards();
  void placeAddButton();

  FaqListScreenProvider* provider_{};
  SearchBoxProvider* searchState_{};
  SearchBox* search_{};
  QStackedWidget* stack_{};
  SimpleSkeleton* skeleton_{};
  ErrorPage* error_{};
  ErrorPage* empty_{};
  QScrollArea* scroll_{};
  QVBoxLayout* list_{};
  QList<CardFaqList*> cards_;
  QPushButton* add_{};
  bool searchShown_{false};
};

// The FAQ screen's collaborators from the scope; its dialogs open over
// `context`.
FaqListDeps faqListDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context);

}  // namespace zunaro
