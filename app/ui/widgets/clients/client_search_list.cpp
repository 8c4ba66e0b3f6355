#include "widgets/clients/client_search_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "translations/translations.h"
#include "widgets/clients/client_profile_frame.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/search_box.h"
#include "widgets/payments/payment_form_parts.h"

namespace zunaro {
namespace {

namespace form = payment_form;

}  // namespace

ClientSearchTile::ClientSearchTile(const Client& client, const QString& objectName, QWidget* parent)
    : Pressable<QFrame>(parent), client_(client) {
  setObjectName(objectName);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("#%1{background:white;border:1px solid #E2E5EA;border-radius:10px;}")
                    .arg(objectName));
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(14, 10, 14, 10);
  row_->setSpacing(12);
}

QVBoxLayout* ClientSearchTile::addNameColumn(QLabel** name) {
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  QLabel* title = form::text(client_.name, 15, 600, QColor::fromRgba(0xFF232323), this);
  if (name != nullptr) *name = title;
  column->addWidget(title);
  if (!client_.maskPhone().isEmpty()) {
    column->addWidget(form::text(client_.maskPhone(), 13, 400, QColor::fromRgba(0xFF6B6B6B), this));
  }
  row_->addLayout(column, 1);
  return column;
}

void ClientSearchTile::addChevron() {
  row_->addWidget(
      kitIconLabel(QStringLiteral("chevron_right"), 22, QColor::fromRgba(0xFF9A9A9A), this));
}

ClientSearchList::ClientSearchList(const QString& title, ToolbarDeps toolbar,
                                   std::function<void(const QString&)> onSearch, QWidget* parent)
    : QWidget(parent) {
  column_ = clientScreenColumn(this, title, std::move(toolbar));
  search_ = typingSearchBox(Translations::tr("buscar"), std::move(onSearch), this, this);
}

RecordListBody* ClientSearchList::addBody(RecordListSource& source, RecordListBodyOptions options) {
  options.errorMessage = Translations::tr("erro_carregar_dados_tentar_novamente");
  options.errorButton = Translations::tr("tentar_novamente");
  options.above.prepend(search_);
  options.endSpace = 16;
  body_ = new RecordListBody(source, std::move(options), this);
  column_->addWidget(body_, 1);
  return body_;
}

QLineEdit* ClientSearchList::searchField() const {
  return search_->input()->lineEdit();
}

const QList<QWidget*>& ClientSearchList::rows() const {
  return body_->rows();
}

}  // namespace zunaro
