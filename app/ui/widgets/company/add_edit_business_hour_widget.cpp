/*
 * Builds the form for one business interval and keeps it in step with its provider, which holds
 * the day and the two times. The controls write only to the provider; refresh() then reads it back
 * into the drop-down, the texts and the pickers' options. The constructor has to make both time
 * boxes before it links to the provider, because refresh() uses their labels and buttons without
 * checking them.
 */
#include "widgets/company/add_edit_business_hour_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "provider/company_business_hours_widget_provider.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/pressable.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/kit/time_picker_button_icon.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

// A time box: a tap anywhere in it presses its clock button.
class BusinessHourTimeBox : public Pressable<QFrame> {
 public:
  BusinessHourTimeBox(std::function<void()> onTap, QWidget* parent)
      : Pressable<QFrame>(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("businessHourTimeBox"));
    // The rule names the box by its object name, so the border does not pass on to the widgets
    // inside it.
    setStyleSheet(
        QStringLiteral("#businessHourTimeBox { border: 1px solid #232323; border-radius: 14px; "
                       "background: white; }"));
  }

 protected:
  void tap() override {
    if (onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// 20 px around (16 over), 8 between the fields, a 50 px "salvar" across.
FormFrameOptions businessHourFrame(AddEditBusinessHourWidgetProvider* provider) {
  FormFrameOptions frame;
  frame.margins = {20, 16, 20, 20};
  frame.spacing = 8;
  frame.buttons = FormButtons::save;
  frame.onSave = [provider] { provider->save(); };
  return frame;
}

}  // namespace

AddEditBusinessHourWidget::AddEditBusinessHourWidget(AddEditBusinessHourWidgetProvider* provider,
                                                     QWidget* parent)
    : FormFrame(businessHourFrame(provider), parent), provider_(provider) {
  setObjectName(QStringLiteral("addEditBusinessHour"));
  // Ties the provider's life to the widget's; the save callback made in businessHourFrame() holds
  // the bare pointer and relies on it.
  provider_->setParent(this);
  setMinimumWidth(420);
  QVBoxLayout* column = body();
  column->addWidget(form_parts::sectionLabel(Translations::tr("diaDaSemana"), this));
  // Stays empty until rebuildDay() puts the drop-down in; the slot keeps its place between the
  // label and the times.
  daySlot_ = new QVBoxLayout;
  daySlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(daySlot_);
  auto* times = new QHBoxLayout;
  times->setSpacing(12);
  times->addWidget(timeBox("abertura", &openButton_, &openText_, true), 1);
  times->addWidget(timeBox("fechamento", &closeButton_, &closeText_, false), 1);
  column->addSpacing(6);
  column->addLayout(times);
  column->addSpacing(12);
  saveButton()->setObjectName(QStringLiteral("businessHourSave"));
  holderLink_.follow(this, provider_, &AddEditBusinessHourWidget::refresh);
}

QWidget* AddEditBusinessHourWidget::timeBox(const char* label, TimePickerButtonIcon** button,
                                            QLabel** text, bool opening) {
  auto* holder = new QWidget(this);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(form_parts::sectionLabel(Translations::tr(label), holder));
  // The box is made before its button, so the callback gets the address of the member and reads it
  // when the tap comes. The member is null until the button is made below.
  TimePickerButtonIcon** target = button;
  auto* box = new BusinessHourTimeBox(
      [target] {
        if (*target != nullptr) (*target)->triggerClick();
      },
      holder);
  box->setMinimumHeight(52);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(10, 4, 16, 4);
  row->setSpacing(8);
  *button = new TimePickerButtonIcon(timeOptions(opening), box);
  (*button)->setObjectName(QString::fromLatin1(opening ? "openTimeButton" : "closeTimeButton"));
  row->addWidget(*button);
  *text = new QLabel(box);
  (*text)->setObjectName(QString::fromLatin1(opening ? "openTimeText" : "closeTimeText"));
  (*text)->setFont(KitPainting::font(16, 600));
  row->addWidget(*text, 1);
  column->addWidget(box);
  return holder;
}

void AddEditBusinessHourWidget::rebuildDay() {
  // A refresh after a change of time ends here, so the drop-down is not replaced. The null test
  // makes the first call build it even while the provider's day is -1, the starting value of
  // shownDay_.
  if (day_ != nullptr && shownDay_ == provider_->day()) return;
  shownDay_ = provider_->day();
  SearchableDropdown<int>::Options options;
  options.items = {0, 1, 2, 3, 4, 5, 6};
  // A day outside 0 to 6 sets no value, so none of the items is preselected.
  if (provider_->day() >= 0 && provider_->day() <= 6) options.value = provider_->day();
  options.itemLabel = [](const int& day) {
    return CompanyBusinessHoursWidgetProvider::getDayName(day);
  };
  options.hint = Translations::tr("selecioneODia");
  options.showSearch = false;
  options.onChanged = [this](const std::optional<int>& day) {
    if (day) provider_->setDay(*day);
  };
  auto* dropdown = new SearchableDropdown<int>(options, this);
  dropdown->setObjectName(QStringLiteral("businessHourDay"));
  if (day_ != nullptr) {
    daySlot_->replaceWidget(day_, dropdown);
    // Deleted later, not at once: a choice in this very drop-down calls setDay(), which can lead
    // back here while its callback is still running.
    day_->deleteLater();
  } else {
    daySlot_->addWidget(dropdown);
  }
  day_ = dropdown;
}

TimePickerButtonIconOptions AddEditBusinessHourWidget::timeOptions(bool opening) {
  TimePickerButtonIconOptions options;
  options.initialTime = opening ? provider_->openTime() : provider_->closeTime();
  options.onTimeSelected = [this, opening](QTime time) {
    if (opening) {
      provider_->setOpenTime(time);
    } else {
      provider_->setCloseTime(time);
    }
  };
  return options;
}

void AddEditBusinessHourWidget::refresh() {
  rebuildDay();
  openText_->setText(AddEditBusinessHourWidgetProvider::formatTimeOfDay(provider_->openTime()));
  closeText_->setText(AddEditBusinessHourWidgetProvider::formatTimeOfDay(provider_->closeTime()));
  // Fresh options give each picker the provider's current time as its starting point.
  for (const bool opening : {true, false}) {
    (opening ? openButton_ : closeButton_)->setOptions(timeOptions(opening));
  }
}

}  // namespace zunaro
