#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

#include "models/client.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/painted_row.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zunaro {

class RecordListBody;
class RecordListSource;
struct RecordListBodyOptions;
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
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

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
  void resizeEvent(QResizeEvent* event) override;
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

// A client list searched by name: the bar titled `title`, the search box
// with no search button (typing and its clear icon go to `onSearch`, which
// the holder debounces) and the record list body under it.
class ClientSearchList : public QWidget {
  Q_OBJECT

 public:
  SearchBox* searchBox() const { return search_; }
  QLineEdit* searchField() const;
  const QList<QWidget*>& rows() const;

 protected:
  ClientSearchList(const QString& title, ToolbarDeps toolbar,
                   std::function<void(const QString&)> onSearch, QWidget* parent);

  // Puts the body of `source` under the bar: the search box above it (then
  // `options.above`), the retry page's texts and 16 px under the last row.
  RecordListBody* addBody(RecordListSource& source, RecordListBodyOptions options);
  RecordListBody* listBody() const { return body_; }

 private:
  QVBoxLayout* column_{};
  SearchBox* search_{};
  RecordListBody* body_{};
};

// A client list searched by name over its holder, which the screen takes
// over (disposed and deleted after it) and whose onSearchChanged gets the
// search box's text.
template <class Holder>
class HeldClientSearchList : public ClientSearchList {
 public:
  Holder& provider() const { return *provider_; }

 protected:
  HeldClientSearchList(Holder* provider, const QString& title, ToolbarDeps toolbar, QWidget* parent)
      : ClientSearchList(
            title, std::move(toolbar),
            [provider](const QString& text) { provider->onSearchChanged(text); }, parent),
        provider_(provider) {
    holderLink_.own(provider_);
  }
  ~HeldClientSearchList() override { provider_->deleteLater(); }

  Holder* provider_{};

 private:
  HolderLink holderLink_;
};

}  // namespace zunaro
