// A real document window on a 1600 × 1000 screen, in the program's dark
// palette and with the DejaVu fonts only, in every language the program
// ships: at its smallest and at its default size, no control of the sidebar,
// the canvas column or the inspector is cut by its column, whatever layer or
// background is shown, and every popup opens inside the screen.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidgetItem>
#include <functional>

#include "TestPaths.h"
#include "app/FakePrompts.h"
#include "app/ApplicationMenuBar.h"
#include "app/DarkAppearance.h"
#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/help/HelpWindow.h"
#include "canvas/CanvasWorkspace.h"
#include "colors/SquareColorPicker.h"
#include "editor/EditorWindow.h"
#include "editor/PreviewStrip.h"
#include "gradients/GradientDesignerWindow.h"
#include "gradients/GradientDesignerWindowController.h"
#include "gradients/GradientEditor.h"
#include "inspector/FontPicker.h"
#include "inspector/SymbolPicker.h"
#include "layers/LayerListModel.h"
#include "layers/LayerListView.h"
#include "model/LocalizedText.h"
#include "model/ScopedLanguage.h"
#include "ui/StableSplitDivider.h"

namespace pictova {
namespace {

// The windows are laid out on a 1600 x 1000 screen; the one QApplication of
// the test program reads this when the tests start.
[[maybe_unused]] const bool screenNamed =
    qputenv("PICTOVA_OFFSCREEN_SCREEN", PICTOVA_SOURCE_DIR "/tests/app/layout/screen.json");

using testing::FakePrompts;
using testing::ScopedLanguage;

IconGradient namedGradient(const std::string& name) {
  IconGradient gradient = IconGradient::makeDefault();
  gradient.name = name;
  return gradient;
}

Bytes svgArtwork() {
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
      R"(<circle cx="5" cy="5" r="4" fill="#f80"/></svg>)";
  return Bytes(std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

// Every kind of layer, each once with its solid and once with its gradient
// fill, with long names, a group, a mask and a gradient library, so that
// every row the inspector and the sidebar have is shown at its widest.
IconProject everyKindProject() {
  IconProject project;
  project.backgroundStyle = BackgroundStyle::none;
  project.globalGradients = {namedGradient("Evening Glow Over The Northern Harbour")};
  LayerGroup group;
  group.name = "Foreground Decorations";
  project.groups = {group};
  const Uuid maskID;
  for (LayerKind kind : {LayerKind::shape, LayerKind::symbol, LayerKind::text, LayerKind::image})
    for (bool gradient : {false, true}) {
      IconLayer layer;
      layer.kind = kind;
      layer.name = "Layer with a rather long descriptive name";
      if (gradient) {
        layer.gradientEnabled = true;
        layer.gradient = namedGradient("Sunrise Over The Quiet Mountain Lake");
      }
      if (kind == LayerKind::shape) layer.strokeColor = RGBAColor{1, 1, 1, 1};
      if (kind == LayerKind::image) {
        layer.imageData = svgArtwork();
        layer.sourceUTI = "public.svg-image";
        layer.sourceFilename = "a-rather-long-artwork-file-name.svg";
        layer.svgFillMode = gradient ? SVGFillMode::gradient : SVGFillMode::tint;
        layer.maskLayerID = project.layers.front().id;
      }
      layer.groupID = group.id;
      project.layers.push_back(layer);
    }
  return project;
}

QString describe(const QWidget* widget) {
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
  if (text.isEmpty()) text = widget->accessibleName();
  if (text.isEmpty()) text = widget->objectName();
  return QStringLiteral("%1 \"%2\"").arg(widget->metaObject()->className(), text.left(40));
}

QString describe(const QRect& rect) {
  return QStringLiteral("%1,%2 %3×%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The scroll area whose viewport `widget` is, if any.
const QAbstractScrollArea* scrolledBy(const QWidget* viewport) {
  auto* area = qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget());
  return area && area->viewport() == viewport ? area : nullptr;
}

// Whether `layout` or one of its nested layouts holds `widget`.
bool placedBy(const QLayout* layout, const QWidget* widget) {
  if (!layout) return false;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget || placedBy(item->layout(), widget)) return true;
  }
  return false;
}

// Every visible widget of `column`, and the column itself, lies inside its
// parent (only a scroll area's content may run past its viewport, in a
// direction the area scrolls) and is no smaller than its layout minimum
// (a squeezed label or field is cut inside its own frame).
void collectCuts(QWidget* column, const QString& where, QStringList& cuts) {
  QList<QWidget*> widgets = column->findChildren<QWidget*>();
  widgets.prepend(column);
  for (QWidget* widget : widgets) {
    if (widget->isWindow() || !widget->isVisibleTo(column->window())) continue;
    const QWidget* parent = widget->parentWidget();
    bool horizontal = true, vertical = true;
    if (const QAbstractScrollArea* area = scrolledBy(parent)) {
      horizontal = area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
      vertical = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    }
    const QRect frame = widget->geometry(), inside = parent->rect();
    const bool cutAcross =
        horizontal && (frame.left() < inside.left() || frame.right() > inside.right());
    const bool cutDown = vertical && (frame.top() < inside.top() || frame.bottom() > inside.bottom());
    if (cutAcross || cutDown)
      cuts << QStringLiteral("%1: %2 at %3 cut by %4 of %5")
                  .arg(where, describe(widget), describe(frame), describe(parent),
                       describe(inside));
    // Widgets a layout places (not those a control places itself, such as a
    // line edit's clear button) get at least their minimum.
    if (!placedBy(parent->layout(), widget)) continue;
    const QSize minimum = QWidgetItem(widget).minimumSize();
    if (widget->width() < minimum.width() || widget->height() < minimum.height())
      cuts << QStringLiteral("%1: %2 squeezed to %3×%4 below its minimum %5×%6")
                  .arg(where, describe(widget))
                  .arg(widget->width())
                  .arg(widget->height())
                  .arg(minimum.width())
                  .arg(minimum.height());
  }
}

// Runs `open`, which shows a popup or a menu (a menu's own event loop
// included), and gives the frame of the popup it showed, then closes it.
// What the popup holds is checked as a column's content is.
QRect popupFrameOf(const QString& what, QStringList& cuts, const std::function<void()>& open) {
  QRect frame;
  bool seen = false;
  auto* watcher = new QTimer;
  watcher->setInterval(10);
  QObject::connect(watcher, &QTimer::timeout, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      frame = popup->frameGeometry();
      seen = true;
      collectCuts(popup, what, cuts);
      popup->close();
    }
  });
  watcher->start();
  open();
  EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 2000));
  delete watcher;
  return frame;
}

void click(QWidget* widget, QPoint at = {}) {
  ASSERT_TRUE(widget);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
}

template <typename T>
T* visibleChild(QWidget* root, const std::function<bool(T*)>& matches = [](T*) { return true; }) {
  for (T* child : root->findChildren<T*>())
    if (child->isVisible() && matches(child)) return child;
  return nullptr;
}

class EditorLayout : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    language_ = std::make_unique<ScopedLanguage>(GetParam(), PICTOVA_BUILD_LOCALE_DIR);
    useDarkAppearance(*qApp);
    shell_.showHelp = [this] {
      help_ = new HelpWindow(shell_);
      help_->show();
    };
    controller_ = std::make_unique<DocumentController>(prompts_, shell_);
    window_ = &controller_->newDocument();
    window_->document().setProject(everyKindProject());
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  }
  void TearDown() override {
    delete help_;
    window_->document().setProject(IconProject());
    controller_.reset();
    language_.reset();
  }

  EditorWindow& editor() { return window_->editor(); }
  QRect screenArea() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

  // The window's bottom-right corner on the screen's, so that popups from
  // the inspector have no room on its right.
  void placeInCorner() {
    const QRect area = screenArea();
    window_->move(area.right() - window_->frameGeometry().width() + 1,
                  area.bottom() - window_->frameGeometry().height() + 1);
    QApplication::processEvents();
  }

  void checkColumns(const QString& where) {
    // Layout requests that a change posts may post more.
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    QStringList& cuts = cuts_;
    collectCuts(editor().sidebar(), where, cuts);
    collectCuts(&editor().canvas(), where, cuts);
    collectCuts(editor().previewStrip(), where, cuts);
    collectCuts(editor().inspector(), where, cuts);
  }

  // Each background style, picked with the keyboard from the canvas page's
  // style picker, then each layer, picked with a click on its row.
  void checkEveryPage(const QString& size) {
    auto* list = editor().sidebar()->findChild<LayerListView*>();
    ASSERT_TRUE(list);
    // Escape clears the selection: the canvas page. The arrows would nudge
    // layers, so the style picker steps with Home and Page Down.
    editor().canvas().setFocus();
    QTest::keyClick(&editor().canvas(), Qt::Key_Escape);
    ASSERT_FALSE(editor().editor().state().selectedLayerID);
    QApplication::processEvents();  // the new page shows
    auto* style = visibleChild<QComboBox>(editor().inspector());
    ASSERT_TRUE(style);
    style->setFocus();
    QTest::keyClick(style, Qt::Key_Home);
    for (int visited = 0; visited < 10; ++visited) {
      checkColumns(QStringLiteral("%1, background %2").arg(size, style->currentText()));
      if (visited < 9) QTest::keyClick(style, Qt::Key_PageDown);
    }
    EXPECT_EQ(window_->document().project().backgroundStyle, BackgroundStyle::framedSchematic);

    const IconProject project = window_->document().project();
    for (const IconLayer& layer : project.layers) {
      const auto row = list->layerModel()->rowOf(layer.id);
      ASSERT_TRUE(row);
      list->scrollTo(list->layerModel()->index(*row));
      click(list->viewport(), list->visualRect(list->layerModel()->index(*row)).center());
      ASSERT_EQ(editor().editor().state().selectedLayerID, layer.id);
      checkColumns(QStringLiteral("%1, %2 layer%3")
                       .arg(size, QString::fromStdString(std::string(rawValue(layer.kind))),
                            layer.usesGradientFill() || layer.svgFillMode == SVGFillMode::gradient
                                ? QStringLiteral(" with gradient")
                                : QString()));
    }
  }

  void selectLayer(LayerKind kind, bool gradient) {
    for (const IconLayer& layer : window_->document().project().layers)
      if (layer.kind == kind && layer.gradientEnabled.value_or(false) == gradient) {
        auto* list = editor().sidebar()->findChild<LayerListView*>();
        const auto row = list->layerModel()->rowOf(layer.id);
        list->scrollTo(list->layerModel()->index(*row));
        click(list->viewport(), list->visualRect(list->layerModel()->index(*row)).center());
        QApplication::processEvents();
        return;
      }
    FAIL() << "no such layer";
  }

  void expectOnScreen(const QString& what, const QRect& frame) {
    EXPECT_TRUE(screenArea().contains(frame))
        << GetParam() << ": " << what.toStdString() << " at " << describe(frame).toStdString()
        << " is not inside the screen's " << describe(screenArea()).toStdString();
  }

  // The popup `open` shows lies inside the screen, and nothing in it is cut.
  void expectPopupOnScreen(const QString& what, const std::function<void()>& open) {
    expectOnScreen(what, popupFrameOf(what, cuts_, open));
  }

  void expectNoCuts() {
    EXPECT_TRUE(cuts_.isEmpty()) << GetParam() << ": " << cuts_.size() << " cut widgets:\n"
                                 << cuts_.mid(0, 400).join('\n').toStdString();
  }

  std::unique_ptr<ScopedLanguage> language_;
  FakePrompts prompts_;
  ShellCommands shell_;
  std::unique_ptr<DocumentController> controller_;
  DocumentWindow* window_ = nullptr;
  QPointer<HelpWindow> help_;
  QStringList cuts_;
};

TEST_P(EditorLayout, NoControlIsCutByItsColumnAtTheSmallestAndTheDefaultSize) {
  checkEveryPage(QStringLiteral("default size"));
  window_->resize(1, 1);  // as small as the window goes
  checkEveryPage(QStringLiteral("smallest size"));

  // With both side columns dragged to their widest, the smallest window
  // still has room for them.
  auto drag = [](QWidget* divider, int by) {
    QTest::mousePress(divider, Qt::LeftButton, {}, QPoint(4, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(4 + by, 10), divider->mapToGlobal(QPointF(4 + by, 10)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(divider, &move);
    QTest::mouseRelease(divider, Qt::LeftButton, {}, QPoint(4 + by, 10));
  };
  window_->resize(DocumentWindow::defaultSize);
  drag(editor().sidebarDivider(), 200);
  drag(editor().inspectorDivider(), -200);
  window_->resize(1, 1);
  checkEveryPage(QStringLiteral("smallest size, widest columns"));
  expectNoCuts();
}

TEST_P(EditorLayout, EveryPopupOpensInsideTheScreenWithNothingCut) {
  placeInCorner();
  expectOnScreen(QStringLiteral("document window"), window_->frameGeometry());

  // The help shortcut, typed in the document window while it is active.
  QTest::keyClick(window_, Qt::Key_Slash, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(help_);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help_));
  expectOnScreen(QStringLiteral("help window"), help_->frameGeometry());
  help_->close();

  selectLayer(LayerKind::shape, false);
  auto* color = visibleChild<SquareColorPicker>(editor().inspector());
  ASSERT_TRUE(color);
  expectPopupOnScreen(QStringLiteral("colour chooser of the inspector"),
                      [&] { click(color->swatchButton()); });

  selectLayer(LayerKind::shape, true);
  auto* gradient = visibleChild<GradientEditor>(editor().inspector());
  ASSERT_TRUE(gradient);
  click(gradient->editButton());
  GradientDesignerWindow* designer = gradient->designerController()->window();
  ASSERT_TRUE(designer && designer->isVisible());
  expectOnScreen(QStringLiteral("gradient designer"), designer->frameGeometry());
  auto* stopColor = visibleChild<SquareColorPicker>(designer);
  ASSERT_TRUE(stopColor);
  expectPopupOnScreen(QStringLiteral("colour chooser of the gradient designer"),
                      [&] { click(stopColor->swatchButton()); });
  designer->close();

  selectLayer(LayerKind::text, false);
  auto* font = visibleChild<FontPicker>(editor().inspector());
  ASSERT_TRUE(font);
  expectPopupOnScreen(QStringLiteral("font picker"), [&] { click(font->trigger()); });

  selectLayer(LayerKind::symbol, false);
  auto* symbol = visibleChild<SymbolPicker>(editor().inspector());
  ASSERT_TRUE(symbol);
  expectPopupOnScreen(QStringLiteral("symbol picker"), [&] { click(symbol->trigger()); });

  expectPopupOnScreen(QStringLiteral("preview options"),
                      [&] { click(editor().previewStrip()->optionsButton()); });

  const QString addLayer = QString::fromStdString(localizedText("Add Layer"));
  auto* add = visibleChild<QToolButton>(editor().sidebar(), [&](QToolButton* button) {
    return button->menu() && button->accessibleName() == addLayer;
  });
  expectPopupOnScreen(QStringLiteral("Add menu"), [&] { click(add); });
  expectNoCuts();
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorLayout, ::testing::Values("en", "nl", "de", "fr"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace pictova
