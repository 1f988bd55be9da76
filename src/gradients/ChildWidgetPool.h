#pragma once

#include <QWidget>
#include <vector>

namespace pictova {

// Grows or shrinks a list of child widgets (one per item shown) to `count`.
// Surplus widgets are hidden and deleted later: one of them may be the widget
// whose event led to this change.
template <typename W>
void resizeChildPool(std::vector<W*>& pool, std::size_t count, QWidget* parent) {
  while (pool.size() > count) {
    pool.back()->hide();
    pool.back()->deleteLater();
    pool.pop_back();
  }
  while (pool.size() < count) {
    auto* widget = new W(parent);
    widget->show();
    pool.push_back(widget);
  }
}

}  // namespace pictova
