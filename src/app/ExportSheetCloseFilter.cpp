#include "app/ExportSheetCloseFilter.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <string_view>

#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "editor/EditorWindow.h"
#include "export-ui/ExportSheet.h"

namespace pictova {

namespace {

// The bit the X server sets on an event another client sent, as the window
// manager sends its close request.
constexpr std::uint8_t sentEventBit = 0x80;

// Whether the visible window `other` is a modal dialog keeping input from
// `window`: an application-modal one, or a window-modal one over `window` or
// over a dialog of it.
bool blocks(const QWidget& other, const QWidget& window) {
  switch (other.windowModality()) {
    case Qt::NonModal:
      return false;
    case Qt::ApplicationModal:
      return true;
    case Qt::WindowModal:
      for (const QWidget* parent = other.parentWidget(); parent;
           parent = parent->window()->parentWidget())
        if (parent->window() == &window) return true;
      return false;
  }
  return false;
}

}  // namespace

std::optional<ExportSheetCloseFilter::CloseRequestAtoms> ExportSheetCloseFilter::displayAtoms() {
  // The offscreen platform answers as an X11 application too, without a display.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return std::nullopt;
  const auto ask = [connection](std::string_view name) {
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  };
  const auto answer = [connection](xcb_intern_atom_cookie_t cookie) -> std::uint32_t {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
  };
  // Both questions go out before the first answer is awaited.
  const xcb_intern_atom_cookie_t protocols = ask("WM_PROTOCOLS");
  const xcb_intern_atom_cookie_t deleteWindow = ask("WM_DELETE_WINDOW");
  CloseRequestAtoms atoms{answer(protocols), answer(deleteWindow)};
  if (atoms.protocols == XCB_ATOM_NONE || atoms.deleteWindow == XCB_ATOM_NONE) return std::nullopt;
  return atoms;
}

ExportSheetCloseFilter::ExportSheetCloseFilter(CloseRequestAtoms atoms,
                                               const DocumentController& documents)
    : atoms_(atoms), documents_(documents) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

bool ExportSheetCloseFilter::nativeEventFilter(const QByteArray& eventType, void* message,
                                               qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & ~sentEventBit) != XCB_CLIENT_MESSAGE) return false;
  const auto* request = static_cast<const xcb_client_message_event_t*>(message);
  if (request->format != 32 || request->type != atoms_.protocols ||
      request->data.data32[0] != atoms_.deleteWindow)
    return false;
  DocumentWindow* window = blockedBySheetAlone(request->window);
  if (!window) return false;
  // Closing asks questions in event loops of their own: not while the
  // platform is still reading its events. The window gets the close event Qt
  // would have given it unblocked. QWidget::close() would mark the close as
  // the program's own, which lets Qt pass on the next close request, made
  // while the export question is up, and take the window off the screen.
  QTimer::singleShot(0, window, [window] {
    if (QWindow* handle = window->windowHandle()) {
      QCloseEvent request;
      QCoreApplication::sendEvent(handle, &request);
    }
  });
  return true;
}

DocumentWindow* ExportSheetCloseFilter::blockedBySheetAlone(std::uint32_t id) const {
  for (DocumentWindow* window : documents_.windows()) {
    if (window->internalWinId() != id) continue;
    const ExportSheet* sheet = window->editor().exportSheet();
    if (!sheet || !sheet->isVisible()) return nullptr;
    for (const QWidget* other : QApplication::topLevelWidgets())
      if (other != sheet && other->isVisible() && blocks(*other, *window)) return nullptr;
    return window;
  }
  return nullptr;
}

}  // namespace pictova
