/*
 * Ties a one-field employee filter to its provider: the field shows the provider's description,
 * and opening it asks the provider, which calls back with the current choice to have the picker
 * shown. The confirm callback goes straight to the picker, and the text is refreshed when the
 * provider signals a change.
 */
#include "widgets/users/employee_filter_widget.h"

#include <QHBoxLayout>

#include "provider/employee_filter_widget_provider.h"
#include "widgets/kit/choice_summary_field.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

EmployeeFilterWidget::EmployeeFilterWidget(EmployeeFilterWidgetProvider* provider,
                                           EmployeePickerDeps deps, QWidget* parent)
    : QWidget(parent), provider_(provider), deps_(deps) {
  setObjectName(QStringLiteral("EmployeeFilterWidget"));
  provider_->setParent(this);
  // The provider and the field keep these callbacks, so they hold a guarded pointer and do nothing
  // once the widget is gone.
  QPointer<EmployeeFilterWidget> self(this);
  provider_->setOpenPicker([self](const QList<User>& preselected,
                                  EmployeeFilterWidgetProvider::OnSelect confirmed) {
    if (!self) return;
    // Kept in a QPointer, which turns null by itself when the dialog is deleted.
    self->picker_ = ModalEmployeeSelect::pick(self, self->deps_, QStringLiteral("selectMultiItem"),
                                              preselected, std::move(confirmed));
  });

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  ChoiceSummaryFieldOptions field;
  field.namePrefix = QStringLiteral("employeeFilter");
  field.height = 45;
  field.textPadding = 2;
  field.iconPadding = 10;
  field.onOpen = [self] {
    if (self) self->provider_->openSelect();
  };
  field_ = new ChoiceSummaryField(std::move(field), this);
  row->addWidget(field_);

  connect(provider_, &NotifierDefault::changed, this, &EmployeeFilterWidget::refresh);
  refresh();
}

QLabel* EmployeeFilterWidget::descriptionLabel() const {
  return field_->label();
}

void EmployeeFilterWidget::refresh() {
  field_->setText(provider_->description());
}

}  // namespace zunaro
