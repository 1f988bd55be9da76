#pragma once

#include <vector>

#include "render/Rect.h"

namespace pictova {

// A vector outline in the user space it is drawn in: a list of move, line,
// cubic curve and close steps. Built once, then filled, stroked or clipped to
// through DrawingContext.
class Path {
 public:
  enum class Verb { moveTo, lineTo, curveTo, close };
  struct Element {
    Verb verb;
    Point points[3];  // moveTo/lineTo use points[0]; curveTo: control 1, control 2, end

    bool operator==(const Element&) const = default;
  };

  void moveTo(Point p);
  void lineTo(Point p);
  void curveTo(Point control1, Point control2, Point end);
  void close();

  // Closed sub-paths of the common outlines.
  void addRect(const Rect& rect);
  // Corner radius limited to half the shorter side, so an oversize radius
  // gives a capsule rather than a self-crossing outline.
  void addRoundedRect(const Rect& rect, double cornerRadius);
  // The ellipse inscribed in rect.
  void addEllipse(const Rect& rect);

  static Path rect(const Rect& rect);

  const std::vector<Element>& elements() const { return elements_; }
  bool isEmpty() const { return elements_.empty(); }

  bool operator==(const Path&) const = default;

 private:
  std::vector<Element> elements_;
};

}  // namespace pictova
