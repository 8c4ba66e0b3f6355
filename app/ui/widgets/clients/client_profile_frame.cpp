#include "widgets/clients/client_profile_frame.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/simple_skeleton.h"

namespace zunaro {

ClientProfileFrame clientProfileFrame(QWidget* screen, const QString& title, ToolbarDeps toolbar,
                                      std::function<void()> retry) {
  auto* column = new QVBoxLayout(screen);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions bar;
  bar.title = title;
  bar.deps = std::move(toolbar);
  column->addWidget(new ToolbarApp(bar, screen));

  ClientProfileFrame frame;
  frame.stack = new QStackedWidget(screen);
  SimpleSkeletonOptions skeletonOptions;
  skeletonOptions.itemCount = 6;
  frame.skeleton = new SimpleSkeleton(skeletonOptions, frame.stack);
  ErrorPageOptions errorOptions;
  errorOptions.message = Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente"));
  errorOptions.buttonText = Translations::tr(QStringLiteral("tentar_novamente"));
  errorOptions.onPressed = std::move(retry);
  frame.error = new ErrorPage(errorOptions, frame.stack);
  frame.scroll = new QScrollArea(frame.stack);
  frame.scroll->setWidgetResizable(true);
  frame.scroll->setFrameShape(QFrame::NoFrame);
  frame.stack->addWidget(frame.skeleton);
  frame.stack->addWidget(frame.error);
  frame.stack->addWidget(frame.scroll);
  column->addWidget(frame.stack, 1);
  return frame;
}

}  // namespace zunaro
