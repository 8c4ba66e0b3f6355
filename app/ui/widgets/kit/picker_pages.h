#pragma once

#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

#include "widgets/kit/empty_page.h"

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace zunaro {

class ErrorPage;
class LoadingMore;

// The pages of a picker's stack that the payment-method, product and
// flavour pickers build alike, added to the stack in the order called.

// A skeleton of `rows` one-line rows, each `aspect` times as wide as high,
// over a stretch; inside `margins` (none: the layout's own).
QWidget* addPickerSkeleton(QStackedWidget* stack, int rows, double aspect,
                           std::optional<QMargins> margins);

// The error page ("erro_carregar_dados_tentar_novamente") whose
// "tentar_novamente" runs retry.
ErrorPage* addPickerError(QStackedWidget* stack, std::function<void()> retry,
                          const QString& objectName);

// Shows `skeleton` while loading, else `error` when failed; true when
// neither is shown (the caller shows its own page).
bool showLoadPages(QStackedWidget* stack, QWidget* skeleton, QWidget* error, bool loading,
                   bool failed);

// The empty page of `options` (an inbox by default).
EmptyPage* addPickerEmpty(QStackedWidget* stack, EmptyPageOptions options,
                          const QString& objectName);

// The list page: the rows scroll, ending with the "loading more" row and a
// stretch; whatever the picker adds to `layout` after it stands below the
// list (its buttons).
struct PickerListPage {
  QWidget* page{};
  QVBoxLayout* layout{};
  QScrollArea* scroll{};
  QVBoxLayout* rows{};
  LoadingMore* loadingMore{};
};
PickerListPage addPickerList(QStackedWidget* stack, const QString& scrollName, QMargins rowMargins);

}  // namespace zunaro
