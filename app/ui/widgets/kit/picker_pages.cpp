#include "widgets/kit/picker_pages.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/default_skeleton.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/loading_more.h"

namespace zunaro {

QWidget* addPickerSkeleton(QStackedWidget* stack, int rows, double aspect,
                           std::optional<QMargins> margins) {
  auto* page = new QWidget(stack);
  auto* layout = new QVBoxLayout(page);
  if (margins) layout->setContentsMargins(*margins);
  DefaultSkeletonOptions skeleton;
  skeleton.itemCount = rows;
  skeleton.childAspectRatio = aspect;
  skeleton.lines = 1;
  layout->addWidget(new DefaultSkeleton(skeleton, page));
  layout->addStretch(1);
  stack->addWidget(page);
  return page;
}

ErrorPage* addPickerError(QStackedWidget* stack, std::function<void()> retry,
                          const QString& objectName) {
  ErrorPageOptions error;
  error.message = Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente"));
  error.buttonText = Translations::tr(QStringLiteral("tentar_novamente"));
  error.onPressed = std::move(retry);
  auto* page = new ErrorPage(error, stack);
  page->setObjectName(objectName);
  stack->addWidget(page);
  return page;
}

bool showLoadPages(QStackedWidget* stack, QWidget* skeleton, QWidget* error, bool loading,
                   bool failed) {
  if (!loading && !failed) return true;
  stack->setCurrentWidget(loading ? skeleton : error);
  return false;
}

EmptyPage* addPickerEmpty(QStackedWidget* stack, EmptyPageOptions options,
                          const QString& objectName) {
  auto* page = new EmptyPage(std::move(options), stack);
  page->setObjectName(objectName);
  stack->addWidget(page);
  return page;
}

PickerListPage addPickerList(QStackedWidget* stack, const QString& scrollName,
                             QMargins rowMargins) {
  PickerListPage made;
  made.page = new QWidget(stack);
  made.layout = new QVBoxLayout(made.page);
  made.layout->setContentsMargins(0, 0, 0, 12);
  made.layout->setSpacing(8);
  made.scroll = new QScrollArea(made.page);
  made.scroll->setObjectName(scrollName);
  made.scroll->setWidgetResizable(true);
  made.scroll->setFrameShape(QFrame::NoFrame);
  auto* rowsHost = new QWidget(made.scroll);
  made.rows = new QVBoxLayout(rowsHost);
  made.rows->setContentsMargins(rowMargins);
  made.rows->setSpacing(8);
  made.loadingMore = new LoadingMore(false, rowsHost);
  made.rows->addWidget(made.loadingMore);
  made.rows->addStretch(1);
  made.scroll->setWidget(rowsHost);
  made.layout->addWidget(made.scroll, 1);
  stack->addWidget(made.page);
  return made;
}

}  // namespace zunaro
