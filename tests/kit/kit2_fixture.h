#pragma once

#include "main/app_scope.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "widgets/kit/kit_shell.h"

#include <QApplication>
#include <QLayout>
#include <QDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kit2 {

// A scope with a shown window context in Brazilian Portuguese and the kit's
// shell, as the app shell will set it up.
class KitScope {
 public:
  KitScope() {
    auto& localization = scope.get<zunaro::LocalizationScope>();
    localization.setContextProbe([] { return true; });
    localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  }
  ~KitScope() { zunaro::Translations::setFormattingLocale(QString()); }

  zunaro::KitShell& shell() { return scope.get<zunaro::KitShell>(); }

  void signIn(const QString& name = QStringLiteral("Maria Silva"),
              const QString& company = QStringLiteral("Cantina da Praça")) {
    zunaro::User user;
    user.id = 7;
    user.name = name;
    user.company.name = company;
    shell().setUser(user);
  }

  zunaro::AppScope scope;
};

// The window-modal dialogs open over `window`, of type T.
template <class T>
QList<T*> openDialogs() {
  QList<T*> found;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) found.append(d);
  }
  return found;
}

// Runs the deletions that closing dialogs (WA_DeleteOnClose) left queued;
// a test body is outside any event loop, where they would wait.
inline void flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class T>
bool closedAndGone(const QPointer<T>& dialog) {
  if (dialog && dialog->isVisible()) return false;
  flushDeletes();
  return dialog.isNull();
}

inline void clickAt(QWidget* widget, QPoint pos) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

}  // namespace kit2
