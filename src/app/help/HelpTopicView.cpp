/*
 * Builds a scrollable page of labels from one help topic, once, in the constructor. The page holds
 * a column of limited width, which stacks the result of makeHeader, a divider and one makeSection
 * block per section. Both builders read the stored topic or its sections and derive their fonts
 * from the view's own font at that moment, so a later change of font or topic does not reach the
 * labels. Every widget gets a parent and is deleted with the view.
 */
#include "app/help/HelpTopicView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "app/help/HelpAppearance.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"

namespace pictova {

namespace {

constexpr int maximumContentWidth = 760;

QFont scaledFont(const QFont& base, qreal factor, QFont::Weight weight = QFont::Normal) {
  QFont font = base;
  font.setPointSizeF(base.pointSizeF() * factor);
  font.setWeight(weight);
  return font;
}

// Selectable, wrapping text in one font and colour.
QLabel* textLabel(const std::string& text, const QFont& font, const QColor& color,
                  QWidget* parent) {
  auto* label = new QLabel(toQString(text), parent);
  label->setFont(font);
  label->setWordWrap(true);
  // Markup characters in the manual's text, such as < or &, appear as written instead of being
  // taken for rich text.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The label starts from its own palette and changes one role, so selection colours stay as they
  // were.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

// The accent-tinted rounded tile behind the topic's symbol.
class IconTile : public QLabel {
 public:
  IconTile(const std::string& symbol, QWidget* parent) : QLabel(parent) {
    setFixedSize(62, 62);
    setAlignment(Qt::AlignCenter);
    // The pixmap is made once, for the pixel ratio known at construction; paintEvent only adds the
    // tile behind it.
    setPixmap(AppSymbol::pixmap(symbol, 34, helpAccentColor(), devicePixelRatioF()));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = helpAccentColor();
    fill.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect(), 16, 16);
    // QLabel opens its own painter on this widget, and two may not be active at once. The tile has
    // to come first, or it would cover the symbol.
    painter.end();
    QLabel::paintEvent(event);
  }
};

// The 5 × 5 accent dot in front of a bullet item.
class BulletDot : public QWidget {
 public:
  explicit BulletDot(QWidget* parent) : QWidget(parent) { setFixedSize(5, 5); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(helpAccentColor());
    painter.drawEllipse(rect());
  }
};

}  // namespace

HelpTopicView::HelpTopicView(HelpTopic topic, QWidget* parent)
    : QScrollArea(parent), topic_(std::move(topic)) {
  // The page follows the viewport's width, which lets the labels wrap again when the window is
  // resized.
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  // A bar that came and went would change the viewport's width and with it the line breaks.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setAccessibleName(toQString(localizedFormat("Help topic: %@", {topic_.title})));

  auto* page = new QWidget(this);
  QPalette pagePalette = page->palette();
  QColor background = pagePalette.color(QPalette::Base);
  background.setAlphaF(0.22);
  pagePalette.setColor(QPalette::Window, background);
  page->setPalette(pagePalette);
  // A plain QWidget does not fill itself with its Window colour unless told to.
  page->setAutoFillBackground(true);

  auto* column = new QWidget(page);
  column->setMaximumWidth(maximumContentWidth);
  column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(28);
  stack->addWidget(makeHeader(column));
  auto* divider = new QFrame(column);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 40); border: none;"));
  stack->addWidget(divider);
  for (const auto& section : topic_.sections) stack->addWidget(makeSection(section, column));

  auto* pageLayout = new QHBoxLayout(page);
  // With 54 on both sides, the column reaches its 760 maximum at a page width of 868.
  pageLayout->setContentsMargins(54, 42, 54, 42);
  // Up to the column's maximum width, aligned leading; the rest stays empty.
  pageLayout->addWidget(column, 1, Qt::AlignTop);
  pageLayout->addStretch(0);
  // The scroll area takes ownership of the page, whose layout is complete by now.
  setWidget(page);
}

QWidget* HelpTopicView::makeHeader(QWidget* parent) const {
  auto* header = new QWidget(parent);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(18);
  row->addWidget(new IconTile(topic_.icon, header), 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(7);
  // The factors below scale this font: at 10 points the category gets 8.5, the title 22 and the
  // summary 12.5.
  const QFont base = font();
  // QString does the upper-casing because it handles letters beyond ASCII, which a byte-wise pass
  // over the UTF-8 string would not.
  texts->addWidget(textLabel(QString::fromStdString(topic_.category).toUpper().toStdString(),
                             scaledFont(base, 0.85, QFont::DemiBold), helpAccentColor(), header));
  texts->addWidget(textLabel(topic_.title, scaledFont(base, 2.2, QFont::Bold),
                             palette().color(QPalette::WindowText), header));
  texts->addWidget(
      textLabel(topic_.summary, scaledFont(base, 1.25), helpSecondaryTextColor(this), header));
  row->addLayout(texts, 1);
  return header;
}

QWidget* HelpTopicView::makeSection(const HelpSection& section, QWidget* parent) const {
  auto* block = new QWidget(parent);
  auto* stack = new QVBoxLayout(block);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(12);
  const QFont base = font();
  const QColor primary = palette().color(QPalette::WindowText);
  stack->addWidget(
      textLabel(section.heading, scaledFont(base, 1.45, QFont::DemiBold), primary, block));
  for (const auto& paragraph : section.paragraphs)
    stack->addWidget(textLabel(paragraph, scaledFont(base, 1.05), primary, block));
  // An empty list would still take part in the stack, so a section without bullets adds no layout
  // at all.
  if (!section.bullets.empty()) {
    auto* list = new QVBoxLayout;
    list->setContentsMargins(4, 0, 0, 0);
    list->setSpacing(9);
    for (const auto& bullet : section.bullets) {
      // The row and its dot column start without a parent; addLayout hands them to the enclosing
      // layout, while the widgets belong to `block`.
      auto* item = new QHBoxLayout;
      item->setSpacing(10);
      auto* text = textLabel(bullet, scaledFont(base, 1.05), primary, block);
      // Centre the dot on the first line of text.
      const int firstLine = QFontMetrics(text->font()).height();
      auto* dotColumn = new QVBoxLayout;
      dotColumn->setContentsMargins(0, (firstLine - 5) / 2, 0, 0);
      dotColumn->addWidget(new BulletDot(block));
      // Takes up the height of further lines, so the dot stays at the first one when the bullet
      // wraps.
      dotColumn->addStretch();
      item->addLayout(dotColumn);
      item->addWidget(text, 1);
      list->addLayout(item);
    }
    stack->addLayout(list);
  }
  return block;
}

}  // namespace pictova
