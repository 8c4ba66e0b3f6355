/*
 * Builds a delete button by handing the callback, caption, error colour and delete icon to the
 * edit button's factory, then fills this widget with the result through a layout without margins.
 */
#include "widgets/kit/button_app_delete.h"

#include "widgets/kit/button_app.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/kit_theme.h"

#include <QHBoxLayout>

namespace zunaro {

ButtonAppDelete::ButtonAppDelete(Options options, QWidget* parent) : QWidget(parent) {
  button_ = ButtonAppEdit::makeSideButton(std::move(options.onPressed), options.text,
                                          KitTheme::current().error,
                                          KitPainting::icon(QStringLiteral("delete")), this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(button_);
}

}  // namespace zunaro
