#pragma once

#include <QScrollArea>

#include "app/help/HelpManual.h"

namespace pictova {

// The detail of one help topic: icon tile, category, title and summary over
// its sections, in a vertical scroll area. A new view starts at the top.
class HelpTopicView : public QScrollArea {
  Q_OBJECT

 public:
  explicit HelpTopicView(HelpTopic topic, QWidget* parent = nullptr);

  const HelpTopic& topic() const { return topic_; }

 private:
  QWidget* makeHeader(QWidget* parent) const;
  QWidget* makeSection(const HelpSection& section, QWidget* parent) const;

  HelpTopic topic_;
};

}  // namespace pictova
