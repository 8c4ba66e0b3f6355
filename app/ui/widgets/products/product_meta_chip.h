#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace zunaro {

// A small chip with a label in a colour, an optional kit icon, symbol or
// emoji before it and an optional tooltip; tinted (a light fill of the colour) or filled.
class ProductMetaChip : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString label{};
    QColor color{};
    QString symbol{};
    QString tooltip{};
    bool filled{false};
    int maxWidth{0};  // 0: as wide as its text
    QString icon{};   // a kit icon's name drawn before the text, in its colour
  };

  explicit ProductMetaChip(Options options, QWidget* parent = nullptr);

  const Options& options() const { return options_; }
  QString text() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
};

}  // namespace zunaro
