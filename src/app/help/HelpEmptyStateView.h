#pragma once

#include <QWidget>
#include <string_view>

class QLabel;

namespace pictova {

// A centred placeholder for a list or detail with nothing to show: a large
// symbol, a title and a one-line description (both localized).
class HelpEmptyStateView : public QWidget {
  Q_OBJECT

 public:
  HelpEmptyStateView(std::string_view symbolName, std::string_view title,
                     std::string_view description, QWidget* parent = nullptr);

  QString title() const;
  QString description() const;

 private:
  QLabel* title_;
  QLabel* description_;
};

}  // namespace pictova
