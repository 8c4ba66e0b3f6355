#pragma once

#include <QWidget>

class QVariantAnimation;

namespace zunaro {

// A spinning progress ring of the brand colour.
class KitSpinner : public QWidget {
  Q_OBJECT

 public:
  explicit KitSpinner(int side, QWidget* parent = nullptr);
  bool isSpinning() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QVariantAnimation* turn_{};
  double angle_{};
};

// The row under a list while its next page loads: a progress ring above
// "Carregando mais...". When not visible it takes no space.
class LoadingMore : public QWidget {
  Q_OBJECT

 public:
  explicit LoadingMore(bool visible, QWidget* parent = nullptr);

  // Hidden, the row takes no space in its column.
  void setLoading(bool visible) { setVisible(visible); }
  bool isLoading() const { return !isHidden(); }
  KitSpinner* spinner() const { return spinner_; }

 private:
  KitSpinner* spinner_{};
};

}  // namespace zunaro
