#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPropertyAnimation;
class QGraphicsOpacityEffect;

namespace zunaro {

// The bar over the open orders grid while orders are being marked:
// "cancelar seleção", the number marked, "fechar selecionados" and
// "excluir" (both inactive while nothing is marked). Outside batch mode it
// takes no room; entering it slides the bar down into place and fades it in.
class BatchModeBar : public QWidget {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> onCancel;
    std::function<void()> onClose;
    std::function<void()> onDelete;
  };

  explicit BatchModeBar(Actions actions, QWidget* parent = nullptr);

  // Shows (animated) or hides the bar and sets the count.
  void setState(bool selecting, int selectedCount);
  bool selecting() const { return selecting_; }
  QString countText() const;

  static constexpr int kBarHeight = 52;

 private:
  Actions actions_;
  bool selecting_{false};
  int count_{0};
  QLabel* countLabel_{};
  QWidget* closeButton_{};
  QWidget* deleteButton_{};
  QPropertyAnimation* slide_{};
  QPropertyAnimation* fade_{};
  QGraphicsOpacityEffect* opacity_{};
};

}  // namespace zunaro
