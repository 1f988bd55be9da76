#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <optional>

namespace pictova {

class DocumentController;
class DocumentWindow;

// The title bar's close button of a document window whose export sheet is
// up. The window manager asks for the close with a WM_PROTOCOLS client
// message naming WM_DELETE_WINDOW, and Qt drops a close request for a window
// that a modal dialog blocks, so the button would do nothing. On X11 this
// filter takes that message for a window its export sheet alone blocks and
// gives the window the close event as if nothing blocked it: a running export
// is asked about first, then the document, as Quit does. With any other
// dialog up the message goes on to Qt, which drops it as before. Wayland
// delivers the request to Qt directly, which still drops it there.
class ExportSheetCloseFilter : public QAbstractNativeEventFilter {
 public:
  // The X atoms the close request is written with.
  struct CloseRequestAtoms {
    std::uint32_t protocols = 0;     // WM_PROTOCOLS
    std::uint32_t deleteWindow = 0;  // WM_DELETE_WINDOW
  };

  // The atoms of the X display the application runs on; none on another
  // platform.
  static std::optional<CloseRequestAtoms> displayAtoms();

  // Installed on the application while it lives, for the windows of
  // `documents`.
  ExportSheetCloseFilter(CloseRequestAtoms atoms, const DocumentController& documents);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  // The document window a close request of the X window `id` is for, when
  // only its export sheet blocks it.
  DocumentWindow* blockedBySheetAlone(std::uint32_t id) const;

  CloseRequestAtoms atoms_;
  const DocumentController& documents_;
};

}  // namespace pictova
