/*
 * Builds the contents of three dashboard sheets: the notice that the account was connected
 * elsewhere, the notification sound settings and the legend of order colours. The first two take
 * over the provider they are given and send button presses to it. In the sound sheet the state
 * flows back through refresh(), which marks the chosen tile, writes the count and enables the step
 * buttons. The legend has no provider; one configuration flag fixes its rows when it is made.
 */
#include "pages/dashboard/dashboard_sheets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "provider/auth_provider.h"
#include "provider/notification_settings_modal_provider.h"
#include "provider/was_logged_modal_widget_provider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_theme.h"
#include "translations/translations.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {
namespace {}  // namespace

namespace {

// An icon in the brand colour, read when it paints.
QLabel* wasLoggedIcon(const char* name, double size, QWidget* parent) {
  return kitIconLabel(QString::fromLatin1(name), size, KitThemeColor::primary(), parent);
}

// A wrapped, centred label unless another alignment is given. Callers pass text that is already
// translated.
QLabel* wasLoggedText(const QString& text, double size, int weight, const QColor& colour,
                      QWidget* parent, Qt::Alignment align = Qt::AlignCenter) {
  auto* label = new QLabel(text, parent);
  // Without this QLabel guesses the format, and text that looks like markup would be rendered as
  // rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(align);
  label->setFont(KitPainting::font(size, weight));
  // name() gives the colour as #RRGGBB, so 0xFF232323 becomes "#232323" and any transparency would
  // be lost.
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  return label;
}

// The step's number in a round badge, its icon and its text.
QWidget* wasLoggedStep(const QString& number, const char* icon, const QString& text,
                       QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("wasLoggedStep"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(10);
  auto* badge = new QLabel(number, row);
  badge->setAlignment(Qt::AlignCenter);
  // A fixed square of 28 with the radius of 14 below, half the side, makes the badge a circle.
  // Change both numbers together.
  badge->setFixedSize(28, 28);
  badge->setFont(KitPainting::font(14, 700));
  // "@primary" is not Qt style syntax, so this sheet has to go through KitTheme and not through
  // the label's own setStyleSheet().
  KitTheme::setStyleSheet(
      badge, QStringLiteral("background: @primary; color: white; border-radius: 14px;"));
  layout->addWidget(badge);
  layout->addWidget(wasLoggedIcon(icon, 20, row));
  // The stretch of 1 gives the text the width left by the badge and icon, which is what it wraps
  // to.
  layout->addWidget(wasLoggedText(text, 14, 400, QColor::fromRgba(0xFF232323), row,
                                  Qt::AlignLeft | Qt::AlignVCenter),
                    1);
  return row;
}

}  // namespace

// The provider must not be null, since it is used at once. It becomes a child of the widget and is
// deleted with it, so the caller must not delete it.
WasLoggedModalWidget::WasLoggedModalWidget(WasLoggedModalWidgetProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("WasLoggedModalWidget"));
  provider_->setParent(this);
  const QColor text = QColor::fromRgba(0xFF232323);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(10);

  auto* badge = new QLabel(this);
  // The same rule as the step badges: side 72, radius 36, a full circle.
  badge->setFixedSize(72, 72);
  badge->setAlignment(Qt::AlignCenter);
  badge->setStyleSheet(QStringLiteral("background: #FDECEE; border-radius: 36px;"));
  // Tinted once, for the pixel ratio the widget has now. This red is fixed and does not follow the
  // brand colour, unlike the icons made by wasLoggedIcon().
  badge->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("logout")), 36,
                                       QColor::fromRgba(0xFFC42033), devicePixelRatioF()));
  column->addWidget(badge, 0, Qt::AlignHCenter);
  QLabel* title = wasLoggedText(Translations::tr("conta_desconectada"), 20, 700, text, this);
  title->setObjectName(QStringLiteral("wasLoggedTitle"));
  column->addWidget(title);
  QLabel* elsewhere =
      wasLoggedText(Translations::tr("voce_desconectado_outro_dispositivo"), 15, 600, text, this);
  // Puts the brand colour in place of the fixed one wasLoggedText() has just set.
  KitTheme::setStyleSheet(elsewhere, QStringLiteral("color: @primary;"));
  column->addWidget(elsewhere);
  column->addWidget(wasLoggedText(Translations::tr("sua_conta_foi_conectada_outro_dispositivo"), 14,
                                  400, QColor::fromRgba(0xFF5A5A5A), this));
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: #E6E6E6;"));
  column->addWidget(divider);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  // This stretch and the one after the text share the spare width equally, which centres the icon
  // and text as a pair.
  heading->addStretch(1);
  QLabel* addIcon = wasLoggedIcon("person_add", 22, this);
  addIcon->setObjectName(QStringLiteral("wasLoggedAddIcon"));
  heading->addWidget(addIcon);
  QLabel* more = wasLoggedText(Translations::tr("precisa_mais_acessos"), 16, 700, text, this);
  // Turns off the wrapping set by wasLoggedText(), so the heading stays on one line beside its
  // icon.
  more->setWordWrap(false);
  heading->addWidget(more);
  heading->addStretch(1);
  column->addLayout(heading);
  column->addWidget(wasLoggedText(Translations::tr("cadastre_funcionarios_para_mais_acessos"), 14,
                                  400, QColor::fromRgba(0xFF5A5A5A), this));
  // The menu path to follow, in order. The keys are translated in the loop below, and the numbers
  // are shown as written, so a new step needs its own.
  const struct {
    const char* number;
    const char* icon;
    const char* key;
  } steps[] = {
      {"1", "menu", "acesse_menu_lateral"},
      {"2", "people", "toque_em_gestao_de_funcionarios"},
      {"3", "person_add", "clique_botao_novo_funcionario"},
      {"4", "edit", "preencha_dados_funcionario"},
  };
  for (const auto& step : steps) {
    // The translated texts are kept in steps_ as well as shown; last() is the one just added.
    steps_ << Translations::tr(step.key);
    column->addWidget(
        wasLoggedStep(QString::fromLatin1(step.number), step.icon, steps_.last(), this));
  }
  column->addSpacing(6);

  ButtonApp::Options tutorial;
  tutorial.text = Translations::tr("assistir_tutorial_video");
  tutorial.color = QColor::fromRgba(0xFFC42033);
  tutorial.textColor = QColor(Qt::white);
  tutorial.icon = QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("play")), 22,
                                            Qt::white, devicePixelRatioF()));
  tutorial.iconSize = 22;
  tutorial.padding = QMargins(24, 0, 24, 0);
  // Capturing this is sound because the button is a child of the widget and cannot outlive it.
  tutorial.onPressed = [this] { provider_->openYoutube(); };
  tutorial_ = new ButtonApp(tutorial, this);
  tutorial_->setObjectName(QStringLiteral("tutorialButton"));
  column->addWidget(tutorial_, 0, Qt::AlignHCenter);

  ButtonApp::Options understood;
  understood.text = Translations::tr("entendido");
  understood.icon = QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("check")), 22,
                                              Qt::white, devicePixelRatioF()));
  understood.iconSize = 22;
  understood.padding = QMargins(24, 0, 24, 0);
  understood.onPressed = [this] {
    // Closes the window the content stands in. For a widget without a parent window() is the
    // widget itself, and then nothing is closed.
    if (QWidget* sheet = window(); sheet && sheet != this) sheet->close();
  };
  understood_ = new ButtonApp(understood, this);
  understood_->setObjectName(QStringLiteral("understoodButton"));
  column->addWidget(understood_, 0, Qt::AlignHCenter);
}

namespace {

// Takes a translation key, unlike wasLoggedText(), and keeps QLabel's default left alignment.
QLabel* soundSheetHeading(const char* key, QWidget* parent) {
  auto* label = new QLabel(Translations::tr(key), parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(KitPainting::font(16, 600));
  label->setStyleSheet(QStringLiteral("color: #232323;"));
  return label;
}

// The radio mark of a sound: the brand colour when chosen, read when it
// paints, grey otherwise.
class SoundRadioMark : public QLabel {
 public:
  // The fixed size matches the 22 pixel icon drawn at the origin in paintEvent().
  explicit SoundRadioMark(QWidget* parent) : QLabel(parent) { setFixedSize(22, 22); }

  void setChosen(bool chosen) {
    // An unchanged state needs no repaint; refresh() calls this for every tile at each change.
    if (chosen == chosen_) return;
    chosen_ = chosen;
    update();
  }

 protected:
  // Does not call QLabel's painting, so a text or pixmap set on the label would not show. The
  // colour is read here and not stored, so a repaint picks up the current theme.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(0, 0,
                       KitPainting::tintedIcon(
                           chosen_ ? QStringLiteral("radio_checked") : QStringLiteral("circle"), 22,
                           chosen_ ? KitTheme::current().primary : QColor::fromRgba(0xFF8A8A8A),
                           devicePixelRatioF()));
  }

 private:
  bool chosen_{false};
};

// One sound: the radio mark, its label and its preview button. A click on
// the tile chooses it; the button only plays it.
class SoundTile : public QFrame {
 public:
  // Keeps the choose callback itself and gives the preview callback to the button.
  SoundTile(const NotificationSoundOption& option, std::function<void()> onChoose,
            std::function<void()> onPreview, QWidget* parent)
      : QFrame(parent), onChoose_(std::move(onChoose)) {
    // The file name serves as the tile's identity: refresh() and previewButton() find a tile by
    // comparing its object name, so it must not be changed later.
    setObjectName(option.fileName);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 6, 6);
    row->setSpacing(10);
    mark_ = new SoundRadioMark(this);
    mark_->setObjectName(QStringLiteral("radioMark"));
    row->addWidget(mark_);
    label_ = new QLabel(Translations::tr(option.labelKey), this);
    label_->setObjectName(QStringLiteral("soundLabel"));
    label_->setTextFormat(Qt::PlainText);
    row->addWidget(label_, 1);
    KitIconButton::Options play;
    play.icon = KitPainting::icon(QStringLiteral("play"));
    play.tooltip = Translations::tr("testar");
    play.onPressed = std::move(onPreview);
    preview_ = new KitIconButton(play, this);
    preview_->setObjectName(QStringLiteral("previewButton"));
    row->addWidget(preview_);
  }

  // The font is set before the early return on purpose. A new tile already has chosen_ false, so a
  // first setChosen(false) would return without giving the label its 15 point look.
  void setChosen(bool chosen) {
    mark_->setChosen(chosen);
    label_->setFont(KitPainting::font(15, chosen ? 700 : 400));
    if (chosen == chosen_) return;
    chosen_ = chosen;
    update();
  }
  bool chosen() const { return chosen_; }
  QAbstractButton* preview() const { return preview_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor brand = KitTheme::current().primary;
    QColor tint = brand;
    // A faint wash of the brand colour, 8 percent opaque, for the chosen tile's background.
    tint.setAlphaF(0.08);
    p.setPen(chosen_ ? QPen(brand, 2) : QPen(QColor::fromRgba(0xFFC9C9C9), 1));
    p.setBrush(chosen_ ? tint : QColor(Qt::white));
    // The inset of 1 keeps the 2 wide outline inside the tile. In a tile 100 wide the line runs
    // from 1 to 99 and its stroke covers 0 to 100; without the inset the outer half would be cut
    // off.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
    // Chooses on release, and only if the pointer is still over the tile, so dragging off cancels
    // the choice. The test of onChoose_ matters because calling an empty std::function throws.
    if (rect().contains(event->position().toPoint()) && onChoose_) onChoose_();
  }

 private:
  std::function<void()> onChoose_;
  SoundRadioMark* mark_{};
  QLabel* label_{};
  KitIconButton* preview_{};
  bool chosen_{false};
};

}  // namespace

// Takes over the provider, which must not be null, then builds the tiles, the counter and the save
// button. The chosen tile, the count and the disabled state are not set here but in refresh().
NotificationSettingsModalWidget::NotificationSettingsModalWidget(
    NotificationSettingsModalProvider* provider, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("NotificationSettingsModalWidget"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(10);
  column->addWidget(soundSheetHeading("som_da_notificacao", this));
  for (const NotificationSoundOption& option : NotificationSettingsModalProvider::soundOptions()) {
    // A copy for the two callbacks, which run long after the loop's reference is gone.
    const QString file = option.fileName;
    // Choosing and previewing are separate calls on the provider, so listening to a sound leaves
    // the selection as it is.
    auto* tile = new SoundTile(
        option, [this, file] { provider_->selectSound(file); },
        [this, file] { provider_->preview(file); }, this);
    tiles_.append(tile);
    column->addWidget(tile);
  }
  column->addSpacing(8);
  column->addWidget(soundSheetHeading("quantas_vezes_o_som_sera_tocado", this));

  auto* counter = new QHBoxLayout;
  counter->setSpacing(20);
  counter->addStretch(1);
  // The count's step buttons, 45 square.
  const auto stepButton = [this](const QString& text, int step, const char* name) {
    ButtonApp::Options options;
    options.text = text;
    options.width = 45;
    options.height = 45;
    // Passes the signed step, -1 or 1. The limits are the provider's, and refresh() asks for them
    // to disable a button at either end.
    options.onPressed = [this, step] { provider_->changeTimes(step); };
    auto* button = new ButtonApp(options, this);
    button->setObjectName(QLatin1String(name));
    return button;
  };
  minus_ = stepButton(QStringLiteral("−"), -1, "minusButton");
  counter->addWidget(minus_);
  times_ = new QLabel(this);
  times_->setObjectName(QStringLiteral("timesLabel"));
  times_->setAlignment(Qt::AlignCenter);
  // A minimum width keeps the step buttons from shifting when the count's text changes width.
  times_->setMinimumWidth(56);
  times_->setFont(KitPainting::font(28, 700));
  times_->setStyleSheet(QStringLiteral("color: #232323;"));
  counter->addWidget(times_);
  plus_ = stepButton(QStringLiteral("+"), 1, "plusButton");
  counter->addWidget(plus_);
  counter->addStretch(1);
  column->addLayout(counter);
  column->addSpacing(8);

  ButtonApp::Options save;
  save.text = Translations::tr("salvar");
  save.icon = QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("save")), 22, Qt::white,
                                        devicePixelRatioF()));
  save.iconSize = 22;
  // Saving is left to the provider; this widget does not close the sheet itself.
  save.onPressed = [this] { provider_->save(); };
  save_ = new ButtonApp(save, this);
  save_->setObjectName(QStringLiteral("saveButton"));
  column->addWidget(save_);

  // Comes last because refresh() uses tiles_, times_, minus_ and plus_ without null tests, so they
  // must exist before it can be called.
  holderLink_.follow(this, provider_, &NotificationSettingsModalWidget::refresh);
}

// Looks the tile up by its sound's file name and returns null if no sound has it. The cast holds
// because the constructor fills tiles_ with SoundTile objects.
QAbstractButton* NotificationSettingsModalWidget::previewButton(const QString& fileName) const {
  for (QWidget* tile : tiles_) {
    if (tile->objectName() == fileName) return static_cast<SoundTile*>(tile)->preview();
  }
  return nullptr;
}

// Writes the provider's state into the widgets. It can be repeated freely, since tiles and buttons
// that already match are left unchanged.
void NotificationSettingsModalWidget::refresh() {
  for (QWidget* tile : tiles_) {
    // Compares with the one selected name, so choosing a tile clears the others; if the name
    // matches no tile, none is marked.
    static_cast<SoundTile*>(tile)->setChosen(tile->objectName() == provider_->selectedSound());
  }
  times_->setText(QString::number(provider_->times()));
  for (auto [button, usable] :
       {std::pair{minus_, provider_->canDecrease()}, std::pair{plus_, provider_->canIncrease()}}) {
    // Skips a button already in the right state. For example, a disabled flag of false with usable
    // true compares false to false and moves on; when usable turns false the values differ and the
    // options are set again.
    if (button->options().isDisabled == !usable) continue;
    // Changes a copy of the present options, so the text, size and press handler survive.
    ButtonApp::Options options = button->options();
    options.isDisabled = !usable;
    button->setOptions(options);
  }
}

// One legend row: a colour square beside a title and its description. Both texts come already
// translated.
LegendItem::LegendItem(const QColor& color, const QString& title, const QString& description,
                       QWidget* parent)
    : QWidget(parent), color_(color) {
  setObjectName(QStringLiteral("LegendItem"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* square = new QFrame(this);
  square->setObjectName(QStringLiteral("legendColor"));
  square->setFixedSize(22, 22);
  square->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(color.name()));
  // Aligned to the top so the square stays beside the title when the description wraps over
  // several lines.
  row->addWidget(square, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new QLabel(title, this);
  title_->setTextFormat(Qt::PlainText);
  title_->setFont(KitPainting::font(15, 600));
  title_->setStyleSheet(QStringLiteral("color: #232323;"));
  description_ = new QLabel(description, this);
  description_->setTextFormat(Qt::PlainText);
  description_->setWordWrap(true);
  description_->setFont(KitPainting::font(13.5));
  description_->setStyleSheet(QStringLiteral("color: #717171;"));
  texts->addWidget(title_);
  texts->addWidget(description_);
  row->addLayout(texts, 1);
}

// Reads the text back from the label, so there is no second copy to keep in step.
QString LegendItem::title() const {
  return title_->text();
}

QString LegendItem::description() const {
  return description_->text();
}

// Builds the rows once from the flag; a later change of the setting does not reach an open legend.
// With the flag there are four rows, without it three.
OrderSubtitleModal::OrderSubtitleModal(bool notifyUndeliveredOrders, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("OrderSubtitleModal"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(20);
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: #E6E6E6;"));
  column->addWidget(divider);
  // Appends a row to both the layout and rows_, so the order of the calls below is the order
  // shown.
  const auto add = [this, column](QRgb color, const char* title, const char* description) {
    auto* item = new LegendItem(QColor::fromRgba(color), Translations::tr(title),
                                Translations::tr(description), this);
    rows_ << item;
    column->addWidget(item);
  };
  add(0xFF5083C6, "mesa_vazia", "mesa_vazia_descricao");
  add(0xFFFF697A, "pedido_sem_produtos_adicionados", "pedido_sem_produtos_adicionados_descricao");
  // When undelivered orders are notified, an order with products is split into pending and
  // delivered. Otherwise a single row covers it, with the same green that marks delivered in the
  // split case.
  if (notifyUndeliveredOrders) {
    add(0xFFFFAE71, "pendencia_de_entrega", "pendencia_de_entrega_descricao");
    add(0xFF50C6B1, "pedido_com_produtos_ja_entregues",
        "pedido_com_produtos_ja_entregues_descricao");
  } else {
    add(0xFF50C6B1, "pedido_realizado", "pedido_realizado_descricao");
  }
  // Takes up spare height below the rows, so they stay together at the top.
  column->addStretch(1);
}

// Opens the legend over the given widget and returns its sheet. A null session is accepted and
// gives the three-row legend.
BottomSheetDialog* OrderSubtitleModal::show(const AuthProvider* auth, QWidget* context) {
  const bool notify = auth && auth->user().company.configuration.notifyUndeliveredOrders;
  BottomSheetOptions options;
  options.icon = KitIcon::None;
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
      new OrderSubtitleModal(notify), context, Translations::tr("legenda"), options);
  return sheet;
}

}  // namespace zunaro
