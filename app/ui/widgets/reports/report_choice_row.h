#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "widgets/kit/pressable.h"

namespace zunaro {

// One radio option of a report filter: the radio mark and its label; a tap
// anywhere on it chooses it. Chosen: a filled mark, a bold label and an
// accented border.
class ReportChoiceOption : public Pressable<> {
  Q_OBJECT

 public:
  ReportChoiceOption(QString label, QWidget* parent = nullptr);

  QString label() const { return label_; }
  bool isChosen() const { return chosen_; }
  void setChosen(bool chosen);
  QSize sizeHint() const override;

 Q_SIGNALS:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void tap() override { Q_EMIT tapped(); }

 private:
  QString label_;
  bool chosen_{false};
};

// A row of radio options that wraps onto more lines when narrow. Choosing
// one calls `onChosen` with its index; the owner sets the chosen index
// back (setChosen) as its holder changes.
class ReportChoiceRow : public QWidget {
  Q_OBJECT

 public:
  ReportChoiceRow(const QStringList& labels, std::function<void(int index)> onChosen,
                  QWidget* parent = nullptr);

  void setChosen(int index);
  int chosen() const;
  const QList<ReportChoiceOption*>& options() const { return options_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the options for `width`; answers the height used.
  int arrange(int width, bool apply) const;

  QList<ReportChoiceOption*> options_;
  std::function<void(int)> onChosen_;
};

}  // namespace zunaro
