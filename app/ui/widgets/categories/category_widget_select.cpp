#include "widgets/categories/category_widget_select.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "provider/category_widget_select_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/picker_pages.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;

constexpr int kCategoryPickerHeight = 700;

QString categoryPickerText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

}  // namespace

CategoryCardListSelect::CategoryCardListSelect(const Category& category, int index,
                                               bool multiSelect, QWidget* parent)
    : QFrame(parent), category_(category), index_(index) {
  setObjectName(QStringLiteral("categoryCardListSelect"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(12);
  if (multiSelect) {
    check_ = new QCheckBox(this);
    check_->setChecked(category.isSelected);
    connect(check_, &QCheckBox::toggled, this, &CategoryCardListSelect::checked);
    row->addWidget(check_);
  }
  QLabel* icon = form::text(category.icon, 26, 400, QColor::fromRgba(0xFF232323), this);
  icon->setFixedWidth(40);
  icon->setAlignment(Qt::AlignCenter);
  row->addWidget(icon);
  QLabel* name = form::text(category.name, 15, 500, QColor::fromRgba(0xFF232323), this);
  name->setObjectName(QStringLiteral("categoryName"));
  row->addWidget(name, 1);
  column->addLayout(row);
  column->addWidget(new AppDivider(this));
}

void CategoryCardListSelect::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (check_ != nullptr) {
    check_->setChecked(!check_->isChecked());
    return;
  }
  Q_EMIT tapped(category_, index_);
}

CategoryWidgetSelect::CategoryWidgetSelect(CategoryWidgetSelectProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("categoryWidgetSelect"));
  provider_->setParent(this);
  setFixedHeight(kCategoryPickerHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);

  KitIconButton::Options closeOptions;
  closeOptions.symbol = KitIcon::Close;
  closeOptions.tooltip = categoryPickerText("fechar");
  closeOptions.onPressed = [this] { Q_EMIT closeRequested(); };
  auto* close = new KitIconButton(closeOptions);
  close->setObjectName(QStringLiteral("closeCategoryPicker"));
  close_ = close;
  ToolbarModalOptions bar;
  bar.title = categoryPickerText("categorias");
  bar.actions = {close};
  column->addWidget(new ToolbarModal(bar, this));

  // Not on RecordListBody: the picker's skeleton and its empty page
  // (EmptyPage) are not the body's kinds.
  PickerBodyOptions body = recordPickerBody(
      QStringLiteral("categoryPicker"), categoryPickerText("nenhuma_categoria_cadastrada"),
      [this] { provider_->reload(); }, [this] { fireAndForget(provider_->openCategories()); },
      [this] { provider_->loadMore(); });
  body.errorMessage = categoryPickerText("erro_carregar_categorias_tentar_novamente");
  body_ = new PickerBody(*provider_, std::move(body), this);
  if (provider_->isMultiSelect()) {
    select_ =
        form::button(categoryPickerText("selecionar"), form::ButtonKind::filled, body_->listPage());
    select_->setObjectName(QStringLiteral("selectCategories"));
    select_->setMinimumHeight(44);
    connect(select_, &QPushButton::clicked, this, [this] { provider_->onSelected(); });
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(16, 0, 16, 0);
    foot->addWidget(select_);
    body_->listLayout()->addLayout(foot);
  }
  column->addWidget(body_, 1);

  holderLink_.follow(this, provider_, &CategoryWidgetSelect::refresh);
}

QList<CategoryCardListSelect*> CategoryWidgetSelect::rows() const {
  return body_->rowsAs<CategoryCardListSelect>();
}

QStackedWidget* CategoryWidgetSelect::body() const {
  return body_;
}

EmptyPage* CategoryWidgetSelect::emptyPage() const {
  return body_->emptyPage();
}

ErrorPage* CategoryWidgetSelect::errorPage() const {
  return body_->errorPage();
}

void CategoryWidgetSelect::refresh() {
  // A tick changes one box only: the rows stay while the ids do.
  const QList<Category>& items = provider_->items();
  const bool multi = provider_->isMultiSelect();
  body_->refresh(
      int(items.size()),
      [&items](QWidget* row, int i) {
        return static_cast<CategoryCardListSelect*>(row)->category().id == items.at(i).id;
      },
      [this, &items, multi](int i) {
        auto* row = new CategoryCardListSelect(items.at(i), i, multi);
        connect(row, &CategoryCardListSelect::checked, this,
                [this, i](bool value) { provider_->selectCatgeory(value, i); });
        connect(row, &CategoryCardListSelect::tapped, this,
                [this](const Category& category, int) { provider_->onSelected(category); });
        return row;
      });
}

KitDialog* CategoryWidgetSelect::open(QWidget* context, Api* api, Feedback* feedback,
                                      QString requestAction, std::optional<bool> filterActive,
                                      std::function<void(const QList<Category>&)> onSelect) {
  auto dialogRef = std::make_shared<QPointer<KitDialog>>();
  auto* holder =
      new CategoryWidgetSelectProvider(api, feedback, acceptAfter(dialogRef, std::move(onSelect)),
                                       std::move(requestAction), filterActive);
  KitDialog* dialog = openPickerDialog(
      context, QStringLiteral("categoryPicker"), 420, 600, [holder](KitDialog* dialog) {
        auto* picker = new CategoryWidgetSelect(holder, dialog->card());
        QObject::connect(picker, &CategoryWidgetSelect::closeRequested, dialog, &QDialog::reject);
        return picker;
      });
  *dialogRef = dialog;
  return dialog;
}

}  // namespace zunaro
