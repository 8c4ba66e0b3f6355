#pragma once

// Small look helpers shared by the order view screen's files.

#include <QHBoxLayout>
#include <QIcon>
#include <QString>
#include <QWidget>

#include "translations/translations.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {

inline QString ovText(const char* key) {
  return Translations::tr(QString::fromUtf8(key));
}

inline QIcon ovIcon(const QString& name) {
  return KitPainting::icon(name);
}

inline constexpr int kViewErrorWidth = 700;
inline constexpr int kViewMargin = 16;

// A page centred in its space, at most `width` wide.
inline QWidget* centredIn(QWidget* page, QWidget* parent) {
  auto* host = new QWidget(parent);
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  row->addWidget(page);
  row->addStretch(1);
  return host;
}

}  // namespace zunaro
