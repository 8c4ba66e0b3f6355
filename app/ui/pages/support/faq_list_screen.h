#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "models/faq.h"
#include "provider/faq_list_screen_provider.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/record_list_screen.h"

namespace zunaro {

class AppScope;
class SearchBoxProvider;

// One question of the list, painted on a raised card: the help mark and the
// question in bold, the answer in three lines at most (the third cut with an
// ellipsis) and, for the maker's staff, "alterar". The card is a target
// that opens the answer; "alterar", after it, edits the entry. A page of
// rows is only data and paint: no child widgets.
class CardFaqList : public PaintedRow {
  Q_OBJECT

 public:
  enum TargetIndex { cardTarget = 0, editTarget = 1 };

  CardFaqList(const Faq& faq, bool isStaff, QWidget* parent = nullptr);
  ~CardFaqList() override;

  const Faq& faq() const { return faq_; }
  // The card's face, inside its shadow.
  QRect faceRect() const;
  // Where "alterar" is drawn; empty for everyone but the staff.
  QRect editButtonRect() const;
  // The answer's lines as drawn: three at most, the last ending in "…"
  // when the answer goes on.
  QStringList answerLines() const;

  // The card, then "alterar" for the staff.
  QList<Target> targets() const override;
  int heightForWidth(int width) const override;

 Q_SIGNALS:
  void showRequested();
  void editRequested();

 protected:
  void paintRow(QPainter& painter, const State& state) override;
  double focusRadius(int target) const override;

 private:
  struct Placed;
  // The card laid out at `width`, kept until the width changes.
  const Placed& placed(int width) const;

  Faq faq_;
  bool isStaff_{false};
  mutable std::unique_ptr<Placed> placed_;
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
