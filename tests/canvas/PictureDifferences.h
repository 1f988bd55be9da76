#pragma once

#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace pictova {

// For each pixel of two pictures of one size, the largest difference of one
// of its colour channels; none when their sizes differ.
inline std::vector<int> pixelDifferences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return {};
  const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  std::vector<int> differences;
  differences.reserve(std::size_t(x.width()) * std::size_t(x.height()));
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int column = 0; column < x.width(); ++column)
      differences.push_back(std::max({std::abs(qRed(p[column]) - qRed(q[column])),
                                      std::abs(qGreen(p[column]) - qGreen(q[column])),
                                      std::abs(qBlue(p[column]) - qBlue(q[column])),
                                      std::abs(qAlpha(p[column]) - qAlpha(q[column]))}));
  }
  return differences;
}

// The largest difference of one colour channel between two pictures of one
// size; 256 when their sizes differ.
inline int largestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  const std::vector<int> differences = pixelDifferences(a, b);
  return differences.empty() ? 0 : *std::ranges::max_element(differences);
}

// How many pixels of two pictures differ by more than `tolerance` in a
// colour channel; all when their sizes differ.
inline std::ptrdiff_t pixelsDifferingBeyond(const QImage& a, const QImage& b, int tolerance) {
  if (a.size() != b.size()) return std::ptrdiff_t(a.width()) * a.height();
  return std::ranges::count_if(pixelDifferences(a, b),
                               [&](int difference) { return difference > tolerance; });
}

}  // namespace pictova
