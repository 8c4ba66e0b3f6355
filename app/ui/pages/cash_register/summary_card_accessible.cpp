/*
 * Gives accessibility tools a tree for a card that is painted and has no child widgets for its
 * texts. The factory wraps the card in a pane, and the pane creates one interface per shown text
 * when it is asked for. Those children store just the card and an index and read text and position
 * from the card on each call, so they follow its current layout.
 */
#include "pages/cash_register/summary_card_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>

#include "pages/cash_register/cash_register_summary_card.h"

namespace zunaro {
namespace {

// One shown text of a summary card, for accessibility tools.
class SummaryTextAccessible : public QAccessibleInterface {
 public:
  SummaryTextAccessible(CashRegisterSummaryCard* card, int index) : card_(card), index_(index) {}

  // Fails once the card is destroyed, or when a new layout has fewer texts than this index. The
  // readers of shownTexts() below check it first, as at() must not go out of range.
  bool isValid() const override { return card_ && index_ < card_->shownTexts().size(); }
  // There is no QObject behind a single text, which is why the pane registers these interfaces by
  // id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return card_ ? card_->window()->windowHandle() : nullptr; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return card_ ? QAccessible::queryAccessibleInterface(card_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    if (!isValid() || kind != QAccessible::Name) return {};
    return card_->shownTexts().at(index_).text;
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    // The stored rectangle is in card coordinates with fractions. It is widened to whole pixels,
    // so 10.4 to 20.6 becomes 10 to 21, and then its corner is moved to screen coordinates.
    const QRect local = card_->shownTexts().at(index_).rect.toAlignedRect();
    return QRect(card_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }

 private:
  QPointer<CashRegisterSummaryCard> card_;
  int index_;
};

// The card as a pane whose children are its shown texts.
class SummaryCardAccessible : public QAccessibleWidget {
 public:
  explicit SummaryCardAccessible(CashRegisterSummaryCard* card)
      : QAccessibleWidget(card, QAccessible::Pane), card_(card) {}
  ~SummaryCardAccessible() override {
    // Without a QObject of their own, the children are not dropped from Qt's cache when the card
    // goes, so the pane deletes them here.
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return card_ ? int(card_->shownTexts().size()) : 0; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Fills the list in order up to the wanted index, so that a position in ids_ equals the text's
    // index. Asking first for child 4 creates 0 to 4; later calls reuse them.
    while (ids_.size() <= index) {
      ids_.append(QAccessible::registerAccessibleInterface(
          new SummaryTextAccessible(card_, int(ids_.size()))));
    }
    return QAccessible::accessibleInterface(ids_.at(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Finds just the children that child() has already created; for others the answer is -1.
    for (qsizetype at = 0; at < ids_.size(); ++at) {
      if (QAccessible::accessibleInterface(ids_.at(at)) == child) return int(at);
    }
    return -1;
  }

 private:
  QPointer<CashRegisterSummaryCard> card_;
  mutable QList<QAccessible::Id> ids_;
};

}  // namespace

QAccessibleInterface* summaryCardAccessible(const QString& className, QObject* object) {
  // Qt offers factories the class names of many objects; a null result lets it go on to the other
  // factories.
  if (className != QLatin1String(CashRegisterSummaryCard::staticMetaObject.className())) {
    return nullptr;
  }
  auto* card = qobject_cast<CashRegisterSummaryCard*>(object);
  return card ? new SummaryCardAccessible(card) : nullptr;
}

}  // namespace zunaro
