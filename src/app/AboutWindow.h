#pragma once

#include <QWidget>

namespace pictova {

// The about window: the program's icon, name, version and links, at a fixed size.
class AboutWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize windowSize{520, 680};

  AboutWindow();
};

}  // namespace pictova
