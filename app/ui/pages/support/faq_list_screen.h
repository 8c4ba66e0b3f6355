#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "models/faq.h"
#include "provider/faq_list_screen_provider.h"
#include "widgets/kit/pressable.h"
#include "widgets/kit/record_list_screen.h"

class QPushButton;

namespace zunaro {

class AppScope;
class ButtonAppEdit;
class CardApp;
class SearchBoxProvider;

// One question of the list: the help mark and the question in bold, the
// answer in three lines at most and, for the maker's staff, "alterar". A
// click anywhere else opens the answer.
class CardFaqList : public Pressable<QFrame> {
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
  void tap() override { Q_EMIT showRequested(); }
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeRing();

  Faq faq_;
  ButtonAppEdit* edit_{};
  CardApp* card_{};
  // Over the card while the keyboard is on it; made on the first focus.
  QWidget* ring_{};
};

// The route "/support/faq": the questions, searched by a keyword; the
// maker's staff add and edit them.
class FaqListScreen : public RecordListScreen<FaqListScreenProvider, CardFaqList> {
  Q_OBJECT

 public:
  explicit FaqListScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  FaqListScreen(FaqListScreenProvider* provider, ToolbarDeps toolbar, QWidget* parent = nullptr);

 private:
  void build(ToolbarDeps toolbar);
  QWidget* makeCard(int index);

  SearchBoxProvider* searchState_{};
  bool searchShown_{false};
};

// The FAQ screen's collaborators from the scope; its dialogs open over
// `context`.
FaqListDeps faqListDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context);

}  // namespace zunaro
