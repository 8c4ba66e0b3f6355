#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "models/order.h"
#include "pages/online_menu/table_qr_grid.h"
#include "provider/generate_table_qr_screen_provider.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/list_pages.h"

class QPushButton;
class QScrollArea;

namespace zunaro {

class AppScope;
class DefaultSkeleton;
class EmptyPage;
class ErrorPage;
class KitFloatingButton;
class KitSpinner;
class LoadingMore;

// One table of the QR screen, painted: the table mark in a tinted circle,
// the table's name (two lines at most) and, at the bottom, "gerar_qr_code"
// or, while its reference is being made, a spinner; a pencil at the top
// right edits it. The card's fixed parts (shadow, face, mark, button,
// pencil) are drawn once per size and colour and shared by every card.
class CardListTableQrCode : public QWidget {
  Q_OBJECT

 public:
  CardListTableQrCode(const Order& table, QColor primary, QWidget* parent = nullptr);

  const Order& table() const { return table_; }
  // Shows the table as it is now (name, busy flag).
  void setTable(const Order& table);
  // The "gerar_qr_code" button, shown while the table is not busy.
  QRect qrButtonRect() const;
  bool showsQrButton() const { return !table_.isBusy; }
  // The pencil.
  QRect editButtonRect() const;
  // Null until the card is first busy.
  KitSpinner* spinner() const { return spinner_; }

 Q_SIGNALS:
  void qrRequested();
  void editRequested();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Spot { none, qr, edit };
  Spot spotAt(const QPoint& at) const;
  void setHovered(Spot spot);
  void placeSpinner();
  // The name broken into at most two lines for the card's width.
  const QStringList& nameLines() const;

  Order table_;
  QColor primary_;
  KitSpinner* spinner_{};
  Spot hovered_{Spot::none};
  Spot pressed_{Spot::none};
  mutable QStringList lines_;
  mutable int linesWidth_{-1};
};

// The route "order/listTable": the company's tables, each with its QR card,
// and the order sheet to add or edit a table.
class GenerateTableQrScreen : public QWidget {
  Q_OBJECT

 public:
  explicit GenerateTableQrScreen(AppScope& scope, QWidget* parent = nullptr);
  // The screen takes the holder over.
  GenerateTableQrScreen(GenerateTableQrScreenProvider* provider, ToolbarDeps toolbar,
                        QColor primary = QColor(), QWidget* parent = nullptr);

  GenerateTableQrScreenProvider& provider() const { return *provider_; }
  ListPages* body() const { return stack_; }
  DefaultSkeleton* skeleton() const { return skeleton_; }
  ErrorPage* errorPage() const { return stack_->errorPage(); }
  EmptyPage* emptyPage() const { return empty_; }
  QScrollArea* scroll() const { return scroll_; }
  TableQrGrid* grid() const { return grid_; }
  KitFloatingButton* addButton() const { return add_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build(ToolbarDeps toolbar);
  void refresh();
  void syncCards();
  void placeAddButton();

  GenerateTableQrScreenProvider* provider_{};
  QColor primary_;
  ListPages* stack_{};
  DefaultSkeleton* skeleton_{};
  EmptyPage* empty_{};
  QScrollArea* scroll_{};
  TableQrGrid* grid_{};
  LoadingMore* loadingMore_{};
  KitFloatingButton* add_{};
  HolderLink holderLink_;
};

// The table QR screen's collaborators from the scope; the QR card and the
// sheet open over `context`.
TableQrDeps tableQrDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context);

}  // namespace zunaro
