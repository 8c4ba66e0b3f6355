/*
 * Shows and edits one option group in a dialog form. The constructor lays out the fixed fields
 * once and then follows the provider. From then on a switch, dropdown or button changes the
 * provider, and refresh() copies its state back to the widgets. Text takes no part in that loop,
 * because the fields work directly on controllers kept in the provider and its option drafts. The
 * dropdown and the option rows are rebuilt rather than updated, and the shown... members remember
 * what was last built, so an unrelated change leaves them alone.
 */
#include "widgets/catalog/product_option_group_register_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "provider/product_option_group_register_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/catalog/catalog_picker.h"
#include "widgets/kit/searchable_dropdown.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"
#include "widgets/products/product_form_parts.h"

namespace zunaro {

namespace {

namespace form = form_parts;

constexpr OptionGroupSelectionTypeEnum kTypes[] = {OptionGroupSelectionTypeEnum::single,
                                                   OptionGroupSelectionTypeEnum::multiple,
                                                   OptionGroupSelectionTypeEnum::quantity};

// The style sheet picks the frame by its object name, so the border stays off the labels and
// fields inside, which would inherit a rule without a selector.
QFrame* framedBlock(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QStringLiteral("groupBlock"));
  frame->setStyleSheet(
      QStringLiteral("#groupBlock{border:1px solid #E2E5EA;border-radius:10px;background:white;}"));
  return frame;
}

InputApp* digitsField(const QString& label, const QString& hint, TextEditingController* text,
                      QWidget* parent) {
  InputApp::Options options;
  options.controller = text;
  options.label = label;
  options.hint = hint;
  options.keyboardType = InputApp::KeyboardType::number;
  options.inputFormatters = {product_form::digitsOnly()};
  options.refusedInputError = InputApp::numberRefusal();
  return new InputApp(options, parent);
}

FormFrameOptions optionGroupFrame(ProductOptionGroupRegisterProvider* provider,
                                  std::function<void()> close) {
  FormFrameOptions frame;
  frame.title =
      Translations::tr(provider->isNew() ? "novo_grupo_opcional" : "editar_grupo_opcional");
  // No margins here: the scroll area reaches the frame's edges, and its content sets its own
  // margins of 20 and 16.
  frame.margins = {};
  frame.spacing = 0;
  frame.saveText = Translations::tr("salvar");
  frame.onSave = [provider] { fireAndForget(provider->save()); };
  frame.onCancel = [close = std::move(close)] {
    if (close) close();
  };
  return frame;
}

}  // namespace

// Builds the blocks from top to bottom. typeHolder_ has to exist before rebuildType() is called,
// and no option rows are made here: rebuildRows() adds them.
ProductOptionGroupRegisterScreen::ProductOptionGroupRegisterScreen(
    ProductOptionGroupRegisterProvider* provider, std::function<void()> close, QWidget* parent)
    : FormFrame(optionGroupFrame(provider, std::move(close)), parent), provider_(provider) {
  setObjectName(QStringLiteral("productOptionGroupRegister"));
  // As the screen's child the provider is deleted with it, so the raw pointer the lambdas use
  // lasts as long as the screen.
  provider_->setParent(this);
  QVBoxLayout* column = FormFrame::body();

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* body = new QVBoxLayout(content);
  body->setContentsMargins(20, 16, 20, 16);
  body->setSpacing(14);

  // 1. Name and selection type.
  auto* first = new QHBoxLayout;
  first->setSpacing(16);
  auto* nameColumn = new QVBoxLayout;
  nameColumn->addWidget(form::sectionLabel(Translations::tr("nome_do_grupo"), content));
  InputApp::Options nameOptions;
  nameOptions.controller = &provider_->name();
  nameOptions.focusNode = &provider_->nameFocus();
  nameOptions.label = Translations::tr("nome_do_grupo");
  name_ = new InputApp(nameOptions, content);
  name_->setObjectName(QStringLiteral("groupName"));
  nameColumn->addWidget(name_);
  first->addLayout(nameColumn, 3);
  auto* typeColumn = new QVBoxLayout;
  typeColumn->addWidget(form::sectionLabel(Translations::tr("tipo_de_selecao"), content));
  auto* typeHost = new QWidget(content);
  typeHolder_ = new QVBoxLayout(typeHost);
  typeHolder_->setContentsMargins(0, 0, 0, 0);
  typeColumn->addWidget(typeHost);
  rebuildType();
  typeColumn->addStretch(1);
  first->addLayout(typeColumn, 2);
  body->addLayout(first);

  // 2. Required, and the limits of multiple and quantity groups.
  QFrame* rules = framedBlock(content);
  auto* rulesColumn = new QVBoxLayout(rules);
  rulesColumn->setContentsMargins(14, 8, 14, 12);
  SwitchAppOptions requiredOptions;
  requiredOptions.label = Translations::tr("selecao_obrigatoria_descricao");
  requiredOptions.value = provider_->isRequired();
  requiredOptions.onChanged = [this](bool value) { provider_->setIsRequired(value); };
  required_ = new SwitchApp(requiredOptions, rules);
  required_->setObjectName(QStringLiteral("requiredSwitch"));
  rulesColumn->addWidget(required_);
  // One widget holds the divider and both fields, so refresh() hides the whole part with a single
  // call.
  limits_ = new QWidget(rules);
  auto* limitsColumn = new QVBoxLayout(limits_);
  limitsColumn->setContentsMargins(0, 6, 0, 0);
  auto* divider = new QFrame(limits_);
  divider->setFrameShape(QFrame::HLine);
  divider->setStyleSheet(QStringLiteral("color:#E2E5EA;"));
  limitsColumn->addWidget(divider);
  auto* limitsRow = new QHBoxLayout;
  limitsRow->setSpacing(16);
  for (int side = 0; side < 2; ++side) {
    const QString text = Translations::tr(side == 0 ? "minimo_de_selecoes" : "maximo_de_selecoes");
    auto* limitColumn = new QVBoxLayout;
    limitColumn->addWidget(form::sectionLabel(text, limits_));
    InputApp* field = digitsField(
        text, QString(), side == 0 ? &provider_->minSelect() : &provider_->maxSelect(), limits_);
    field->setObjectName(side == 0 ? QStringLiteral("minSelect") : QStringLiteral("maxSelect"));
    (side == 0 ? min_ : max_) = field;
    limitColumn->addWidget(field);
    limitsRow->addLayout(limitColumn, 1);
  }
  limitsColumn->addLayout(limitsRow);
  rulesColumn->addWidget(limits_);
  body->addWidget(rules);

  // 3. The options.
  QFrame* optionsBlock = framedBlock(content);
  auto* optionsColumn = new QVBoxLayout(optionsBlock);
  optionsColumn->setContentsMargins(14, 10, 14, 12);
  auto* header = new QHBoxLayout;
  QLabel* title = form::text(Translations::tr("opcoes_do_grupo"), 15, 600,
                             QColor::fromRgba(0xFF232323), optionsBlock);
  header->addWidget(title, 1);
  addOption_ = form::button(QStringLiteral("+ ") + Translations::tr("adicionar_opcao"),
                            form::ButtonKind::link, optionsBlock);
  addOption_->setObjectName(QStringLiteral("addOption"));
  connect(addOption_, &QPushButton::clicked, this, [this] { provider_->addOption(); });
  header->addWidget(addOption_);
  optionsColumn->addLayout(header);
  auto* optionsDivider = new QFrame(optionsBlock);
  optionsDivider->setFrameShape(QFrame::HLine);
  optionsDivider->setStyleSheet(QStringLiteral("color:#E2E5EA;"));
  optionsColumn->addWidget(optionsDivider);
  rowsLayout_ = new QVBoxLayout;
  rowsLayout_->setSpacing(8);
  optionsColumn->addLayout(rowsLayout_);
  body->addWidget(optionsBlock);
  body->addStretch(1);
  // The scroll area takes ownership of the content here. The content's layout has to be set before
  // this call, or the content would not show.
  scroll->setWidget(content);
  column->addWidget(scroll, 1);

  // Comes last, because refresh() uses the name field, the switch, the limits block, the add
  // button and the row layout made above.
  holderLink_.follow(this, provider_, &ProductOptionGroupRegisterScreen::refresh);
}

// Replaces the dropdown with one that shows the provider's current type. When the user goes from
// single to multiple, onChanged sets the type in the provider, refresh() finds multiple against a
// shownType_ of single and calls this; the next refresh finds the two equal and keeps the box.
void ProductOptionGroupRegisterScreen::rebuildType() {
  // The kit's dropdown keeps no value: a new choice shows in a new box.
  shownType_ = provider_->selectionType();
  // The change may come from this very box's onChanged, so the box is deleted later, from the
  // event loop, and not under its running callback. On the first call there is no box yet.
  if (type_ != nullptr) type_->deleteLater();
  SearchableDropdown<OptionGroupSelectionTypeEnum>::Options options;
  options.items = QList<OptionGroupSelectionTypeEnum>(std::begin(kTypes), std::end(kTypes));
  options.value = shownType_;
  options.itemLabel = [](const OptionGroupSelectionTypeEnum& type) {
    return OptionGroupSelectionTypeEnumExtension::getDescription(type);
  };
  options.hint = Translations::tr("tipo_de_selecao");
  options.showSearch = false;
  // The callback has no hold on the provider's lifetime, so it checks that the provider still
  // exists. An empty choice is ignored, and the group keeps its type.
  QPointer<ProductOptionGroupRegisterProvider> holder(provider_);
  options.onChanged = [holder](const std::optional<OptionGroupSelectionTypeEnum>& type) {
    if (holder && type) holder->setSelectionType(*type);
  };
  type_ = new SearchableDropdown<OptionGroupSelectionTypeEnum>(std::move(options),
                                                               typeHolder_->parentWidget());
  type_->setObjectName(QStringLiteral("selectionType"));
  type_->setAccessibleName(Translations::tr("tipo_de_selecao"));
  typeHolder_->addWidget(type_);
}

// Brings the widgets in line with the provider after a change. It can run repeatedly: the dropdown
// and the rows are rebuilt when what they show has changed, and the rest is simply set again.
// Field texts are not written, as the fields share the provider's controllers.
void ProductOptionGroupRegisterScreen::refresh() {
  const OptionGroupSelectionTypeEnum type = provider_->selectionType();
  if (type != shownType_) rebuildType();
  required_->setValue(provider_->isRequired());
  // The single type hides the limits; what they hold stays.
  limits_->setVisible(type != OptionGroupSelectionTypeEnum::single);
  product_form::setFieldError(name_, provider_->nameError());
  addOption_->setEnabled(!provider_->isLoading());
  rebuildRows();
  setBusy(provider_->isLoading());
}

// Keeps one row per draft, in the provider's order. Drafts are compared by address, so typing in a
// draft leaves the list equal and the row being edited stays. Going from drafts A, B, C to A, C,
// or switching to or from the quantity type, throws the rows away and builds new ones.
void ProductOptionGroupRegisterScreen::rebuildRows() {
  const bool quantity = provider_->selectionType() == OptionGroupSelectionTypeEnum::quantity;
  QList<const OptionDraft*> drafts;
  for (const auto& draft : provider_->options()) drafts.append(draft.get());
  if (drafts == shownDrafts_ && quantity == shownQuantity_) {
    // The rows stay as they are and just their remove buttons follow the loading state, so a save
    // does not cost the user the focus or the cursor position.
    for (QWidget* row : rows_) {
      if (auto* remove = row->findChild<QPushButton*>(QStringLiteral("removeOption"))) {
        remove->setEnabled(!provider_->isLoading());
      }
    }
    return;
  }
  shownDrafts_ = drafts;
  shownQuantity_ = quantity;
  // A click on a remove button can lead here while that button is still handling it, so the old
  // rows are deleted later. Clearing the list at once leaves rows_ with the new rows alone.
  for (QWidget* row : rows_) row->deleteLater();
  rows_.clear();
  const QColor error = KitTheme::current().error;
  for (int i = 0; i < int(provider_->options().size()); ++i) {
    OptionDraft& draft = *provider_->options().at(size_t(i));
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("optionRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    InputApp::Options nameOptions;
    nameOptions.controller = &draft.name;
    nameOptions.label = Translations::tr("nome_da_opcao");
    nameOptions.hint = Translations::tr("nome_da_opcao");
    auto* name = new InputApp(nameOptions, row);
    name->setObjectName(QStringLiteral("optionName"));
    line->addWidget(name, 3);
    InputApp::Options valueOptions;
    valueOptions.controller = &draft.extraValue;
    valueOptions.label = Translations::tr("valor_adicional");
    valueOptions.hint = Translations::tr("valor_adicional");
    valueOptions.keyboardType = InputApp::KeyboardType::number;
    valueOptions.inputFormatters = {product_form::moneyFormatter()};
    auto* value = new InputApp(valueOptions, row);
    value->setObjectName(QStringLiteral("optionValue"));
    line->addWidget(value, 2);
    // These two fields exist for the quantity type alone, which is why a change to or from it
    // rebuilds the rows.
    if (quantity) {
      InputApp* min = digitsField(Translations::tr("minimo_por_opcao"), QStringLiteral("min"),
                                  &draft.minPerItem, row);
      min->setObjectName(QStringLiteral("optionMin"));
      min->setFixedWidth(90);
      line->addWidget(min);
      InputApp* max = digitsField(Translations::tr("maximo_por_opcao"), QStringLiteral("max"),
                                  &draft.maxPerItem, row);
      max->setObjectName(QStringLiteral("optionMax"));
      max->setFixedWidth(90);
      line->addWidget(max);
    }
    auto* remove = new QPushButton(row);
    remove->setObjectName(QStringLiteral("removeOption"));
    remove->setToolTip(Translations::tr("excluir"));
    remove->setFlat(true);
    remove->setFixedSize(36, 36);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setIcon(
        QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("delete")), 20, error, 2.0)));
    remove->setEnabled(!provider_->isLoading());
    // The button remembers its draft and not its index, which could point at another option once
    // the list has changed. The address is compared but not followed, so a draft that is gone is
    // not found and the click does nothing.
    const OptionDraft* key = &draft;
    connect(remove, &QPushButton::clicked, this, [this, key] {
      const auto& options = provider_->options();
      for (int at = 0; at < int(options.size()); ++at) {
        if (options.at(size_t(at)).get() == key) {
          provider_->removeOption(at);
          return;
        }
      }
    });
    line->addWidget(remove);
    rowsLayout_->addWidget(row);
    rows_.append(row);
  }
}

// The provider is made first, without an owner, and passes to the screen when the dialog builds
// it. The height is 600 for the content and 120 more, 720 in total.
KitDialog* openProductOptionGroupRegister(
    QWidget* parent, Api* api, Feedback* feedback, const std::optional<ProductOptionGroup>& group,
    std::function<void(const std::optional<ProductOptionGroup>&)> onSaved) {
  auto* holder = new ProductOptionGroupRegisterProvider(api, feedback, group, std::move(onSaved));
  return openCatalogDialog(parent, QStringLiteral("optionGroupRegister"), 750, 600 + 120,
                           [holder](KitDialog* dialog, std::function<void()> close) {
                             return new ProductOptionGroupRegisterScreen(holder, std::move(close),
                                                                         dialog->card());
                           });
}

}  // namespace zunaro
