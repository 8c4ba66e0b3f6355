#include "widgets/kit/filter_start_end_date.h"

#include "translations/translations.h"
#include "provider/filter_start_end_date_provider.h"
#include "widgets/kit/form_focus.h"
#include "widgets/kit/kit_look.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zunaro {

FilterStartEndDate::FilterStartEndDate(FilterStartEndDateProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  // Labels on one line and fields on the next, so that the four fields stay
  // in line whatever their labels' lengths.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(2);
  grid->setRowStretch(2, 1);
  addField(0, "data_inicial", 3, provider->startDateMask(), true);
  addField(1, "horario_inicial", 2, provider->startTimeMask(), true);
  addField(2, "data_final", 3, provider->endDateMask(), false);
  addField(3, "horario_final", 2, provider->endTimeMask(), false);
}

void FilterStartEndDate::addField(int index, const char* labelKey, int share, FieldMask& mask,
                                  bool startSide) {
  auto* grid = static_cast<QGridLayout*>(layout());
  auto* label = new QLabel(Translations::tr(QString::fromLatin1(labelKey)), this);
  label->setFont(kit::font(16, 700));
  // Whole: the field under it is as wide as its label at least.
  label->setMinimumWidth(label->sizeHint().width());
  QPalette lp = label->palette();
  lp.setColor(QPalette::WindowText, kit::kText);
  label->setPalette(lp);
  grid->addWidget(label, 0, index);

  auto* field = new QLineEdit(mask.text(), this);
  field->setObjectName(QString::fromLatin1(labelKey));
  field->setFont(kit::font(16));
  field->setMinimumHeight(kit::kButtonHeight);
  // A date or a time shown whole: its digits and the field's padding.
  const QString widest = QString::fromLatin1(labelKey).startsWith(QLatin1String("data"))
                             ? QStringLiteral("00/00/0000")
                             : QStringLiteral("00:00");
  field->setMinimumWidth(QFontMetrics(field->font()).horizontalAdvance(widest) + 2 * 12 + 8);
  field->setInputMethodHints(Qt::ImhDigitsOnly);
  field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %1; "
                                      "border-radius: %2px; padding: 0 12px; color: %3; }"
                                      "QLineEdit:focus { border-color: %4; }")
                           .arg(kit::kFieldFill.name())
                           .arg(kit::kFieldRadius)
                           .arg(kit::kText.name())
                           .arg(kit::kHint.name()));
  grid->addWidget(field, 1, index);
  grid->setColumnStretch(index, share);
  fields_[index] = field;

  FieldMask* maskPtr = &mask;
  connect(
      field, &QLineEdit::textEdited, this, [this, field, maskPtr, startSide](const QString& text) {
        if (!provider_) return;
        // The mask keeps only digits in their places; the cursor keeps its
        // distance from the end.
        const qsizetype fromEnd = text.size() - field->cursorPosition();
        const QString masked = maskPtr->setText(text);
        if (masked != text) {
          field->setText(masked);
          field->setCursorPosition(static_cast<int>(qMax<qsizetype>(0, masked.size() - fromEnd)));
        }
        if (startSide) {
          provider_->changeStartDate();
        } else {
          provider_->changeEndDate();
        }
      });
  connect(field, &QLineEdit::returnPressed, this, [this] { moveFocusToNextField(this); });
}

}  // namespace zunaro
