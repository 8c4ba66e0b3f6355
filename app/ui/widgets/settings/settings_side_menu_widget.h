#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "provider/settings_screen_provider.h"

class QLabel;

namespace zunaro {

// One entry of the settings side menu: a page or the log folder.
class SettingsSideMenuItem : public QWidget {
  Q_OBJECT

 public:
  SettingsSideMenuItem(const QString& iconName, const QString& text, bool external,
                       std::function<void()> onTap, QWidget* parent = nullptr);

  QString text() const;
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  // Where the highlight's bar is drawn, in the item's coordinates.
  QRect barRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* label_{};
  std::function<void()> onTap_;
  bool selected_{false};
};

// The settings screen's side menu: 280 wide on a dark gradient, the four
// pages with the current one highlighted, then the log folder.
class SettingsSideMenuWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 280;

  SettingsSideMenuWidget(SettingsPageEnum current, std::function<void(SettingsPageEnum)> onSelect,
                         std::function<void()> onLogs, QWidget* parent = nullptr);

  void setCurrent(SettingsPageEnum page);
  SettingsPageEnum current() const { return current_; }
  // The page entries in order, then the log entry.
  SettingsSideMenuItem* pageItem(SettingsPageEnum page) const { return pages_.at(int(page)); }
  SettingsSideMenuItem* logsItem() const { return logs_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SettingsPageEnum current_;
  QList<SettingsSideMenuItem*> pages_;
  SettingsSideMenuItem* logs_{};
};

}  // namespace zunaro
