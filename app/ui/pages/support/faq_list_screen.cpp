/*
 * Lists the frequently asked questions as painted cards under a search box, with add and edit
 * actions for staff. Each card works out its geometry in placed(), and height, click targets and
 * painting all read that one result, so what is drawn and what can be clicked agree. The screen's
 * constructors set up the holder and end in build(), which wires search, list body and add button
 * to it. The body asks makeCard() for rows, and a card's signals lead back to the holder with the
 * entry at the card's current place.
 */
#include "pages/support/faq_list_screen.h"

#include <QAbstractButton>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/support/faq_widgets.h"
#include "provider/auth_provider.h"
#include "provider/faq_register_widget_provider.h"
#include "provider/search_box_provider.h"
#include "service/api/api.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_text.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/form_parts.h"
#include "translations/translations.h"

namespace zunaro {

namespace {

// The card's looks: a raised card, its content 16 in and 12 down.
constexpr double kFaqElevation = 3;
constexpr int kFaqPadX = 16;
constexpr int kFaqPadY = 12;
constexpr int kFaqSpacing = 12;
constexpr int kFaqMark = 18;
constexpr int kFaqMarkGap = 8;
constexpr int kFaqLineGap = 6;
// placed() uses this both to limit the answer's height and to cut its text, and the two have to
// agree.
constexpr int kFaqAnswerLines = 3;
const QColor kFaqAnswerColour = QColor::fromRgba(0xFF5F5F5F);
const QColor kFaqQuestionColour = QColor::fromRgba(0xFF232323);

// Built on each call and not kept as a constant like the colours: a QFont must not be created
// before the application object exists, as a static one would be.
QFont faqQuestionFont() {
  return KitPainting::font(16, 700);
}

QFont faqAnswerFont() {
  return KitPainting::font(14, 400);
}

// The height of `text` wrapped at words to `width`, as a label gives it.
int faqWrappedHeight(const QFont& font, const QString& text, int width) {
  // The rectangle is far taller than any real text, so only the width limits the wrapping. A width
  // below 1 is raised to 1 to keep the rectangle valid.
  return QFontMetrics(font)
      .boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text)
      .height();
}

// The first `count` lines of `text` wrapped at words to `width`, the last
// cut with "…" when more follow.
QStringList faqFirstLines(const QString& text, const QFont& font, int width, int count) {
  QStringList lines;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width has to be set before the line's length is read, since it decides how much text the
    // line takes and where the next one begins.
    line.setLineWidth(width);
    // The last permitted line takes all the remaining text, and elidedText() shortens it only if
    // it is too wide. With a count of 3, the first two lines are wrapped pieces and the third is
    // everything from its start on. simplified() turns line breaks and runs of spaces into single
    // spaces, so the rest fits on one line.
    if (lines.size() == count - 1) {
      lines << QFontMetrics(font).elidedText(text.mid(line.textStart()).simplified(),
                                             Qt::ElideRight, width);
      break;
    }
    // A wrapped line includes the space it was broken at, which is trimmed off here.
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

}  // namespace

// The geometry of one card at one width, in the row's own coordinates. It is replaced as a whole
// and not adjusted piece by piece.
struct CardFaqList::Placed {
  // The width all the rest was computed for, which placed() compares to decide whether the result
  // can be reused.
  int width{-1};
  int height{0};
  QRect face;
  QRect mark;
  QRect question;
  QRect answer;
  // Empty when the whole answer fits its three lines.
  QStringList cutAnswer;
  // Stays a null rectangle for users who are not staff.
  QRect edit;
};

CardFaqList::CardFaqList(const Faq& faq, bool isStaff, QWidget* parent)
    : PaintedRow(0, parent), faq_(faq), isStaff_(isStaff) {
  setObjectName(QStringLiteral("cardFaqList"));
  setAccessibleName(faq_.question);
  setCursor(Qt::PointingHandCursor);
  // The height follows the wrapped texts at the width the list gives.
  setHeightFollowsWidth();
  // Only the edit button looks different under the pointer, so a card without one does not need
  // hover updates.
  setHoverFeedback(isStaff_);
  // May leave the screen: nothing touches the row after.
  connect(this, &PaintedRow::activated, this, [this](int target) {
    if (target == editTarget) {
      Q_EMIT editRequested();
    } else {
      Q_EMIT showRequested();
    }
  });
  // Comes last, because targets() reads the entry and the staff flag and measures the card at its
  // current width.
  refreshTargets();
}

CardFaqList::~CardFaqList() = default;

// Computes the layout for a width and keeps the latest one. The returned reference lasts until a
// call with another width replaces it, so it must not be held across such a call.
const CardFaqList::Placed& CardFaqList::placed(int width) const {
  // Only the width is compared, which is enough while faq_ and isStaff_ stay as the constructor
  // set them. Code that changes either must also drop placed_, or the old layout would still be
  // used.
  if (placed_ && placed_->width == width) return *placed_;
  auto out = std::make_unique<Placed>();
  out->width = width;
  const int margin = CardApp::margin(kFaqElevation);
  const int left = margin + kFaqPadX;
  const int right = width - margin - kFaqPadX;
  const int top = margin + kFaqPadY;
  int editWidth = 0;
  if (isStaff_) {
    // Measured from the same icon and text row that paintRow() draws, so the button follows the
    // length of the translated label. Rounding up keeps a fraction of a pixel from clipping it.
    editWidth = int(std::ceil(KitIconText::rowSize(ButtonAppEdit::sideButtonRow(
                                                       Translations::tr(QStringLiteral("alterar")),
                                                       KitPainting::icon(QStringLiteral("edit"))))
                                  .width()));
  }
  // With a card margin of m, a plain card 600 wide leaves 568 - 2m for the texts; for staff the
  // button's width and a gap of 12 come off as well. The lower limit of 1 keeps a very narrow card
  // measurable.
  const int texts = std::max(1, right - left - (isStaff_ ? kFaqSpacing + editWidth : 0));
  // The question shares its line with the mark and so gets 26 less than the answer, 18 for the
  // mark and 8 for the gap.
  const int questionWidth = std::max(1, texts - kFaqMark - kFaqMarkGap);
  const int questionHeight = faqWrappedHeight(faqQuestionFont(), faq_.question, questionWidth);
  // The heading is at least as tall as the mark, and a shorter question is centred on it: one 14
  // high starts (18 - 14) / 2 = 2 lower.
  const int heading = std::max(kFaqMark, questionHeight);
  const QFontMetrics answerMetrics(faqAnswerFont());
  const int answerWhole = faqWrappedHeight(faqAnswerFont(), faq_.answer, texts);
  const int answerMost = kFaqAnswerLines * answerMetrics.lineSpacing();
  const int answerHeight = std::min(answerWhole, answerMost);
  // cutAnswer is filled only when the text is too tall, and whether it is empty later tells
  // paintRow() which way to draw. With a line spacing of 20 the limit is 60: an answer 100 high is
  // cut, one of exactly 60 is drawn whole.
  if (answerWhole > answerMost) {
    out->cutAnswer = faqFirstLines(faq_.answer, faqAnswerFont(), texts, kFaqAnswerLines);
  }
  const int textsHeight = heading + kFaqLineGap + answerHeight;
  // A staff card is never lower than its button, which is then centred on the content.
  const int content = std::max(textsHeight, isStaff_ ? ButtonAppEdit::kSideButtonHeight : 0);
  out->mark = QRect(left, top, kFaqMark, kFaqMark);
  out->question = QRect(left + kFaqMark + kFaqMarkGap, top + (heading - questionHeight) / 2,
                        questionWidth, questionHeight);
  out->answer = QRect(left, top + heading + kFaqLineGap, texts, answerHeight);
  if (isStaff_) {
    out->edit = QRect(right - editWidth, top + (content - ButtonAppEdit::kSideButtonHeight) / 2,
                      editWidth, ButtonAppEdit::kSideButtonHeight);
  }
  // For a question 20 high and an answer of 60 the texts take 20 + 6 + 60 = 86. The padding adds
  // 24, so the row is 110 high plus the card margin above and below.
  out->height = content + 2 * kFaqPadY + 2 * margin;
  out->face = QRect(margin, margin, std::max(0, width - 2 * margin), out->height - 2 * margin);
  placed_ = std::move(out);
  return *placed_;
}

QRect CardFaqList::faceRect() const {
  return placed(width()).face;
}

QRect CardFaqList::editButtonRect() const {
  return placed(width()).edit;
}

QStringList CardFaqList::answerLines() const {
  const Placed& at = placed(width());
  if (!at.cutAnswer.isEmpty()) return at.cutAnswer;
  // An answer that fits has no stored lines, so they are worked out here at the same width.
  return faqFirstLines(faq_.answer, faqAnswerFont(), at.answer.width(), kFaqAnswerLines);
}

QList<PaintedRow::Target> CardFaqList::targets() const {
  const Placed& at = placed(width());
  // The order matters: the face comes first and the edit button second, and the activation handler
  // tells them apart by target number.
  QList<Target> out{Target{at.face, faq_.question, true, {}}};
  if (isStaff_) {
    const QString edit = Translations::tr(QStringLiteral("alterar"));
    out.append(Target{at.edit, edit, true, {}});
  }
  return out;
}

int CardFaqList::heightForWidth(int width) const {
  // The list may ask about a width the card does not have yet. That layout then replaces the
  // stored one, and the next use at the real width computes it again if the two differ.
  return placed(width).height;
}

double CardFaqList::focusRadius(int target) const {
  return target == editTarget ? ButtonAppEdit::kSideButtonRadius : kit::kFieldRadius;
}

void CardFaqList::paintRow(QPainter& painter, const State& state) {
  const Placed& at = placed(width());
  const qreal ratio = devicePixelRatioF();
  // The card goes first because it is the background for all that follows.
  CardApp::paint(painter, rect(), kFaqElevation, ratio);
  painter.drawPixmap(at.mark.topLeft(),
                     KitPainting::tintedIcon(QStringLiteral("help_outline"), kFaqMark,
                                             KitTheme::current().primary, ratio));
  painter.setFont(faqQuestionFont());
  painter.setPen(kFaqQuestionColour);
  painter.drawText(at.question, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, faq_.question);
  painter.setFont(faqAnswerFont());
  painter.setPen(kFaqAnswerColour);
  if (at.cutAnswer.isEmpty()) {
    painter.drawText(at.answer, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, faq_.answer);
  } else {
    // Each cut line is drawn in its own strip, the third one starting two line spacings down.
    // Three strips fill exactly the height placed() reserved.
    const int line = QFontMetrics(faqAnswerFont()).lineSpacing();
    for (int i = 0; i < at.cutAnswer.size(); ++i) {
      painter.drawText(QRect(at.answer.left(), at.answer.top() + i * line, at.answer.width(), line),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, at.cutAnswer[i]);
    }
  }
  if (!isStaff_) return;
  // "alterar" as the side button draws it, lighter under the pointer and
  // darker while pressed.
  ButtonAppEdit::paintSideButton(
      painter, at.edit, KitTheme::current().secondary,
      ButtonAppEdit::sideButtonRow(Translations::tr(QStringLiteral("alterar")),
                                   KitPainting::icon(QStringLiteral("edit"))),
      state.hovered == editTarget, state.pressed == editTarget, ratio);
}

FaqListDeps faqListDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context) {
  FaqListDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  // The session is held weakly, so once it is gone, or if there was none, isStaff answers false
  // and the remaining callbacks get a null pointer, not a dangling one.
  QPointer<AuthProvider> session(scope.authProvider());
  deps.isStaff = [session] { return session && session->hasTarvixPermission(); };
  // Stays null when the plugin directory or the launcher is not there, and is passed on like that.
  UrlLauncherPlugin* launcher = nullptr;
  if (auto* directory = scope.find<PluginDirectory>()) {
    launcher = directory->find<UrlLauncherPlugin>();
  }
  deps.openForm = acceptingFormOpener<FaqRegisterWidget, FaqRegisterWidgetProvider, Faq>(
      context, deps.api, deps.feedback);
  deps.showFaq = [session, launcher, context](const Faq& faq) {
    // Both levels are checked: the shared holder may be missing, and the widget in it becomes null
    // once the screen is destroyed. In either case nothing is opened.
    if (!context || !*context) return;
    ShowFaqWidget::open(context->data(), faq, session.data(), launcher);
  };
  return deps;
}

FaqListScreen::FaqListScreen(AppScope& scope, QWidget* parent) : RecordListScreen(parent) {
  // The callbacks share this weak pointer to the screen, so one that runs after the screen has
  // closed finds null.
  auto context = std::make_shared<QPointer<QWidget>>(this);
  provider_ = new FaqListScreenProvider(faqListDepsFrom(scope, context));
  // build() uses provider_ from the start, so it has to be set before this call.
  build(toolbarDepsFrom(scope));
}

FaqListScreen::FaqListScreen(FaqListScreenProvider* provider, ToolbarDeps toolbar, QWidget* parent)
    : RecordListScreen(provider, parent) {
  build(std::move(toolbar));
}

void FaqListScreen::build(ToolbarDeps toolbarDeps) {
  ToolbarAppOptions toolbar;
  toolbar.title = QStringLiteral("Perguntas Frequentes");
  toolbar.deps = std::move(toolbarDeps);
  QVBoxLayout* column = startColumn(QStringLiteral("faqListScreen"), toolbar);

  FaqListScreenProvider* holder = provider_;
  // The box starts with the holder's current keyword, so it agrees with the list, and passes each
  // search text on to the holder.
  searchState_ = new SearchBoxProvider(
      provider_->keyword(), [holder](const QString& text) { holder->search(text); }, false, nullptr,
      this);
  SearchBox::Options searchOptions;
  searchOptions.hint = QStringLiteral("Qual sua dúvida?");
  search_ = new SearchBox(searchState_, searchOptions, this);
  search_->setObjectName(QStringLiteral("faqSearch"));

  RecordListBodyOptions options;
  options.maxWidth = 1100;
  options.margins = QMargins(16, 12, 16, 0);
  options.errorMessage =
      QStringLiteral("Não foi possível carregar as perguntas frequentes. Deseja tentar novamente?");
  options.errorButton = QStringLiteral("Tentar novamente");
  ErrorPageOptions empty;
  empty.message = QStringLiteral("Nenhuma pergunta frquente encontrada.");
  options.emptyPage = empty;
  options.above = {search_};
  options.rowSpacing = 10;
  options.endSpace = 90;
  options.rowsTop = new AppDivider;
  // Decided once, while the screen is built. Without the callback the body may have no add button,
  // which is why addButton() is checked below before it is named.
  if (provider_->isStaff()) options.onAdd = [this] { provider_->addFaq(); };
  options.makeRow = [this](int index) { return makeCard(index); };
  addBody(column, std::move(options));
  // body_ and its parts are available only after addBody(), so the names are given here.
  body_->errorPage()->setObjectName(QStringLiteral("faqError"));
  body_->emptyPage()->setObjectName(QStringLiteral("faqEmpty"));
  body_->scrollArea()->setObjectName(QStringLiteral("faqScroll"));
  if (QAbstractButton* add = body_->addButton()) add->setObjectName(QStringLiteral("addFaq"));
  // Hidden only until the first answer: a search keeps its box and focus.
  const auto showSearch = [this] {
    // Once set, the flag is not cleared. The box is hidden during the first load, appears when
    // that ends and stays visible when a later search sets loading again.
    if (!provider_->isLoading()) searchShown_ = true;
    search_->setVisible(searchShown_);
  };
  connect(provider_, &NotifierDefault::changed, this, showSearch);
  // Applies the state the holder is already in, since the connection reports only later changes.
  showSearch();
}

QWidget* FaqListScreen::makeCard(int index) {
  auto* card = new CardFaqList(provider_->at(index), provider_->isStaff());
  // The entry as listed now, found by the card's place.
  onRow(card, &CardFaqList::showRequested,
        [this](int at) { provider_->showFaq(provider_->at(at)); });
  // Passing the entry sets this apart from the add button, which calls addFaq() without one.
  onRow(card, &CardFaqList::editRequested,
        [this](int at) { provider_->addFaq(provider_->at(at)); });
  return card;
}

}  // namespace zunaro
