/*
 * Lays out a text field with its clear and search buttons over a provider that holds the text and
 * the controller. Typing is stored in the provider and then handed to the caller's callback, while
 * both clear controls share one method. The provider's change signal leads to a refresh, which
 * picks the clear control to show from whether there is text and whether the caller gave onClear.
 */
#include "widgets/kit/search_box.h"

#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "provider/search_box_provider.h"
#include "utils/text_editing_controller.h"

#include <QHBoxLayout>

namespace zunaro {

namespace {

constexpr double kSquareRadius = 28.0 / 3.0;

ButtonApp::Options squareButton(int side, const QString& icon, std::function<void()> onPressed) {
  ButtonApp::Options o;
  o.onPressed = std::move(onPressed);
  o.radius = kSquareRadius;
  o.height = side;
  o.width = side;
  o.icon = KitPainting::icon(icon);
  o.iconSize = 24;
  o.textColor = KitTheme::current().surface;
  return o;
}

}  // namespace

SearchBox::SearchBox(SearchBoxProvider* provider, Options options, QWidget* parent)
    : QWidget(parent), provider_(provider), options_(std::move(options)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  InputApp::Options field;
  field.controller = provider->controller();
  field.hint = options_.hint;
  field.focusNode = provider->focusNode();
  field.keyboardType = InputApp::KeyboardType::name;
  field.textCapitalization = InputApp::TextCapitalization::sentences;
  field.textInputAction = InputApp::TextInputAction::next;
  field.fillColor = QColor::fromRgba(kit::kFillColor);
  field.borderColor = QColor::fromRgba(kit::kFillColor);
  field.onChanged = [this](const QString& text) {
    if (!provider_) return;
    // A local copy, so the call after setStr does not read this box's members again.
    auto onChanged = options_.onChanged;
    provider_->setStr(text);
    if (onChanged) onChanged(text);
  };
  // Enter searches, as the search button does; the keyboard stays in the
  // field to refine the search. A box that filters while typing has already
  // reported the text.
  field.onEditingComplete = [this] {
    if (!provider_) return;
    // The controller's current text is stored first, so a search started here runs on what the
    // field holds.
    provider_->setStr(provider_->controller()->text());
    if (!provider_->typingFilter()) provider_->search();
  };
  field.onClear = [this] { clear(); };
  input_ = new InputApp(std::move(field), this);
  row->addWidget(input_, 1, Qt::AlignVCenter);

  ButtonApp::Options red = squareButton(40, QStringLiteral("close"), [this] { clear(); });
  red.color = KitTheme::current().error;
  clearButton_ = new ButtonApp(std::move(red), this);
  clearButton_->setObjectName(QStringLiteral("clearButton"));
  row->addSpacing(10);
  row->addWidget(clearButton_, 0, Qt::AlignVCenter);

  if (!options_.hideSearchButton) {
    searchButton_ = new ButtonApp(squareButton(44, QStringLiteral("search"),
                                               [this] {
                                                 if (provider_) provider_->search();
                                               }),
                                  this);
    searchButton_->setObjectName(QStringLiteral("searchButton"));
    row->addSpacing(10);
    row->addWidget(searchButton_, 0, Qt::AlignVCenter);
  }
  connect(provider, &SearchBoxProvider::changed, this, &SearchBox::refresh);
  // The signal tells only of later changes, so the clear controls are set once here for the text
  // the provider already has.
  refresh();
}

void SearchBox::refresh() {
  if (!provider_) return;
  const bool hasText = provider_->hasText();
  const bool ownClear = static_cast<bool>(options_.onClear);
  InputApp::Options field = input_->options();
  // Set again only when the cross has to appear or go, so typing on in a filled field leaves the
  // input's options alone.
  if (field.showClear != (hasText && !ownClear)) {
    field.showClear = hasText && !ownClear;
    input_->setOptions(std::move(field));
  }
  // The red button and the gap before it.
  auto* row = static_cast<QHBoxLayout*>(layout());
  const bool showRed = hasText && ownClear;
  clearButton_->setVisible(showRed);
  // Item 1 is the spacer added right after the field, so this relies on the order used in the
  // constructor. A spacer keeps its width when the button beside it is hidden, hence 0 here, and
  // the layout must be invalidated to notice the new size.
  if (QSpacerItem* gap = row->itemAt(1)->spacerItem()) {
    gap->changeSize(showRed ? 10 : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->invalidate();
  }
}

void SearchBox::clear() {
  if (!provider_) return;
  // Both are copied before the provider changes; afterwards just one is called, onClear taking
  // precedence.
  const auto onClear = options_.onClear;
  const auto onChanged = options_.onChanged;
  provider_->clear();
  if (onClear) {
    onClear(QString());
  } else if (onChanged) {
    onChanged(QString());
  }
}

SearchBox* typingSearchBox(const QString& hint, std::function<void(const QString&)> onChanged,
                           QObject* owner, QWidget* parent) {
  // The box holds the provider weakly: if `owner` goes first, its handlers find null and return.
  auto* provider = new SearchBoxProvider(QString(), {}, false, nullptr, owner);
  SearchBox::Options options;
  options.hint = hint;
  options.hideSearchButton = true;
  options.onChanged = std::move(onChanged);
  return new SearchBox(provider, std::move(options), parent);
}

}  // namespace zunaro
