/*
 * Shows a week of opening intervals as seven rows of wrapping chips and opens the sheet that adds
 * an interval. Presses travel from a row through its callbacks to the provider; the provider's
 * changed signal comes back through refresh, which hands each row its day's list again. A row
 * keeps the list it last showed and rebuilds its chips only when the new one differs. The rows
 * never edit their own lists on a press, so what they show follows the provider.
 */
#include "widgets/company/company_business_hours_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/company/add_edit_business_hour_widget.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {
namespace {

// Chips side by side, wrapping to a new line when the width runs out.
class BusinessHourChipFlow : public QLayout {
 public:
  BusinessHourChipFlow(QWidget* parent, int horizontal, int vertical)
      : QLayout(parent), horizontal_(horizontal), vertical_(vertical) {
    setContentsMargins(0, 0, 0, 0);
  }
  // QLayout does not delete the items of a subclass, so they go here, while items_ still exists.
  // Deleting an item leaves its widget alone; that belongs to its parent widget.
  ~BusinessHourChipFlow() override {
    while (QLayoutItem* item = takeAt(0)) delete item;
  }

  void addItem(QLayoutItem* item) override { items_.append(item); }
  int count() const override { return int(items_.size()); }
  // value() gives null past the end, which is how Qt's loops over a layout know where to stop.
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  // The range check matters: the destructor and Qt's own code call this until it answers null,
  // while QList::takeAt needs a valid index.
  QLayoutItem* takeAt(int index) override {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
  }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  // A dry run of place(): it measures the wrapped lines for this width and moves nothing.
  int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    place(rect, true);
  }
  QSize sizeHint() const override { return minimumSize(); }
  // The widest and the tallest item set the minimum, so any single chip fits on a line. The height
  // of several lines comes from heightForWidth instead.
  QSize minimumSize() const override {
    QSize size;
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    return size;
  }

 private:
  // Walks the items once, breaking lines as needed, and returns the height used. Measuring and
  // placing share this code so that the two cannot disagree. Example with gaps 8 and 4, width 200
  // and three chips of 90 by 30: they start at x 0, 98 and, since 196 + 90 exceeds 200, at 0 on a
  // second line at y 34; the height is 64.
  int place(const QRect& rect, bool apply) const {
    int x = rect.x();
    int y = rect.y();
    int line = 0;
    for (QLayoutItem* item : items_) {
      const QSize hint = item->sizeHint();
      // The first item of a line never wraps, so a chip wider than the whole rect does not leave
      // an empty line above it. QRect::right() is x + width - 1, hence the + 1.
      if (x > rect.x() && x + hint.width() > rect.right() + 1) {
        x = rect.x();
        y += line + vertical_;
        line = 0;
      }
      if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
      x += hint.width() + horizontal_;
      // The tallest item so far sets how far down the next line starts.
      line = std::max(line, hint.height());
    }
    return y + line - rect.y();
  }

  QList<QLayoutItem*> items_;
  int horizontal_;
  int vertical_;
};

}  // namespace

CardListBusinessHour::CardListBusinessHour(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("businessHourRow%1").arg(options_.day));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 8, 10);
  row->setSpacing(12);
  auto* name = new QLabel(options_.dayName, this);
  name->setTextFormat(Qt::PlainText);
  name->setFont(KitPainting::font(15, 600));
  row->addWidget(name, 2);
  chips_ = new QWidget(this);
  // Passing chips_ as the parent installs the layout on it, so rebuildChips can reach it through
  // chips_->layout().
  new BusinessHourChipFlow(chips_, 8, 4);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  chips_->setSizePolicy(policy);
  row->addWidget(chips_, 3);
  KitIconButton::Options add;
  add.symbol = KitIcon::Add;
  add.size = 24;
  add.tooltip = Translations::tr("adicionarHorario");
  add.onPressed = [this] {
    if (options_.onAdd) options_.onAdd(options_.day);
  };
  add_ = new KitIconButton(add, this);
  add_->setObjectName(QStringLiteral("addBusinessHour"));
  row->addWidget(add_, 0, Qt::AlignVCenter);
  rebuildChips();
}

// Compares by position, so the same intervals in another order count as a change. Skipping equal
// lists keeps the chips and their buttons alive when another day has changed.
void CardListBusinessHour::setHours(const QList<Entry>& hours) {
  bool same = hours.size() == options_.hours.size();
  // The loop is entered only when the sizes match, so at(i) is within range for both lists.
  for (qsizetype i = 0; same && i < hours.size(); ++i) {
    const Entry& a = hours.at(i);
    const Entry& b = options_.hours.at(i);
    same = a.key == b.key && a.hour.id == b.hour.id && a.hour.openTime == b.hour.openTime &&
           a.hour.closeTime == b.hour.closeTime;
  }
  if (same) return;
  options_.hours = hours;
  rebuildChips();
}

QStringList CardListBusinessHour::chipTexts() const {
  QStringList out;
  for (const Entry& entry : options_.hours) out << entry.hour.getFormattedTime();
  return out;
}

KitIconButton* CardListBusinessHour::removeButton(int index) const {
  return removeButtons_.value(index);
}

// Drops the old chips and builds new ones from options_.hours. closed_ is set only for an empty
// list; removeButtons_ is filled in the order of the hours, so an index means the same in both.
void CardListBusinessHour::rebuildChips() {
  for (QWidget* chip : chipWidgets_) {
    chips_->layout()->removeWidget(chip);
    // deleteLater waits for the event loop, so the chip is hidden now to keep it from showing
    // beside the new ones. Deleting at once would be risky, as the rebuild may run from a press on
    // this chip's own remove button.
    chip->hide();
    chip->deleteLater();
  }
  chipWidgets_.clear();
  removeButtons_.clear();
  closed_ = nullptr;
  if (options_.hours.isEmpty()) {
    auto* badge = new QLabel(Translations::tr("fechado"), chips_);
    badge->setObjectName(QStringLiteral("closedBadge"));
    badge->setTextFormat(Qt::PlainText);
    badge->setFont(KitPainting::font(13, 600));
    badge->setStyleSheet(
        QStringLiteral("#closedBadge { color: #C62828; background: #FDECEC; "
                       "border: 1px solid #E57373; border-radius: 8px; padding: 4px 10px; }"));
    chips_->layout()->addWidget(badge);
    chipWidgets_.append(badge);
    closed_ = badge;
  }
  for (const Entry& entry : options_.hours) {
    auto* chip = new QFrame(chips_);
    chip->setObjectName(QStringLiteral("businessHourChip"));
    chip->setStyleSheet(
        QStringLiteral("#businessHourChip { background: #EEF2F8; border: 1px solid #C9D3E3; "
                       "border-radius: 8px; }"));
    auto* line = new QHBoxLayout(chip);
    line->setContentsMargins(10, 0, 0, 0);
    line->setSpacing(0);
    auto* text = new QLabel(entry.hour.getFormattedTime(), chip);
    text->setTextFormat(Qt::PlainText);
    text->setFont(KitPainting::font(13, 500));
    line->addWidget(text);
    KitIconButton::Options remove;
    remove.symbol = KitIcon::Close;
    remove.size = 12;
    remove.padding = 9;
    // The button keeps a copy of the entry, not a reference or an index, because setHours replaces
    // the list that this loop reads.
    const Entry removed = entry;
    remove.onPressed = [this, removed] {
      if (options_.onRemove) options_.onRemove(options_.day, removed);
    };
    auto* button = new KitIconButton(remove, chip);
    button->setObjectName(QStringLiteral("removeBusinessHour"));
    button->setFixedSize(30, 30);
    line->addWidget(button);
    chips_->layout()->addWidget(chip);
    chipWidgets_.append(chip);
    removeButtons_.append(button);
  }
  // Another number of chips can wrap to another height, so the parent layout has to ask again.
  chips_->updateGeometry();
}

CompanyBusinessHoursWidget::CompanyBusinessHoursWidget(CompanyBusinessHoursWidgetProvider* provider,
                                                       QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("companyBusinessHours"));
  provider_->setParent(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("businessHoursCard"));
  card->setStyleSheet(QStringLiteral(
      "#businessHoursCard { background: white; border: 1px solid #E0E0E0; border-radius: 14px; }"));
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 12, 0, 8);
  column->setSpacing(0);
  auto* title = new QLabel(Translations::tr("horariosDeFuncionamento"), card);
  title->setTextFormat(Qt::PlainText);
  title->setFont(KitPainting::font(18, 600));
  title->setContentsMargins(16, 0, 16, 10);
  column->addWidget(title);
  column->addWidget(new AppDivider(card));
  // The callbacks live in the rows, so they hold the provider through a QPointer: a press after it
  // is gone does nothing.
  QPointer<CompanyBusinessHoursWidgetProvider> holder(provider_);
  // Rows are appended in day order, so the index in rows_ is the day; row(day) and refresh depend
  // on that.
  for (int day = 0; day <= 6; ++day) {
    CardListBusinessHour::Options options;
    options.day = day;
    options.dayName = CompanyBusinessHoursWidgetProvider::getDayName(day);
    options.hours = provider_->hoursByDay(day);
    options.onAdd = [holder](int which) {
      if (holder) holder->showAddEditModal(which);
    };
    options.onRemove = [holder](int, const CardListBusinessHour::Entry& entry) {
      if (holder) fireAndForget(holder->removeBusinessHour(entry.key));
    };
    auto* row = new CardListBusinessHour(std::move(options), card);
    rows_.append(row);
    // A divider goes before each row but the first, which already has the one under the title.
    if (day > 0) column->addWidget(new AppDivider(card));
    column->addWidget(row);
  }
  connect(provider_, &NotifierDefault::changed, this, &CompanyBusinessHoursWidget::refresh);
  holderLink_.own(provider_);
}

void CompanyBusinessHoursWidget::refresh() {
  // All seven days are read again on any change; setHours ignores the days that stayed the same.
  for (CardListBusinessHour* row : rows_) row->setHours(provider_->hoursByDay(row->day()));
}

BottomSheetDialog* CompanyBusinessHoursWidget::openSheet(
    QWidget* context, int day, std::function<void(CompanyBusinessHour)> onSave) {
  // The save callback has to exist before the sheet it closes, so it shares this pointer, which is
  // filled in once the sheet has been made.
  auto sheetRef = std::make_shared<QPointer<BottomSheetDialog>>();
  auto* provider = new AddEditBusinessHourWidgetProvider(
      day, [sheetRef, onSave = std::move(onSave)](CompanyBusinessHour hour) {
        // The sheet closes at once; the server answers the row.
        if (onSave) onSave(std::move(hour));
        if (*sheetRef) (*sheetRef)->accept();
      });
  auto* widget = new AddEditBusinessHourWidget(provider);
  BottomSheetOptions options;
  options.cancelable = true;
  options.icon = KitIcon::Clock;
  options.internalPadding = 0;
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
      widget, context, Translations::tr("adicionarHorario"), options);
  *sheetRef = sheet;
  return sheet;
}

}  // namespace zunaro
