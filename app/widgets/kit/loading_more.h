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

  void setLoading(bool visible);
  bool isLoading() const { return loading_; }
  KitSpinner* spinner() const { return spinner_; }

  QSize sizeHint() const override;

 private:
  bool loading_{};
  KitSpinner* spinner_{};
};

}  // namespace zunaro
