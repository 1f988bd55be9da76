#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;

namespace pictova {

// The about window's content: the application's icon, name, version and build,
// and a card with the developer, the web site and the feedback mail link.
class AboutView : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize fixedContentSize{520, 680};

  // Pictova's own web site and feedback address.
  static QUrl defaultWebsiteURL();
  static QUrl defaultEmailURL();

  explicit AboutView(QWidget* parent = nullptr);
  AboutView(QUrl websiteURL, QUrl emailURL, QWidget* parent = nullptr);

  // The version line as one accessible text ("Version 1.2.0 · Build 10200").
  QString versionLine() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* makeCard();

  QUrl websiteURL_;
  QUrl emailURL_;
  QWidget* versionLine_ = nullptr;
};

}  // namespace pictova
