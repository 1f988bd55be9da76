#pragma once

#include <QUrl>
#include <QWidget>
#include <optional>
#include <string_view>

namespace pictova {

// One row of the about card: a symbol, a small title over a value and, for a
// link row, an arrow. A link row opens its destination when clicked anywhere.
class AboutRow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int height = 64;

  AboutRow(std::string_view symbol, std::string_view title, const QString& value,
           std::optional<QUrl> destination, QWidget* parent = nullptr);

  const std::optional<QUrl>& destination() const { return destination_; }

 signals:
  void activated(const QUrl& destination);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::optional<QUrl> destination_;
};

}  // namespace pictova
