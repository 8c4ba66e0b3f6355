#pragma once

#include <QWidget>

class QPushButton;
class QScrollArea;
class QStackedLayout;

namespace zunaro {

class DragHandleList;
class ProductVariationsListWidgetProvider;

// The variations tab of the product form: the flavours of the product with
// drag handles and their cards, or the save-first, loading, error or empty
// page; a floating add button once the product is saved.
class ProductVariationsListWidget : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    // The user holds `manage_registrations`.
    bool canManage{false};
    // The company controls stock.
    bool useStock{false};
  };

  // The widget takes the holder over.
  ProductVariationsListWidget(ProductVariationsListWidgetProvider* provider, Options options,
                              QWidget* parent = nullptr);
  ~ProductVariationsListWidget() override;

  ProductVariationsListWidgetProvider& provider() const { return *provider_; }
  DragHandleList* list() const { return list_; }
  // Null for an unsaved product.
  QPushButton* addButton() const { return add_; }
  // The page shown now: "unsaved", "loading", "error", "empty" or "list".
  QString state() const { return state_; }
  QWidget* page() const { return page_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  void showPage(QWidget* page, const QString& state);
  void buildRows();
  void placeAddButton();

  ProductVariationsListWidgetProvider* provider_{};
  Options options_;
  QStackedLayout* stack_{};
  QScrollArea* scroll_{};
  DragHandleList* list_{};
  QWidget* page_{};
  QPushButton* add_{};
  QString state_;
};

}  // namespace zunaro
