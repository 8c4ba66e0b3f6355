#include "widgets/clients/client_profile_frame.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "widgets/kit/error_page.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/simple_skeleton.h"

namespace zunaro {

QVBoxLayout* clientScreenColumn(QWidget* screen, const QString& title, ToolbarDeps toolbar) {
  ToolbarAppOptions bar;
  bar.title = title;
  bar.deps = std::move(toolbar);
  return toolbarColumn(screen, std::move(bar));
}

ClientProfileFrame::ClientProfileFrame(const QString& title, ToolbarDeps toolbar,
                                       std::function<void()> retry, QWidget* parent)
    : QWidget(parent) {
  QVBoxLayout* column = clientScreenColumn(this, title, std::move(toolbar));

  stack_ = new QStackedWidget(this);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 6;
  skeleton_ = new SimpleSkeleton(skeletonOptions, stack_);
  stack_->addWidget(skeleton_);
  error_ = addPickerError(stack_, std::move(retry), {});
  scroll_ = new QScrollArea(stack_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  stack_->addWidget(scroll_);
  column->addWidget(stack_, 1);
}

bool ClientProfileFrame::showPage(bool loading, bool failed) {
  if (!showLoadPages(stack_, skeleton_, error_, loading, failed)) return false;
  stack_->setCurrentWidget(scroll_);
  return true;
}

}  // namespace zunaro
