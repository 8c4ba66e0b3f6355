#pragma once

#include <QWidget>

namespace zunaro {

// The standard padding: 10 × factor on all four sides (20 by default).
class DefaultPadding : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    double factor{2};
  };

  explicit DefaultPadding(QWidget* child, QWidget* parent = nullptr);
  DefaultPadding(QWidget* child, Options options, QWidget* parent = nullptr);
  // The padding on each side.
  double padding() const { return 10 * options_.factor; }

 private:
  Options options_;
};

}  // namespace zunaro
