#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "layers/DroppedFiles.h"
#include "layers/LayerEdit.h"
#include "layers/LayerNavigatorFilter.h"
#include "layers/LayerRename.h"
#include "layers/LayerThumbnails.h"
#include "layers/SidebarCommands.h"
#include "model/SharedList.h"
#include "ui/Binding.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QMenu;

namespace pictova {

class LayerListView;
class LayerRowDelegate;

// The left-hand column of the editor: the layer stack top first, with
// counts, a filter menu, a name search, the isolation banner, empty states,
// a footer of layer commands, and files dropped anywhere on it. It changes
// the design only by handing edits to `applyEdit`; the editor records each as
// one undo step and calls refresh() after every change of its document,
// selection or isolation.
class LayerSidebar : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    Binding<IconProject> project;
    Binding<LayerSelection> selection;
    Binding<std::set<Uuid>> isolatedLayerIDs;
    std::function<void(const LayerEdit&)> applyEdit;
    std::function<void(LayerKind)> addLayer;
    std::function<void()> importArtwork;
    // Imports files as image layers at that index of the project's layers.
    std::function<void(std::vector<DroppedFile>, std::size_t index)> importFiles;
    // Row drags carry it, so a drag from another window never reorders this one.
    QString windowID;
    // For tests: the thumbnail renders and their delay (default: the shared
    // preview render queue, a Qt timer).
    LayerThumbnails::RenderFunction renderThumbnail;
    RestartableTimerFactory thumbnailTimers;
  };

  explicit LayerSidebar(Inputs inputs, QWidget* parent = nullptr);
  ~LayerSidebar() override;

  // Reads the bindings again and redraws.
  void refresh();

  // The search text exactly as typed, and the filter.
  QString query() const;
  void setQuery(const QString& query);
  LayerNavigatorFilter filter() const { return filter_; }
  void setFilter(LayerNavigatorFilter filter);
  void clearFilters();

  // Runs one entry of a row's actions menu for the row's layer.
  void runRowCommand(LayerRowCommand command, const Uuid& rowLayerID);
  const RenameState& renameState() const { return rename_; }

  LayerListView* listView() const { return list_; }
  // The row actions menu of a layer, as the context menu shows it.
  QMenu* rowMenu(const Uuid& rowLayerID, QWidget* parent);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void apply(const LayerEdit& edit);
  void clickRow(const Uuid& layerID, Qt::KeyboardModifiers modifiers);
  void commitRenameDraft(const QString& draft);
  void endRename();
  bool dropFiles(std::vector<DroppedFile> files, std::optional<Uuid> row, double y);
  void setFileDropTargeted(bool targeted);
  void showRowMenu(const Uuid& rowLayerID, const QPoint& globalPosition);
  QWidget* buildHeader();
  QWidget* buildIsolationBanner();
  QWidget* buildFooter();
  QMenu* addLayerMenu(QWidget* parent);

  Inputs inputs_;
  LayerNavigatorFilter filter_ = LayerNavigatorFilter::all;
  // The filter the filter button shows.
  std::optional<LayerNavigatorFilter> shownFilter_;
  std::optional<Uuid> selectionAnchor_;
  RenameState rename_;
  std::optional<Uuid> shownPrimary_;
  SharedList<IconLayer> listed_;

  LayerThumbnails* thumbnails_ = nullptr;
  LayerRowDelegate* delegate_ = nullptr;
  QLabel* counts_ = nullptr;
  QToolButton* filterButton_ = nullptr;
  QLineEdit* search_ = nullptr;
  QWidget* banner_ = nullptr;
  QStackedWidget* content_ = nullptr;
  LayerListView* list_ = nullptr;
  QToolButton* duplicateButton_ = nullptr;
  QToolButton* groupButton_ = nullptr;
  QToolButton* deleteButton_ = nullptr;
  QWidget* dropOutline_ = nullptr;
};

}  // namespace pictova
