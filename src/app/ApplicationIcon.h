#pragma once

#include <QIcon>
#include <QImage>

namespace pictova {

// The program's icon from its resources, drawn at `pixels` × `pixels`; a null
// image when it cannot be read.
QImage applicationIconImage(int pixels);
// The icon every window shows, at the usual desktop sizes.
QIcon applicationIcon();

}  // namespace pictova
