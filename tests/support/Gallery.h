// Pictures of single views for scripts/screenshots. A gallery program lists its
// shots with PICTOVA_GALLERY_SHOT; each shot builds a view on fixture data and
// hands it to saveShot, which grabs it offscreen into <output>/<name>.png.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pictova::gallery {

// Grabs the widget as the user would see it (shown, laid out, at its current
// size) and writes it as PNG into the gallery's output folder.
void saveShot(QWidget& widget, const QString& name);

struct Registration {
  Registration(const char* name, std::function<void()> shot);
};

}  // namespace pictova::gallery

#define PICTOVA_GALLERY_CONCAT_(a, b) a##b
#define PICTOVA_GALLERY_CONCAT(a, b) PICTOVA_GALLERY_CONCAT_(a, b)
#define PICTOVA_GALLERY_SHOT(name)                                                           \
  static void PICTOVA_GALLERY_CONCAT(galleryShot_, name)();                                  \
  static const ::pictova::gallery::Registration PICTOVA_GALLERY_CONCAT(galleryEntry_, name)( \
      #name, &PICTOVA_GALLERY_CONCAT(galleryShot_, name));                                   \
  static void PICTOVA_GALLERY_CONCAT(galleryShot_, name)()
