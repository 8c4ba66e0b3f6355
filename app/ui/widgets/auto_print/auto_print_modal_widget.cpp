/*
 * Shows a form that adds automatic printing rules and, under it, a tile for each stored rule. The
 * provider holds the rules; the widget works on a copy that _syncRules takes anew, rebuilding the
 * tiles from it. The add and delete buttons start coroutines that wait for the provider, check
 * that the widget still exists and then sync, while the provider's changed signal leads to the
 * same sync. Enum choices travel through the dropdowns as integers in the item data, and the
 * printer as its index in the list given at construction.
 */
#include "widgets/auto_print/auto_print_modal_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

#include "feedback/feedback.h"
#include "provider/auto_print_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_choice_dropdown.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/named_frame.h"

namespace zunaro {
namespace {

// The arrays here set the order of the entries in each dropdown. That order may be changed freely,
// because a selection is stored and found by the enum's integer value, not by its position.
constexpr std::array kLayouts{AutoPrintLayoutEnum::kitchen, AutoPrintLayoutEnum::receipt};
constexpr std::array kOrderFilters{
    AutoPrintOrderFilterEnum::table, AutoPrintOrderFilterEnum::deliveryWithdrawal,
    AutoPrintOrderFilterEnum::quickSale, AutoPrintOrderFilterEnum::all};
constexpr std::array kOriginFilters{AutoPrintOriginFilterEnum::system,
                                    AutoPrintOriginFilterEnum::onlineMenu,
                                    AutoPrintOriginFilterEnum::all};
constexpr std::array kItemsScopes{AutoPrintItemsScopeEnum::all, AutoPrintItemsScopeEnum::onlyNew};

// The key is looked up in the translations; plain text format keeps a translation with markup
// characters from being rendered as rich text.
QLabel* fieldLabel(const char* key, QWidget* parent) {
  auto* label = new QLabel(Translations::tr(QString::fromUtf8(key)), parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(kit::font(13, 600));
  label->setStyleSheet(QStringLiteral("color: #4A4A4A;"));
  return label;
}

// A label over its dropdown.
QWidget* labelled(const char* key, KitChoiceDropdown* box, QWidget* parent) {
  // The label is the picker's title too.
  if (box->placeholderText().isEmpty()) {
    // The printer box comes with a placeholder of its own, which also tells when there are no
    // printers, so a text already set is kept. The enum boxes take the label's text.
    box->setPlaceholderText(Translations::tr(QString::fromUtf8(key)));
  }
  // The box was created as a child of the modal; adding it to this column moves it under the new
  // field widget, which then owns it.
  auto* field = new QWidget(parent);
  auto* column = new QVBoxLayout(field);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(fieldLabel(key, field));
  column->addWidget(box);
  return field;
}

// Reads back the integer that _buildEnumDropdown stored with the entry. An invalid QVariant turns
// into 0 here, which can't be told from a real value 0, so call it on a box that has a selection.
template <class Enum>
Enum chosen(const KitChoiceDropdown* box) {
  return static_cast<Enum>(box->currentData().toInt());
}

// Finds the entry by its data, so the cast to int has to match the one used when the entry was
// added. AutoPrintOrderFilterEnum::all, for example, is found in the fourth place of the order box
// but in the third of its own enum's entries in the origin box.
template <class Enum>
void choose(KitChoiceDropdown* box, Enum value) {
  box->setCurrentIndex(box->findData(static_cast<int>(value)));
}

}  // namespace

// Without a provider the widget still builds: the rules stay empty, so the list shows its "no
// rules" text, and the add button stores nothing. rulesLayout_ has to be set before
// _buildRulesList runs, since that method empties and refills it.
AutoPrintModalWidget::AutoPrintModalWidget(QList<Printer> printers, AutoPrintProvider* provider,
                                           Feedback* feedback, QWidget* parent)
    : QWidget(parent), printers_(std::move(printers)), provider_(provider), feedback_(feedback) {
  setObjectName(QStringLiteral("AutoPrintModalWidget"));
  if (provider_) {
    _rules = provider_->rules();
    // This catches changes made elsewhere as well as the widget's own. _addRule and _removeRule
    // still sync by themselves, so the list is current before their toast whether or not the
    // signal has come by then.
    connect(provider_, &AutoPrintProvider::changed, this, &AutoPrintModalWidget::_syncRules);
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  auto* description =
      new QLabel(Translations::tr(QStringLiteral("impressao_automatica_descricao")), this);
  description->setObjectName(QStringLiteral("description"));
  description->setTextFormat(Qt::PlainText);
  description->setWordWrap(true);
  description->setFont(kit::font(14));
  description->setStyleSheet(QStringLiteral("color: #4A4A4A;"));
  column->addWidget(description);
  _buildAddForm(column);
  column->addWidget(new AppDivider(this));
  // The tiles get a container of their own, so that a rebuild can empty its layout without
  // touching the description, the form or the divider.
  auto* list = new QWidget(this);
  list->setObjectName(QStringLiteral("rulesList"));
  rulesLayout_ = new QVBoxLayout(list);
  rulesLayout_->setContentsMargins(0, 0, 0, 0);
  rulesLayout_->setSpacing(8);
  column->addWidget(list);
  // Takes up spare height, keeping the content at the top when there are few rules.
  column->addStretch(1);
  _buildRulesList();
}

// ~QObject would drop the connection too, but after _rules and tiles_ are destroyed. Cutting it
// here keeps a late signal from reaching _syncRules on a half-destroyed widget. The QPointer is
// null if the provider went first.
AutoPrintModalWidget::~AutoPrintModalWidget() {
  if (provider_) disconnect(provider_, nullptr, this, nullptr);
}

// A custom name that is absent or empty falls back to printerName. With the custom name "Bar" the
// label is "Bar"; with "" it is printerName. The dropdown and the tiles both use it, so a printer
// reads the same in each.
QString AutoPrintModalWidget::_printerLabel(const Printer& printer) {
  if (printer.printerCustomName && !printer.printerCustomName->isEmpty()) {
    return *printer.printerCustomName;
  }
  return printer.printerName;
}

// When the provider is gone, the last copy and its tiles stay as they are.
void AutoPrintModalWidget::_syncRules() {
  if (!provider_) return;
  _rules = provider_->rules();
  _buildRulesList();
}

// The starting values given to the four enum boxes are repeated in _resetForm; change them in both
// places, or the form will look different after the first rule is added.
void AutoPrintModalWidget::_buildAddForm(QVBoxLayout* into) {
  QFrame* panel = kit::namedFrame(
      QStringLiteral("addForm"), QStringLiteral("background: #F5F6F8; border-radius: 14px;"), this);
  auto* form = new QVBoxLayout(panel);
  form->setContentsMargins(16, 16, 16, 16);
  form->setSpacing(12);

  printerBox_ = _buildPrinterDropdown();
  form->addWidget(labelled("selecione_impressora", printerBox_, panel));

  layoutBox_ = _buildEnumDropdown(kLayouts, AutoPrintLayoutEnum::kitchen);
  layoutBox_->setObjectName(QStringLiteral("layoutDropdown"));
  orderBox_ = _buildEnumDropdown(kOrderFilters, AutoPrintOrderFilterEnum::all);
  orderBox_->setObjectName(QStringLiteral("orderFilterDropdown"));
  // Equal stretch factors give the two boxes half of the row each.
  auto* pair = new QHBoxLayout;
  pair->setSpacing(12);
  pair->addWidget(labelled("layout_impressao", layoutBox_, panel), 1);
  pair->addWidget(labelled("tipo_pedido_filtro", orderBox_, panel), 1);
  form->addLayout(pair);

  originBox_ = _buildEnumDropdown(kOriginFilters, AutoPrintOriginFilterEnum::all);
  originBox_->setObjectName(QStringLiteral("originDropdown"));
  form->addWidget(labelled("origemDoPedido", originBox_, panel));
  itemsBox_ = _buildEnumDropdown(kItemsScopes, AutoPrintItemsScopeEnum::all);
  itemsBox_->setObjectName(QStringLiteral("itemsDropdown"));
  form->addWidget(labelled("itens_impressao_filtro", itemsBox_, panel));

  ButtonApp::Options add;
  add.text = Translations::tr(QStringLiteral("adicionar_regra"));
  add.icon = KitPainting::icon(QStringLiteral("add"));
  add.iconSize = 22;
  add.height = 46;
  // A button callback can't wait for a coroutine, so the task is started and let go. Capturing
  // this is fine here because the button is a descendant of the modal and is destroyed with it.
  add.onPressed = [this] { fireAndForget(_addRule()); };
  addButton_ = new ButtonApp(add, panel);
  addButton_->setObjectName(QStringLiteral("addRule"));
  form->addWidget(addButton_);
  into->addWidget(panel);
}

// Each entry's data is the printer's index in printers_, which _addRule uses to fetch the whole
// record. The list therefore must keep its order and size while the box exists.
KitChoiceDropdown* AutoPrintModalWidget::_buildPrinterDropdown() {
  auto* box = new KitChoiceDropdown(this);
  box->setObjectName(QStringLiteral("printerDropdown"));
  // Long names are cut to the sheet's width, never widen it.
  box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  for (int i = 0; i < printers_.size(); ++i) box->addItem(_printerLabel(printers_[i]), i);
  box->setPlaceholderText(printers_.isEmpty()
                              ? Translations::tr(QStringLiteral("nenhuma_impressora_cadastrada"))
                              : Translations::tr(QStringLiteral("selecione_impressora")));
  // No printer is chosen in advance: the user has to pick one, and _addRule takes -1 as "none
  // picked".
  box->setCurrentIndex(-1);
  box->setEnabled(!printers_.isEmpty());
  return box;
}

// The template's body stands in this source file, so it can be instantiated just from here.
// `current` should be one of `values`, since choose looks it up among the entries added the line
// before.
template <class Enum, std::size_t N>
KitChoiceDropdown* AutoPrintModalWidget::_buildEnumDropdown(const std::array<Enum, N>& values,
                                                            Enum current) {
  auto* box = new KitChoiceDropdown(this);
  for (Enum value : values) box->addItem(description(value), static_cast<int>(value));
  choose(box, current);
  return box;
}

// Brings the boxes back to the state _buildAddForm gave them. As the printer is cleared as well,
// pressing the add button again right after an add gives the warning instead of storing the same
// rule twice.
void AutoPrintModalWidget::_resetForm() {
  printerBox_->setCurrentIndex(-1);
  choose(layoutBox_, AutoPrintLayoutEnum::kitchen);
  choose(orderBox_, AutoPrintOrderFilterEnum::all);
  choose(originBox_, AutoPrintOriginFilterEnum::all);
  choose(itemsBox_, AutoPrintItemsScopeEnum::all);
}

// Checks the printer, sends the five choices to the provider, waits, then refreshes the list and
// the form. It ends early without a printer, without a provider, or when the widget is gone after
// the wait.
QCoro::Task<void> AutoPrintModalWidget::_addRule() {
  // The selection is tested before the data is read, because missing data would read as 0, the
  // first printer. With three printers, 0 to 2 pass the range check below and -1 leads to the
  // toast.
  const int index = printerBox_->currentIndex() < 0 ? -1 : printerBox_->currentData().toInt();
  if (index < 0 || index >= printers_.size()) {
    if (feedback_)
      feedback_->toast(Translations::tr(QStringLiteral("selecione_impressora")),
                       ToastOverlayTypeEnum::warn);
    co_return;
  }
  if (!provider_) co_return;
  // The sheet may be closed while the provider works, and `this` would then dangle. After the
  // co_await no member may be touched before `self` is tested.
  QPointer<AutoPrintModalWidget> self(this);
  // The boxes are read here, before the coroutine waits, so a choice changed during the wait
  // doesn't alter the rule being added.
  QCoro::Task<void> adding = provider_->addRule(
      printers_[index], chosen<AutoPrintLayoutEnum>(layoutBox_),
      chosen<AutoPrintOrderFilterEnum>(orderBox_), chosen<AutoPrintOriginFilterEnum>(originBox_),
      chosen<AutoPrintItemsScopeEnum>(itemsBox_));
  co_await std::move(adding);
  if (!self) co_return;
  _syncRules();
  _resetForm();
  if (feedback_) {
    feedback_->toast(Translations::tr(QStringLiteral("regra_impressao_automatica_adicionada")),
                     ToastOverlayTypeEnum::ok);
  }
}

// Started from a tile's delete button. The rule is named by its id, not by its position, so a list
// that has been rebuilt since the tile was made doesn't shift the target.
QCoro::Task<void> AutoPrintModalWidget::_removeRule(qint64 id) {
  if (!provider_) co_return;
  QPointer<AutoPrintModalWidget> self(this);
  QCoro::Task<void> removing = provider_->removeRule(id);
  co_await std::move(removing);
  // Same guard as in _addRule: the widget may have been destroyed during the wait.
  if (!self) co_return;
  _syncRules();
  if (feedback_) {
    feedback_->toast(Translations::tr(QStringLiteral("regra_impressao_automatica_removida")),
                     ToastOverlayTypeEnum::ok);
  }
}

// Rebuilds the list from _rules as a whole instead of patching it. tiles_ is cleared first, so it
// doesn't keep pointers to tiles that are about to be deleted.
void AutoPrintModalWidget::_buildRulesList() {
  tiles_.clear();
  while (QLayoutItem* item = rulesLayout_->takeAt(0)) {
    // Later: this may run inside a tile's own delete button.
    if (QWidget* widget = item->widget()) {
      // Deletion waits for the event loop; without hiding, the old tiles would stay visible over
      // the new ones until then.
      widget->hide();
      widget->deleteLater();
    }
    // takeAt hands over the layout item, which has to be deleted here; deleting it doesn't delete
    // the widget it held.
    delete item;
  }
  if (_rules.isEmpty()) {
    // Created without a parent, as the tiles are; adding it to the layout gives it one. tiles_
    // stays empty in this case.
    auto* empty =
        new QLabel(Translations::tr(QStringLiteral("nenhuma_regra_impressao_automatica")));
    empty->setObjectName(QStringLiteral("noRules"));
    empty->setTextFormat(Qt::PlainText);
    empty->setWordWrap(true);
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(kit::font(14));
    empty->setStyleSheet(QStringLiteral("color: #6B6B6B; padding: 16px;"));
    rulesLayout_->addWidget(empty);
    return;
  }
  // The const view keeps the loop from detaching the list's shared data, which would copy it.
  for (const AutoPrintRule& rule : std::as_const(_rules)) {
    QWidget* tile = _buildRuleTile(rule);
    tiles_ << tile;
    rulesLayout_->addWidget(tile);
  }
}

// The printer's name comes from the record kept in the rule itself, so the tile can still name a
// printer that is no longer there.
QWidget* AutoPrintModalWidget::_buildRuleTile(const AutoPrintRule& rule) {
  QFrame* tile = kit::namedFrame(
      QStringLiteral("ruleTile"),
      QStringLiteral("background: white; border: 1px solid #E3E3E3; border-radius: 12px;"));
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(12, 10, 8, 10);
  row->setSpacing(12);

  // Any layout other than kitchen gets the receipt icon, so a new layout value needs a case of its
  // own here.
  const QString iconName = rule.layout == AutoPrintLayoutEnum::kitchen
                               ? QStringLiteral("restaurant")
                               : QStringLiteral("receipt");
  QLabel* icon = kitIconLabel(iconName, 28, KitThemeColor::primary(), tile);
  icon->setObjectName(QStringLiteral("ruleIcon"));
  // The label holds just a rendered picture; the property keeps the icon's name readable from
  // outside.
  icon->setProperty("iconName", iconName);
  row->addWidget(icon, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = new QLabel(_printerLabel(rule.printer), tile);
  name->setObjectName(QStringLiteral("rulePrinter"));
  name->setTextFormat(Qt::PlainText);
  name->setFont(kit::font(15, 700));
  name->setStyleSheet(QStringLiteral("color: #232323; border: none;"));
  const QStringList parts{description(rule.layout), description(rule.orderFilter),
                          description(rule.originFilter), description(rule.itemsScope)};
  auto* details = new QLabel(parts.join(QStringLiteral(" • ")), tile);
  details->setObjectName(QStringLiteral("ruleDetails"));
  details->setTextFormat(Qt::PlainText);
  details->setWordWrap(true);
  details->setFont(kit::font(12));
  details->setStyleSheet(QStringLiteral("color: #7A7A7A; border: none;"));
  texts->addWidget(name);
  // A rule whose printer was deleted (or is not saved on this computer)
  // prints nothing: say so on the rule.
  if (provider_ && provider_->printerMissing(rule)) {
    auto* missing = new QLabel(Translations::tr(QStringLiteral("regra_sem_impressora")), tile);
    missing->setObjectName(QStringLiteral("ruleWithoutPrinter"));
    missing->setTextFormat(Qt::PlainText);
    missing->setWordWrap(true);
    missing->setFont(kit::font(12, 600));
    missing->setStyleSheet(
        QStringLiteral("color: %1; border: none;").arg(KitTheme::current().error.name()));
    texts->addWidget(missing);
  }
  texts->addWidget(details);
  row->addLayout(texts, 1);

  auto* remove = new QToolButton(tile);
  remove->setObjectName(QStringLiteral("deleteRule"));
  remove->setAutoRaise(true);
  remove->setStyleSheet(QStringLiteral("border: none;"));
  // The tile has no parent yet, so the pixel ratio is taken from the modal.
  remove->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("delete")), 22,
                                            KitTheme::current().error, devicePixelRatioF())));
  remove->setIconSize(QSize(22, 22));
  remove->setCursor(Qt::PointingHandCursor);
  // Copied because `rule` refers to an element of _rules, which the next _syncRules replaces,
  // possibly before the click comes.
  const qint64 id = rule.id;
  connect(remove, &QToolButton::clicked, this, [this, id] { fireAndForget(_removeRule(id)); });
  row->addWidget(remove, 0, Qt::AlignVCenter);
  return tile;
}

}  // namespace zunaro
