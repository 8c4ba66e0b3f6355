#pragma once

#include <QFrame>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>

#include "models/product_option_group.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/pressable.h"
#include "widgets/kit/record_list_body.h"

class QCheckBox;

namespace zunaro {

class AlertButtons;
class Api;
class Feedback;
class KitDialog;
class ProductOptionGroupSelectProvider;
class SearchBox;

// One group of the picker: a check box line with the name, the details
// (" • opcionais" for a linked group) and a star, filled for a required
// group.
class ProductOptionGroupSelectRow : public Pressable<QFrame> {
  Q_OBJECT

 public:
  ProductOptionGroupSelectRow(const ProductOptionGroup& group, bool linked, bool selected,
                              QWidget* parent = nullptr);
  const ProductOptionGroup& group() const { return group_; }
  QCheckBox* checkBox() const { return check_; }

 Q_SIGNALS:
  void toggled();

 protected:
  // A linked group's box is locked.
  bool isTappable() const override;
  void tap() override { Q_EMIT toggled(); }

 private:
  ProductOptionGroup group_;
  QCheckBox* check_{};
};

// The option group picker: the search, the groups page by page and the
// buttons "cancelar" and "adicionar_grupo_opcional".
class ProductOptionGroupSelectWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the holder over; `close` is cancel's action.
  ProductOptionGroupSelectWidget(ProductOptionGroupSelectProvider* provider,
                                 std::function<void()> close, QWidget* parent = nullptr);

  ProductOptionGroupSelectProvider& provider() const { return *provider_; }
  SearchBox* searchBox() const { return search_; }
  // The list's body: its pages and its rows.
  RecordListBody* body() const { return body_; }
  QList<ProductOptionGroupSelectRow*> rows() const {
    return body_->rowsAs<ProductOptionGroupSelectRow>();
  }
  AlertButtons* buttons() const { return buttons_; }

 private:
  ProductOptionGroupSelectProvider* provider_{};
  SearchBox* search_{};
  RecordListBody* body_{};
  AlertButtons* buttons_{};
  HolderLink holderLink_;
};

// Opens the picker (dialog "optionGroupPicker", 700 wide, content 600 high)
// with the linked groups ticked; confirming hands the chosen groups to
// `onConfirm`, then the dialog closes.
KitDialog* openProductOptionGroupSelect(
    QWidget* parent, Api* api, Feedback* feedback, QSet<qint64> linkedIds,
    std::function<void(const QList<ProductOptionGroup>&)> onConfirm);

}  // namespace zunaro
