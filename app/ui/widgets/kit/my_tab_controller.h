#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace zunaro {

// A centred, dark, translucent strip holding a row of tabs (normally
// MyTabWidgets), as narrow as its content. Takes ownership of the tabs.
class MyTabController : public QWidget {
  Q_OBJECT

 public:
  explicit MyTabController(QList<QWidget*> tabs, QWidget* parent = nullptr);

  const QList<QWidget*>& tabs() const { return tabs_; }
  // The strip's rectangle inside the widget.
  QRect stripRect() const;

 private:
  QList<QWidget*> tabs_;
  QWidget* strip_{};
};

}  // namespace zunaro
