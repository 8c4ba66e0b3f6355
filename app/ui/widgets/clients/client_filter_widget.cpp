/*
 * Shows the chosen clients as text of at most two lines and opens the multiple client picker from
 * the grey box or the search button. The choice lives in the provider, not in the widget: a pick
 * goes to the provider, its changed signal runs refresh(), and refresh() rewrites the label.
 * Resizing runs refresh() too, because the amount of text that fits depends on the label's width.
 */
#include "widgets/clients/client_filter_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "provider/client_filter_widget_provider.h"
#include "translations/translations.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/form_parts.h"
#include "widgets/clients/client_list_widget.h"

namespace zunaro {
namespace {

namespace form = form_parts;

// The text on at most two lines, cut with an ellipsis.
QString twoLines(const QString& text, const QFontMetrics& metrics, int width) {
  if (width <= 0) return text;
  // The room is two line spacings high: at a spacing of 17 it is 34, so text that wraps to a third
  // line is cut.
  const QRect room(0, 0, width, metrics.lineSpacing() * 2);
  if (metrics.boundingRect(room, Qt::TextWordWrap, text).height() <= room.height()) return text;
  QString cut = text;
  // One character goes per pass and the ellipsis is measured with the rest. Trimming first turns
  // "Ana, " into "Ana,…", with no gap before the ellipsis. If nothing fits, the ellipsis alone is
  // returned.
  while (!cut.isEmpty()) {
    cut.chop(1);
    const QString candidate = cut.trimmed() + QStringLiteral("…");
    if (metrics.boundingRect(room, Qt::TextWordWrap, candidate).height() <= room.height()) {
      return candidate;
    }
  }
  return QStringLiteral("…");
}

}  // namespace

ClientFilterWidget::ClientFilterWidget(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("ClientFilterWidget"));
  QList<Client> initial(options_.initial.begin(), options_.initial.end());
  // The lambda below keeps its own copy of the callback, so it does not reach back into this
  // widget.
  auto onSelect = options_.onSelect;
  provider_ = new ClientFilterWidgetProvider(
      options_.hint,
      [onSelect](const QList<Client>& clients) {
        if (onSelect) onSelect(std::vector<Client>(clients.begin(), clients.end()));
      },
      std::move(initial), this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  if (options_.showLabel) {
    column->addWidget(form::sectionLabel(Translations::tr(QStringLiteral("clientes")), this));
  }
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  box_ = new QWidget(this);
  box_->setObjectName(QStringLiteral("clientFilterBox"));
  box_->setAttribute(Qt::WA_StyledBackground);
  box_->setCursor(Qt::PointingHandCursor);
  box_->setStyleSheet(QStringLiteral("#clientFilterBox{background:#F1F2F4;border-radius:10px;}"));
  box_->setMinimumHeight(45);
  // A plain QWidget has no clicked signal, so eventFilter() turns mouse releases on the box into
  // openSelect().
  box_->installEventFilter(this);
  auto* inside = new QHBoxLayout(box_);
  inside->setContentsMargins(14, 6, 14, 6);
  description_ = new QLabel(box_);
  description_->setObjectName(QStringLiteral("clientFilterText"));
  description_->setWordWrap(true);
  inside->addWidget(description_);
  row->addWidget(box_, 1);
  search_ = form::button(QString(), form::ButtonKind::filled, this);
  search_->setObjectName(QStringLiteral("clientFilterSearch"));
  search_->setFixedSize(45, 45);
  search_->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("search")), 20,
                                             Qt::white, devicePixelRatioF())));
  search_->setIconSize(QSize(20, 20));
  connect(search_, &QPushButton::clicked, this, [this] { openSelect(); });
  row->addWidget(search_, 0, Qt::AlignTop);
  column->addLayout(row);

  connect(provider_, &NotifierDefault::changed, this, &ClientFilterWidget::refresh);
  // The initial clients, or the hint, must show before the first changed signal arrives.
  refresh();
}

std::vector<Client> ClientFilterWidget::clients() const {
  const QList<Client>& chosen = provider_->chosen();
  return std::vector<Client>(chosen.begin(), chosen.end());
}

KitDialog* ClientFilterWidget::openSelect() {
  const ClientListDeps deps = options_.deps ? options_.deps() : ClientListDeps{};
  try {
    // The picker may still be open when this control is destroyed; the guarded pointer then turns
    // its answer into a no-op.
    QPointer<ClientFilterWidgetProvider> holder(provider_);
    return ClientListWidget::pickMany(this, deps, [holder](const QList<Client>& clients) {
      if (holder) holder->choose(clients);
    });
  } catch (const std::exception& error) {
    if (deps.feedback) deps.feedback->toast(QString::fromUtf8(error.what()));
  }
  return nullptr;
}

bool ClientFilterWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The release must still be inside the box, so pressing and dragging out opens nothing.
    if (mouse->button() == Qt::LeftButton && box_->rect().contains(mouse->position().toPoint())) {
      openSelect();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ClientFilterWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

void ClientFilterWidget::refresh() {
  const bool none = provider_->chosen().isEmpty();
  const QString text = provider_->description();
  // The label may hold a shortened text, so the tooltip carries the whole of it; the hint gets no
  // tooltip.
  description_->setToolTip(none ? QString() : text);
  // The style sets the font size, so it goes on before the metrics are read for the cut.
  description_->setStyleSheet(
      QStringLiteral("font-size:14px;color:%1;")
          .arg(none ? QStringLiteral("#8A8A8A") : QStringLiteral("#232323")));
  description_->setText(twoLines(text, description_->fontMetrics(), description_->width()));
}

}  // namespace zunaro
