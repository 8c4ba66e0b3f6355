#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

#include "models/client.h"
#include "translations/translations.h"
#include "widgets/kit/painted_row.h"
#include "widgets/kit/record_list_screen.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zunaro {

class SearchBox;

// A client in a client list searched by name, painted as one light widget:
// a white rounded card whose row holds what the list puts first, the name
// over the phone (when there is one) and the lines the list adds under
// them, what the list puts after them, and the forward chevron. The texts
// wrap to the width they get. The whole card is its one action: a tap, or
// Space or Enter once Tab reached it, emits tapped().
class ClientSearchTile : public PaintedRow {
  Q_OBJECT

 public:
  const Client& client() const { return client_; }

  // A line of text in the card: its pixel size, weight and colour, and at
  // most `maxLines` lines when above 0.
  struct Line {
    QString text;
    int size{13};
    int weight{400};
    QColor colour;
    int maxLines{0};
  };
  // The column's lines, name first, as they show.
  const QList<Line>& lines() const { return lines_; }
  // What follows the column (empty for nothing).
  const QString& trailingText() const { return trailing_.text; }

  QList<Target> targets() const override;
  int heightForWidth(int width) const override;

 Q_SIGNALS:
  void tapped();

 protected:
  ClientSearchTile(const Client& client, const QString& objectName, QWidget* parent);

  // What the row puts first: the icon `name` at `iconSize` in `tint`,
  // centred in a `box` square, on a disc of `disc` when it is valid.
  void setLeading(const QString& name, int iconSize, const QColor& tint, int box,
                  const QColor& disc = QColor());
  // A line under the name and the phone.
  void addLine(const Line& line);
  // The name's lines at most.
  void setNameLines(int maxLines);
  // A text after the column, on one line.
  void setTrailing(const Line& line);
  void paintRow(QPainter& painter, const State& state) override;
  double focusRadius(int target) const override;

 private:
  struct Placed {
    QRect leading;
    QList<QRect> lines;
    QRect trailing;
    QRect chevron;
    int height{0};
  };
  Placed place(int width) const;
  // A line's height in `width`, wrapped and cut to its lines.
  static int lineHeight(const Line& line, int width);
  static QFont lineFont(const Line& line);

  Client client_;
  QString leadingIcon_;
  int leadingSize_{0};
  QColor leadingTint_;
  int leadingBox_{0};
  QColor leadingDisc_;
  QList<Line> lines_;
  Line trailing_;
};

// The bar of a client list searched by name.
ToolbarAppOptions clientSearchBar(const QString& title, ToolbarDeps toolbar);
// `options` with `search` first over the rows, the retry page's texts and
// 16 px under the last row.
RecordListBodyOptions clientSearchOptions(SearchBox* search, RecordListBodyOptions options);
QLineEdit* clientSearchField(SearchBox* search);

// A client list searched by name over its holder, which the screen holds
// apart from its children (disposed as the screen goes, deleted after it):
// the bar titled `title`, the search box with no search button (typing and
// its clear icon go to the holder's onSearchChanged, which debounces them)
// and the record list body of `Row`s under it.
template <class Holder, class Row>
class HeldClientSearchList : public RecordListScreen<Holder, Row> {
 public:
  QLineEdit* searchField() const { return clientSearchField(this->searchBox()); }

 protected:
  HeldClientSearchList(Holder* provider, const QString& name, const QString& title,
                       ToolbarDeps toolbar, QWidget* parent)
      : RecordListScreen<Holder, Row>(provider, parent, HolderTie::deletedAfter) {
    column_ = this->startColumn(name, clientSearchBar(title, std::move(toolbar)));
    this->addTypingSearch(Translations::tr("buscar"));
  }

  // Puts the body of `options` under the bar: the search box above it
  // (then `options.above`), the retry page's texts and 16 px under the
  // last row.
  void addSearchBody(RecordListBodyOptions options) {
    this->addBody(column_, clientSearchOptions(this->searchBox(), std::move(options)));
  }

 private:
  QVBoxLayout* column_{};
};

}  // namespace zunaro
