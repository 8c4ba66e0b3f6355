#pragma once

#include <QColor>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/printer.h"

class QMenu;
class QToolButton;

namespace zunaro {

// One configured printer in a list: a tile in its type's colour with the
// type's badge, its name (the custom name over the printer's own when they
// differ), an options menu to change or delete it, and chips for its type
// and, when it has one, its sector. Everything but the options button is
// painted, so long lists of cards stay cheap; every card is as tall.
class CardListPrinters : public QWidget {
  Q_OBJECT

 public:
  using Action = std::function<void(const Printer& printer)>;

  static constexpr int kNaturalHeight = 131;

  CardListPrinters(Printer printer, Action onDelete, Action onEdit, QWidget* parent = nullptr);

  // Blue for Bluetooth, black for local, green for every other type.
  static QColor typeColor(const QString& printerType);
  // The badge's icon: "bluetooth", "cable" or "wifi".
  static QString typeIconName(const QString& printerType);
  // Whether the custom name is shown over the printer's own.
  static bool showsCustomName(const Printer& printer);
  // A kit icon tinted at that size, rendered once per process.
  static QPixmap icon(const QString& name, int size, const QColor& tint, qreal ratio);

  const Printer& printer() const { return printer_; }
  // The texts shown: the name in semi-bold, the printer's own name under
  // it (none when only one name is shown), the type chip's and the sector
  // chip's (none without the chip).
  const QString& shownName() const { return name_; }
  const std::optional<QString>& shownSubName() const { return subName_; }
  const std::optional<QString>& typeChipText() const { return typeChip_; }
  const std::optional<QString>& sectorChipText() const { return sectorChip_; }
  QToolButton* menuButton() const { return menuButton_; }
  // The options menu, made when first asked for.
  QMenu* menu();
  // What a menu entry does: "update" edits, "delete" deletes, anything
  // else nothing.
  void choose(const QString& value);

  QSize sizeHint() const override { return {360, kNaturalHeight}; }
  QSize minimumSizeHint() const override { return {200, kNaturalHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void openMenu();
  // The card's face for a size, type colour and badge: shadow, outline,
  // type tile and divider, drawn once and shared by every such card.
  static QPixmap face(const QSize& size, const QColor& colour, const QString& badge, qreal ratio);
  // A chip with a pixel of room each side, starting `offset` (under a
  // pixel) into its picture, drawn once per look.
  static QPixmap chip(const QColor& color, const QString& iconName, const QString& text,
                      double offset, qreal ratio);
  static double chipWidth(const QString& text);
  // The names cut to the card's width, laid out once per width.
  void layOutNames();

  Printer printer_;
  Action onDelete_;
  Action onEdit_;
  QColor colour_;
  QString name_;
  std::optional<QString> subName_;
  std::optional<QString> typeChip_;
  QString typeChipIcon_;
  QColor typeChipColour_;
  std::optional<QString> sectorChip_;
  double typeChipWidth_{0};
  QToolButton* menuButton_{};
  QMenu* menu_{};
  double namesWidth_{-1};
  double nameHeight_{0};
  QStaticText shownNameText_;
  QStaticText shownSubNameText_;
};

}  // namespace zunaro
