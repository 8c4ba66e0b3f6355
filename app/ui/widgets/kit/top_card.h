#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

#include <optional>

namespace zunaro {

// A section's header bar: icon, title and actions on the primary colour at
// 10 %, with an optional help button that shows the help text in an alert.
class TopCard : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QIcon icon{};
    QString title{};
    QString helpTitle{};
    QString helpText{};
    // Top corners of the bar; default 14, or 7 when the help button shows.
    std::optional<double> radius{};
    int outerPadding{0};
    // Buttons or switches at the bar's end (the card takes them over).
    QList<QWidget*> actions{};
  };

  explicit TopCard(Options options, QWidget* parent = nullptr);
  // The plain header: a kit icon by its name and a title.
  TopCard(const QString& iconName, const QString& title, QWidget* parent = nullptr);

  bool hasHelp() const;
  double barTopRadius() const;
  QWidget* bar() const { return bar_; }
  // The help button, or null without both help texts.
  QWidget* helpButton() const { return help_; }

 private:
  Options options_;
  QWidget* bar_{};
  QWidget* help_{};
};

}  // namespace zunaro
