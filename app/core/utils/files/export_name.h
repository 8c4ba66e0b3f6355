#pragma once

#include <QString>

namespace zunaro {

// The name proposed for an export: every "/" and ":" becomes "_" and spaces
// go ("clientes_01/02/2025 10:20:30.xlsx" → "clientes_01_02_202510_20_30.xlsx").
// Plain text work, below the screens, so the fuzz targets reach it.
QString suggestedExportName(const QString& name);

}  // namespace zunaro
