// One side of a layer copy and paste between two processes, on a real X
// display (the display server carries the clipboard between them):
//
//   pictova_clipboard_peer copy   copies three layers of a sample project in an
//                                 editor, prints the payload it put on the
//                                 clipboard as one line, and serves the clipboard
//   pictova_clipboard_peer text   puts that payload's JSON on the clipboard as
//                                 plain text only, prints it, and serves it
//   pictova_clipboard_peer paste  pastes into an editor and prints four lines:
//                                 "pasted" or "nothing", the payload read from
//                                 the clipboard (or an empty line), the layers
//                                 the editor added as a payload (or an empty
//                                 line), and the clipboard's plain text in Base64
//
// A serving peer runs until its standard input closes, and at most a minute,
// so that a test that dies leaves nothing behind.
#include <QApplication>
#include <QClipboard>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>

#include "editor/EditorTestSupport.h"
#include "editor/LayerClipboard.h"

namespace pictova {
namespace {

using testing::EditorHarness;
using testing::namedLayer;
using testing::RecoverySetup;

// Layers with content of each kind that travels: a gradient shape, text,
// imported artwork bytes, a mask and a group.
IconProject sampleProject() {
  IconProject project;
  IconLayer base = namedLayer("Base");
  base.transform = {512, 512, 800, 800, 0};
  base.gradientEnabled = true;
  base.gradientEnd = RGBAColor{1, 0.5, 0.1, 1};
  IconLayer title = namedLayer("Title", LayerKind::text);
  title.text = "Hello, clipboard\nsecond line ✓";
  title.transform = {512, 200, 700, 160, 12.5};
  IconLayer mask = namedLayer("Mask");
  mask.shape = ShapeKind::circle;
  mask.transform = {700, 700, 300, 300, 0};
  IconLayer photo = namedLayer("Photo", LayerKind::image);
  photo.imageData = Bytes(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0, 1, 2, 0xff, 0xfe});
  photo.sourceFilename = "photo.png";
  photo.transform = {700, 700, 340, 340, -30};
  photo.maskLayerID = mask.id;
  LayerGroup badge{Uuid::generate(), "Badge", {}};
  mask.groupID = badge.id;
  photo.groupID = badge.id;
  project.layers = {base, title, mask, photo};
  project.groups = {badge};
  return project;
}

// Serves the clipboard until standard input closes or a minute has passed.
int serve(QApplication& app) {
  QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char byte;
    if (std::fread(&byte, 1, 1, stdin) != 1) app.quit();
  });
  QTimer::singleShot(std::chrono::minutes(1), &app, &QApplication::quit);
  return app.exec();
}

int copy(QApplication& app) {
  RecoverySetup recovery;
  EditorHarness harness(recovery, sampleProject());
  const auto& layers = harness.document.layers;
  harness.editor.setSelection({layers[1].id, layers[2].id, layers[3].id}, layers[3].id);
  if (!harness.editor.copyLayers()) return 2;
  const auto payload = LayerClipboard::read(*QGuiApplication::clipboard());
  if (!payload) return 3;
  std::cout << payload->encoded() << std::endl;
  return serve(app);
}

int text(QApplication& app) {
  LayerClipboardPayload payload;
  payload.layers = sampleProject().layers;
  const std::string json = payload.encoded();
  QGuiApplication::clipboard()->setText(QString::fromStdString(json));
  std::cout << json << std::endl;
  return serve(app);
}

int paste() {
  RecoverySetup recovery;
  EditorHarness harness(recovery, testing::projectWithLayers({"Existing"}));
  const QClipboard& clipboard = *QGuiApplication::clipboard();
  const auto arrived = LayerClipboard::read(clipboard);
  const bool pasted = harness.editor.pasteLayers();
  LayerClipboardPayload added;
  const IconProject project = harness.editor.displayedProject();
  added.layers.assign(project.layers.begin() + 1, project.layers.end());
  added.groups = project.groups;
  std::cout << (pasted ? "pasted" : "nothing") << '\n'
            << (arrived ? arrived->encoded() : "") << '\n'
            << (pasted ? added.encoded() : "") << '\n'
            << clipboard.text().toUtf8().toBase64().toStdString() << std::endl;
  return 0;
}

}  // namespace
}  // namespace pictova

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string role = argc == 2 ? argv[1] : "";
  if (role == "copy") return pictova::copy(app);
  if (role == "text") return pictova::text(app);
  if (role == "paste") return pictova::paste();
  std::cerr << "usage: pictova_clipboard_peer copy|text|paste\n";
  return 64;
}
