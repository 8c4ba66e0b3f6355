#pragma once

#include <QVariantMap>
#include <QWidget>

#include "widgets/kit/toolbar_app.h"

namespace zunaro {

struct RouteRow;

// The page for a name the route table does not know, or a request missing a
// required argument.
class NotFoundScreen : public QWidget {
  Q_OBJECT
 public:
  explicit NotFoundScreen(ToolbarDeps toolbar, QWidget* parent = nullptr);
};

// The page for a route the user may not open.
class AccessDeniedScreen : public QWidget {
  Q_OBJECT
 public:
  explicit AccessDeniedScreen(ToolbarDeps toolbar, QWidget* parent = nullptr);
};

// Stands in for a screen another part of the application will provide: it
// names the route, its screen and its arguments, and offers the way back.
class PlaceholderScreen : public QWidget {
  Q_OBJECT
 public:
  PlaceholderScreen(const RouteRow& row, const QVariantMap& arguments, ToolbarDeps toolbar,
                    QWidget* parent = nullptr);
};

}  // namespace zunaro
