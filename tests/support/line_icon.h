#pragma once

#include <QImage>
#include <QPoint>
#include <QVector>

#include <algorithm>

namespace testing_support {

// What a tinted icon looks like once drawn: how much of the box around its
// painted pixels is painted, and whether clear space is enclosed by paint (a
// hole, as inside a padlock's shackle or a receipt's outline).
struct IconShape {
  int painted{0};
  double filledShare{0};
  bool hasHole{false};
};

inline IconShape iconShape(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  IconShape shape;
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) < 128) continue;
      ++shape.painted;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (shape.painted == 0) return shape;
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  shape.filledShare = double(shape.painted) / double(width * height);
  // Clear pixels reached from outside the box; any other clear one is a hole.
  const int w = width + 2;
  const int h = height + 2;
  auto clear = [&](int x, int y) {
    const int ix = x - 1 + left;
    const int iy = y - 1 + top;
    if (ix < left || ix > right || iy < top || iy > bottom) return true;
    return qAlpha(image.pixel(ix, iy)) < 128;
  };
  QVector<char> reached(w * h, 0);
  QVector<QPoint> pending{QPoint(0, 0)};
  reached[0] = 1;
  while (!pending.isEmpty()) {
    const QPoint at = pending.takeLast();
    const QPoint steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const QPoint step : steps) {
      const QPoint next = at + step;
      if (next.x() < 0 || next.y() < 0 || next.x() >= w || next.y() >= h) continue;
      char& seen = reached[next.y() * w + next.x()];
      if (seen || !clear(next.x(), next.y())) continue;
      seen = 1;
      pending.append(next);
    }
  }
  for (int y = 0; y < h && !shape.hasHole; ++y) {
    for (int x = 0; x < w; ++x) {
      if (clear(x, y) && !reached[y * w + x]) {
        shape.hasHole = true;
        break;
      }
    }
  }
  return shape;
}

// A line drawing rather than a solid shape: it leaves most of its box clear,
// or clear space inside it.
inline bool isLineIcon(const QImage& picture) {
  const IconShape shape = iconShape(picture);
  return shape.painted > 0 && (shape.filledShare < 0.6 || shape.hasHole);
}

}  // namespace testing_support
