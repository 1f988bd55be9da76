/*
 * Answers assistive technology through a tree of interfaces: the list, its rows, and the buttons
 * under each row. A parent makes a child when it is first asked for, registers it with
 * QAccessible, keeps its id and deletes it in the end. Rows and buttons store no row number or row
 * data; they look their layer up in the model at each question, through a shared ListedRow.
 * Presses go the other way, from doAction() to the view's activateRowPart().
 */
#include "layers/LayerListAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <array>
#include <unordered_map>

#include "layers/LayerListModel.h"
#include "layers/LayerListView.h"
#include "layers/LayerRowDelegate.h"
#include "layers/LayerRowTexts.h"

namespace pictova {

namespace {

// The order here is the child order under a row: 0 is lock, 1 visibility, 2 actions. The slots of
// buttons_ follow it too.
constexpr std::array buttonParts{LayerRowPart::lockButton, LayerRowPart::visibilityButton,
                                 LayerRowPart::actionsButton};

// The row of one layer in the list, found afresh at every question: the
// layer keeps its interface while rows move, appear and disappear.
class ListedRow {
 public:
  ListedRow(LayerListView* view, Uuid layerID) : view_(view), layerID_(layerID) {}

  LayerListView* view() const { return view_; }
  const Uuid& layerID() const { return layerID_; }
  std::optional<int> index() const {
    // The view pointer turns null when the view is destroyed, and the row then counts as not
    // listed. A found index or non-null data() therefore also proves that the view is alive.
    return view_ ? view_->layerModel()->rowOf(layerID_) : std::nullopt;
  }
  // Points into the model's own rows, so use it at once and don't keep it past the next setRows().
  const LayerRowData* data() const {
    const auto row = index();
    return row ? &view_->layerModel()->row(*row) : nullptr;
  }
  // The part's rectangle on the screen; empty when the row is not listed.
  QRect screenRect(LayerRowPart part) const {
    const auto row = index();
    if (!row) return {};
    const QRect rect = view_->visualRect(view_->layerModel()->index(*row));
    const QRect partRect = LayerRowDelegate::geometry(rect).rectOf(part);
    // visualRect() is in viewport coordinates, so only the corner needs mapping to the screen; the
    // size carries over.
    return QRect(view_->viewport()->mapToGlobal(partRect.topLeft()), partRect.size());
  }
  // Uses the view unchecked: call it only after data() or index() has found the row.
  bool isShown(const QRect& viewportRect) const {
    return view_->viewport()->rect().intersects(viewportRect);
  }
  QWindow* window() const { return view_ ? view_->window()->windowHandle() : nullptr; }
  void press(LayerRowPart part) const {
    if (view_ && index()) view_->activateRowPart(layerID_, part);
  }

 private:
  QPointer<LayerListView> view_;
  Uuid layerID_;
};

// An interface below that can be pressed (and, for the actions button, can
// show its menu).
class PressableInterface : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: the action interface is the second base, so its address differs from
    // `this`, and a void pointer can't be adjusted later.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    if (pressedPart() == LayerRowPart::actionsButton) return {pressAction(), showMenuAction()};
    return {pressAction()};
  }
  void doAction(const QString& action) override {
    // Names not on offer are ignored. Press and show-menu both end in the same press of the part,
    // so on the actions button they do the same thing.
    if (actionNames().contains(action)) pressedRow().press(pressedPart());
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 protected:
  virtual const ListedRow& pressedRow() const = 0;
  virtual LayerRowPart pressedPart() const = 0;
};

class RowInterface;

// A lock, visibility or actions button painted on a row.
class ButtonInterface : public PressableInterface {
 public:
  ButtonInterface(RowInterface* parent, const ListedRow& row, LayerRowPart part)
      : parent_(parent), row_(row), part_(part) {}

  bool isValid() const override { return row_.data() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return row_.window(); }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    const LayerRowData* data = row_.data();
    if (!data) return {};
    switch (kind) {
      case QAccessible::Name:
        return QString::fromStdString(LayerRowTexts::label(*data, part_));
      case QAccessible::Description:
      case QAccessible::Help:
        return QString::fromStdString(LayerRowTexts::tooltip(*data, part_, false));
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return row_.screenRect(part_); }
  QAccessible::Role role() const override {
    return part_ == LayerRowPart::actionsButton ? QAccessible::ButtonMenu : QAccessible::Button;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) state.invisible = true;
    if (part_ == LayerRowPart::actionsButton) state.hasPopup = true;
    return state;
  }

 protected:
  const ListedRow& pressedRow() const override { return row_; }
  LayerRowPart pressedPart() const override { return part_; }

 private:
  RowInterface* parent_;
  // Refers to the parent row's own member, so a button must not outlive its RowInterface.
  const ListedRow& row_;
  LayerRowPart part_;
};

// One row: the layer's name, state and place; selecting on press.
class RowInterface : public PressableInterface {
 public:
  RowInterface(LayerListView* view, const Uuid& layerID) : row_(view, layerID) {}
  ~RowInterface() override {
    // Runs while row_ still exists, which the buttons refer to. An id of 0 marks a button that was
    // never asked for.
    for (QAccessible::Id id : buttons_)
      if (id) QAccessible::deleteAccessibleInterface(id);
  }

  const ListedRow& row() const { return row_; }

  bool isValid() const override { return row_.data() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return row_.window(); }
  QAccessibleInterface* parent() const override {
    // Looked up through the view instead of stored; Qt keeps one interface per object, so this
    // finds the list that made the row.
    return row_.view() ? QAccessible::queryAccessibleInterface(row_.view()) : nullptr;
  }
  // A row that is no longer listed reports no children, and through this count child() and
  // childAt() return null for it even if buttons were made earlier.
  int childCount() const override { return isValid() ? int(buttonParts.size()) : 0; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    QAccessible::Id& id = buttons_[static_cast<std::size_t>(index)];
    if (!id)
      id = QAccessible::registerAccessibleInterface(new ButtonInterface(
          const_cast<RowInterface*>(this), row_, buttonParts[static_cast<std::size_t>(index)]));
    return QAccessible::accessibleInterface(id);
  }
  // Compares only with buttons already made, since one not yet made can't be what the caller
  // holds.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i)
      if (buttons_[static_cast<std::size_t>(i)] &&
          QAccessible::accessibleInterface(buttons_[static_cast<std::size_t>(i)]) == child)
        return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (row_.screenRect(buttonParts[static_cast<std::size_t>(i)]).contains(x, y)) return child(i);
    // A point on the row but outside its buttons has no child, which leaves the row itself as the
    // hit.
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    const LayerRowData* data = row_.data();
    if (!data) return {};
    switch (kind) {
      case QAccessible::Name:
        return QString::fromStdString(LayerRowTexts::name(*data));
      case QAccessible::Description:
        return QString::fromStdString(LayerRowTexts::description(*data));
      case QAccessible::Value:
        return QString::fromStdString(LayerRowTexts::value(*data));
      case QAccessible::Help:
        return QString::fromStdString(
            LayerRowTexts::tooltip(*data, LayerRowPart::row, row_.view()->dragEnabled()));
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return row_.screenRect(LayerRowPart::row); }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    const LayerRowData* data = row_.data();
    if (!data) {
      state.invisible = true;
      return state;
    }
    state.selectable = true;
    state.multiSelectable = true;
    state.selected = data->isSelected;
    const auto index = row_.index();
    // The index can be used without a test because data() was found above. A row counts as
    // offscreen only when no part of it is in the viewport: in one 300 high, a row starting at 290
    // is still on screen, one starting at 320 is not.
    state.offscreen =
        !row_.isShown(row_.view()->visualRect(row_.view()->layerModel()->index(*index)));
    return state;
  }

 protected:
  const ListedRow& pressedRow() const override { return row_; }
  LayerRowPart pressedPart() const override { return LayerRowPart::row; }

 private:
  ListedRow row_;
  // Mutable because the const child() fills the slots on demand.
  mutable std::array<QAccessible::Id, buttonParts.size()> buttons_{};
};

// Defined down here because converting to the base class needs RowInterface to be complete.
QAccessibleInterface* ButtonInterface::parent() const { return parent_; }

// The list: its children are the listed rows, top of the stack first.
class ListInterface : public QAccessibleWidget {
 public:
  explicit ListInterface(LayerListView* view) : QAccessibleWidget(view, QAccessible::List) {}
  ~ListInterface() override {
    for (const auto& [layer, id] : rows_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return view()->layerModel()->rowCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Done before the lookup, as it erases entries. The layer asked for is listed, so its own
    // interface survives.
    forgetUnlistedRows();
    const Uuid& layer = view()->layerModel()->row(index).layer->id;
    auto found = rows_.find(layer);
    // Keyed by layer, not by row number, so a layer that moves keeps the interface a client
    // already holds. Rows that share an identifier would share one interface, which describes the
    // first of them.
    if (found == rows_.end())
      found =
          rows_
              .emplace(layer,
                       QAccessible::registerAccessibleInterface(new RowInterface(view(), layer)))
              .first;
    return QAccessible::accessibleInterface(found->second);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [layer, id] : rows_)
      if (QAccessible::accessibleInterface(id) == child)
        return view()->layerModel()->rowOf(layer).value_or(-1);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // indexAt() expects viewport coordinates, while the point comes in screen coordinates.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
  }

 private:
  LayerListView* view() const { return static_cast<LayerListView*>(widget()); }

  // Rows of layers no longer listed lose their interfaces once they are
  // most of the cache, so a long session does not collect them all.
  void forgetUnlistedRows() const {
    const std::size_t listed = static_cast<std::size_t>(childCount());
    // With 10 rows listed the sweep starts at the 37th entry, as 2 * 10 + 16 = 36 are tolerated.
    // The fixed 16 spares short lists from frequent sweeps.
    if (rows_.size() <= 2 * listed + 16) return;
    for (auto it = rows_.begin(); it != rows_.end();) {
      if (view()->layerModel()->rowOf(it->first)) {
        ++it;
      } else {
        // Deleting the row's interface deletes its buttons too.
        QAccessible::deleteAccessibleInterface(it->second);
        it = rows_.erase(it);
      }
    }
  }

  mutable std::unordered_map<Uuid, QAccessible::Id> rows_;
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
  // Must match the class name with its namespace, as Qt's meta-object reports it; after a rename
  // the list would silently lose its rows here. Null leaves other classes to other factories.
  if (className == QLatin1String("pictova::LayerListView"))
    return new ListInterface(static_cast<LayerListView*>(object));
  return nullptr;
}

}  // namespace

void installLayerListAccessibility() {
  // A local static is initialised once, even with several threads, so later calls don't install
  // the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(makeInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace pictova
