#include "widgets/products/product_option_groups_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "provider/product_register_page_provider.h"
#include "translations/translations.h"
#include "utils/enum/option_group_selection_type_enum.h"
#include "widgets/catalog/product_option_groups_list_screen.h"
#include "widgets/kit/drag_handle_list.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {

ProductOptionGroupsSection::ProductOptionGroupsSection(ProductRegisterPageProvider& form,
                                                       std::function<void()> onAdd, QWidget* parent)
    : QWidget(parent), form_(form), onAdd_(std::move(onAdd)) {
  setObjectName(QStringLiteral("optionGroupsSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->addWidget(kitIconLabel(QStringLiteral("tune"), 20, QColor::fromRgba(0xFF232323), this));
  auto* caption = new QLabel(Translations::tr("opcionais"), this);
  caption->setFont(kit::font(15, 600));
  header->addWidget(caption, 1);
  add_ = payment_form::button(Translations::tr("adicionar_grupo_opcional"),
                              payment_form::ButtonKind::outlined, this);
  add_->setObjectName(QStringLiteral("addOptionGroup"));
  connect(add_, &QPushButton::clicked, this, [this] {
    const auto onAdd = onAdd_;
    if (onAdd) onAdd();
  });
  header->addWidget(add_);
  column->addLayout(header);
  empty_ = new QLabel(Translations::tr("nenhum_grupo_vinculado"), this);
  empty_->setObjectName(QStringLiteral("noOptionGroups"));
  empty_->setStyleSheet(QStringLiteral("color:#7A7A7A;font-style:italic;"));
  column->addWidget(empty_);
  list_ = new DragHandleList(this);
  list_->setSpacing(6);
  list_->setOnReorder([this](int from, int to) {
    // The holder's move notifies; the rows already stand in the new order.
    shown_.move(from, from < to ? to - 1 : to);
    form_.reorderOptionGroups(from, to);
  });
  column->addWidget(list_);
  refresh();
}

void ProductOptionGroupsSection::refresh() {
  const QList<ProductOptionGroup>& groups = form_.optionGroups();
  QList<qint64> ids;
  for (const ProductOptionGroup& group : groups) ids.append(group.id);
  empty_->setVisible(groups.isEmpty());
  if (ids == shown_) return;
  shown_ = ids;
  QList<QWidget*> rows;
  for (int i = 0; i < groups.size(); ++i) {
    const ProductOptionGroup& group = groups.at(i);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("opt_group_%1").arg(group.id));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#%1{border:1px solid #E2E2E2;border-radius:10px;"
                                      "background:white;}")
                           .arg(row->objectName()));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 6, 6, 6);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(group.name, row);
    name->setTextFormat(Qt::PlainText);
    name->setFont(kit::font(14, 600));
    texts->addWidget(name);
    QString details = optionGroupDetails(group);
    if (group.isRequired) details += QStringLiteral(" • ") + Translations::tr("obrigatorio_label");
    auto* meta = new QLabel(details, row);
    meta->setObjectName(QStringLiteral("groupDetails"));
    meta->setStyleSheet(QStringLiteral("color:#6A6A6A;font-size:12px;"));
    texts->addWidget(meta);
    line->addLayout(texts, 1);
    auto* remove = new QPushButton(row);
    remove->setObjectName(QStringLiteral("removeGroup"));
    remove->setToolTip(Translations::tr("remover_grupo_do_produto"));
    remove->setFlat(true);
    remove->setFixedSize(34, 34);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("close")), 18,
                                              KitTheme::current().error, 2.0)));
    const qint64 id = group.id;
    connect(remove, &QPushButton::clicked, this, [this, id] {
      const QList<ProductOptionGroup>& now = form_.optionGroups();
      for (int at = 0; at < now.size(); ++at) {
        if (now.at(at).id == id) {
          form_.removeOptionGroup(at);
          return;
        }
      }
    });
    line->addWidget(remove);
    rows.append(row);
  }
  list_->setRows(rows);
}

}  // namespace zunaro
