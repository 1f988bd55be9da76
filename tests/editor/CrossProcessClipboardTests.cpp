// Layers copied in one process and pasted in another, through the clipboard
// of a real X display: an Xvfb server of the test's own and two runs of
// pictova_clipboard_peer on the xcb platform (the offscreen platform's
// clipboard never leaves its process).
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "TestPaths.h"
#include "model/LayerClipboardPayload.h"

namespace pictova {
namespace {

constexpr int startTimeoutMs = 15'000;
constexpr int pasteTimeoutMs = 30'000;

// A process that is killed and reaped when the test is done with it.
class Child {
 public:
  Child(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(program, arguments);
  }
  ~Child() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(2000)) {
      process_.kill();
      process_.waitForFinished(2000);
    }
  }

  // The next line of its output, without the line break; none when it ended
  // or stayed silent until the timeout.
  std::optional<std::string> readLine(int timeoutMs) {
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(timeoutMs)) return std::nullopt;
    return process_.readLine().chopped(1).toStdString();
  }
  bool finish(int timeoutMs) {
    return process_.waitForFinished(timeoutMs) && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
  }
  QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

 private:
  QProcess process_;
};

// A layer as JSON, so that a difference reads as one.
std::string json(const IconLayer& layer) {
  LayerClipboardPayload payload;
  payload.layers = {layer};
  return payload.encoded();
}

class CrossProcessClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
    // The server picks a free display and writes its number to standard output.
    server_ = std::make_unique<Child>(
        xvfb, QStringList{"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    const auto display = server_->readLine(startTimeoutMs);
    ASSERT_TRUE(display && !display->empty())
        << "Xvfb did not start: " << server_->errors().toStdString();
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert("DISPLAY", QString::fromStdString(":" + *display));
    environment_.insert("QT_QPA_PLATFORM", "xcb");
    environment_.remove("WAYLAND_DISPLAY");
  }

  std::unique_ptr<Child> peer(const char* role) {
    return std::make_unique<Child>(PICTOVA_CLIPBOARD_PEER, QStringList{role}, environment_);
  }

  // A serving peer's line: the payload it put on the clipboard.
  static std::string served(Child& peer) {
    const auto line = peer.readLine(startTimeoutMs);
    EXPECT_TRUE(line) << "the serving peer failed: " << peer.errors().toStdString();
    return line.value_or("");
  }

  struct Paste {
    std::string result;
    std::string arrived;
    std::string added;
    std::string text;
  };
  Paste paste() {
    auto paster = peer("paste");
    Paste out;
    for (std::string* line : {&out.result, &out.arrived, &out.added, &out.text})
      *line = paster->readLine(pasteTimeoutMs).value_or("");
    EXPECT_TRUE(paster->finish(pasteTimeoutMs)) << paster->errors().toStdString();
    return out;
  }

  std::unique_ptr<Child> server_;
  QProcessEnvironment environment_;
};

TEST_F(CrossProcessClipboardTest, LayersCopiedInOneProcessArriveIntactInAnother) {
  auto copier = peer("copy");
  const std::string copiedJSON = served(*copier);
  ASSERT_FALSE(copiedJSON.empty());
  const LayerClipboardPayload copied = LayerClipboardPayload::decode(copiedJSON);
  ASSERT_EQ(copied.layers.size(), 3u);

  const Paste pasted = paste();
  ASSERT_EQ(pasted.result, "pasted");
  EXPECT_EQ(LayerClipboardPayload::decode(pasted.arrived), copied);  // byte for byte as copied
  EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(pasted.text)).toStdString(),
            "Title\nMask\nPhoto");

  // The editor added copies: fresh ids, names marked as copies, moved 24
  // units right and down, the mask and the group pointing at the copies.
  const LayerClipboardPayload added = LayerClipboardPayload::decode(pasted.added);
  ASSERT_EQ(added.layers.size(), copied.layers.size());
  ASSERT_EQ(added.groups.size(), 1u);
  for (std::size_t i = 0; i < added.layers.size(); ++i) {
    SCOPED_TRACE(copied.layers[i].name);
    IconLayer expected = copied.layers[i];
    const IconLayer& copy = added.layers[i];
    EXPECT_NE(copy.id, expected.id);
    expected.id = copy.id;
    expected.name += " Copy";
    expected.transform.x += 24;
    expected.transform.y -= 24;
    if (expected.maskLayerID) expected.maskLayerID = added.layers[1].id;
    if (expected.groupID) expected.groupID = added.groups[0].id;
    EXPECT_EQ(json(copy), json(expected));
  }
  EXPECT_NE(added.groups[0].id, copied.groups.at(0).id);
  EXPECT_EQ(added.groups[0].name, "Badge");
}

TEST_F(CrossProcessClipboardTest, PlainTextFromAnotherProcessNeverPastesAsLayers) {
  // The text is a valid layer payload: only its type keeps it from pasting.
  auto writer = peer("text");
  const std::string json = served(*writer);
  ASSERT_NO_THROW(LayerClipboardPayload::decode(json));

  const Paste pasted = paste();
  EXPECT_EQ(pasted.result, "nothing");
  EXPECT_TRUE(pasted.arrived.empty());
  // The clipboard did cross: the paster saw the text.
  EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(pasted.text)).toStdString(), json);
}

}  // namespace
}  // namespace pictova
