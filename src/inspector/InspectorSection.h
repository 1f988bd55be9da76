#pragma once

#include <QWidget>
#include <string>

class QToolButton;
class QVBoxLayout;

namespace pictova {

// A collapsible titled group of inspector rows, closed by a divider. Every
// section starts expanded; the state lives as long as the widget.
class InspectorSection : public QWidget {
  Q_OBJECT

 public:
  static constexpr int rowSpacing = 9;
  static constexpr int contentTopPadding = 8;
  static constexpr int dividerGapExpanded = 12;
  static constexpr int dividerGapCollapsed = 6;

  // `title` is an English text, shown localized.
  explicit InspectorSection(const std::string& title, QWidget* parent = nullptr);

  // Appends a row to the section's content.
  void addRow(QWidget* row);

  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);

  QToolButton* header() const { return header_; }
  QWidget* content() const { return content_; }
  QWidget* dividerGap() const { return dividerGap_; }

 signals:
  void expandedChanged(bool expanded);

 private:
  void showState();

  bool expanded_ = true;
  QToolButton* header_;
  QWidget* content_;
  QVBoxLayout* rows_;
  QWidget* dividerGap_;
};

}  // namespace pictova
