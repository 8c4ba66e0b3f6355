#pragma once

#include <QString>

#include <functional>

#include "widgets/kit/toolbar_app.h"

class QScrollArea;
class QStackedWidget;

namespace zunaro {

// The pages of a client's profile screen: a six-row skeleton, the error
// page and the scroll area the screen fills, in that order in `stack`.
struct ClientProfileFrame {
  QStackedWidget* stack{};
  QWidget* skeleton{};
  QWidget* error{};
  QScrollArea* scroll{};
};

// Lays `screen` out as the client's profile screens are: the bar titled
// `title`, then the page stack; the error page's button calls `retry`.
ClientProfileFrame clientProfileFrame(QWidget* screen, const QString& title, ToolbarDeps toolbar,
                                      std::function<void()> retry);

}  // namespace zunaro
