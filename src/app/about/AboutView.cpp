/*
 * Builds the fixed-size about window once, in the constructor: icon, name, version line and a card
 * of rows stand in a centred column over a painted background. The two public defaults supply the
 * link targets unless the caller passes others. A click travels from a row's activated() signal,
 * connected in makeCard(), to the desktop's handler for that URL. The visible version labels and
 * the accessible version line both take their texts from AboutVersion::current().
 */
#include "app/about/AboutView.h"

#include <QDesktopServices>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "app/ApplicationIcon.h"
#include "app/QtText.h"
#include "app/about/AboutRow.h"
#include "app/about/AboutVersion.h"
#include "app/help/HelpAppearance.h"
#include "ui/UIText.h"

namespace pictova {

namespace {

constexpr int iconSize = 116;
constexpr int columnWidth = 420;

// The application icon, drawn at the window's pixel density.
QPixmap applicationIconPixmap(qreal devicePixelRatio) {
  // At a ratio of 2 this asks for 232 pixels; marking the pixmap with the same ratio makes it show
  // at 116 points, where it would otherwise appear twice as large.
  QPixmap pixmap = QPixmap::fromImage(applicationIconImage(qRound(iconSize * devicePixelRatio)));
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

// A one-point line in the separator colour.
class SeparatorLine : public QWidget {
 public:
  // Only the height is fixed; the width comes from the layout, which lets the divider be inset.
  explicit SeparatorLine(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The temporary painter is destroyed at the end of the statement, which ends the painting
    // before the handler returns.
    QPainter(this).fillRect(rect(), helpSecondaryTextColor(this, 0.16));
  }
};

// The rounded card behind the about rows: a faint fill and a thin outline.
class Card : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(helpSecondaryTextColor(this, 0.05));
    painter.setPen(QPen(helpSecondaryTextColor(this, 0.16), 1));
    // A pen is centred on its path, so a one-point line along the widget's edge would lose its
    // outer half to clipping. Moved in by half a point, the outline of a 420-wide card runs from
    // 0.5 to 419.5 and stays whole.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  }
};

}  // namespace

QUrl AboutView::defaultWebsiteURL() {
  return QUrl(QStringLiteral("https://www.tamarek.com/pictova"));
}

QUrl AboutView::defaultEmailURL() {
  // The space in the subject has to be percent-encoded inside a URL.
  return QUrl(QStringLiteral("mailto:pictova@tamarek.com?subject=Pictova%20Feedback"));
}

AboutView::AboutView(QWidget* parent) : AboutView(defaultWebsiteURL(), defaultEmailURL(), parent) {}

AboutView::AboutView(QUrl websiteURL, QUrl emailURL, QWidget* parent)
    : QWidget(parent), websiteURL_(std::move(websiteURL)), emailURL_(std::move(emailURL)) {
  useHelpDarkAppearance(this);
  setWindowTitle(uiText("About Pictova"));
  setFixedSize(fixedContentSize);

  auto* icon = new QLabel(this);
  icon->setPixmap(applicationIconPixmap(devicePixelRatioF()));
  icon->setFixedSize(iconSize, iconSize);
  auto* shadow = new QGraphicsDropShadowEffect(icon);
  shadow->setColor(QColor(0, 0, 0, 140));
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 12);
  // The label takes ownership of the effect.
  icon->setGraphicsEffect(shadow);

  auto* name = new QLabel(uiText("Pictova"), this);
  QFont nameFont = name->font();
  nameFont.setPointSizeF(26);
  nameFont.setWeight(QFont::Bold);
  name->setFont(nameFont);

  // The version line reads as one element: version, a middle dot, build.
  const AboutVersion version = AboutVersion::current();
  versionLine_ = new QWidget(this);
  auto* versionRow = new QHBoxLayout(versionLine_);
  versionRow->setContentsMargins(0, 5, 0, 0);
  versionRow->setSpacing(7);
  // Captures by reference, which holds because it is called only here in the constructor. The
  // opacity sets the separating dot back from the two texts beside it.
  const auto addText = [&](const QString& text, qreal opacity) {
    auto* label = new QLabel(text, versionLine_);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, helpSecondaryTextColor(this, opacity));
    label->setPalette(palette);
    label->setAccessibleName(QString());
    versionRow->addWidget(label);
  };
  addText(toQString(version.versionText), 0.6);
  addText(QStringLiteral("·"), 0.35);
  addText(toQString(version.buildText), 0.6);
  versionLine_->setAccessibleName(versionLine());

  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->setContentsMargins(0, 36, 0, 36);
  // Paired with the stretch at the end of the column, this centres the content vertically in the
  // fixed-size window.
  column->addStretch();
  column->addWidget(icon, 0, Qt::AlignHCenter);
  column->addSpacing(18);
  column->addWidget(name, 0, Qt::AlignHCenter);
  column->addWidget(versionLine_, 0, Qt::AlignHCenter);
  column->addSpacing(24);
  column->addWidget(makeCard());
  column->addStretch();

  auto* root = new QHBoxLayout(this);
  // Equal stretches on both sides keep the column in the horizontal middle; the card's fixed width
  // of 420 sets how wide the column is at least.
  root->addStretch();
  root->addLayout(column);
  root->addStretch();
}

QWidget* AboutView::makeCard() {
  auto* card = new Card(this);
  card->setFixedWidth(columnWidth);
  auto* developer = new AboutRow("person.crop.circle.fill", "Developer", QStringLiteral("Tamarek"),
                                 std::nullopt, card);
  auto* website =
      new AboutRow("globe", "Website", QStringLiteral("tamarek.com/pictova"), websiteURL_, card);
  auto* contact = new AboutRow("envelope.fill", "Contact, bugs & requests",
                               QStringLiteral("pictova@tamarek.com"), emailURL_, card);
  // The developer row has no destination and never emits activated(), so only the link rows are
  // connected.
  for (auto* row : {website, contact})
    connect(row, &AboutRow::activated, this,
            [](const QUrl& url) { QDesktopServices::openUrl(url); });

  // Makes a new line and layout on each call, since neither can be placed twice. With the card's
  // margin of 8 the line starts 56 from the left, past the icon column, which ends at 8 + 12 + 28
  // = 48.
  const auto insetDivider = [card] {
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(48, 0, 0, 0);
    inset->addWidget(new SeparatorLine(card));
    return inset;
  };
  auto* rows = new QVBoxLayout(card);
  // The side margins keep rows and dividers off the card's outline; with none above or below, the
  // card is as high as its rows and dividers together.
  rows->setContentsMargins(8, 0, 8, 0);
  rows->setSpacing(0);
  rows->addWidget(developer);
  rows->addLayout(insetDivider());
  rows->addWidget(website);
  rows->addLayout(insetDivider());
  rows->addWidget(contact);
  return card;
}

// Also called by the constructor, for the accessible name of the version line; it depends on no
// member, so it can be called at any stage.
QString AboutView::versionLine() const {
  const AboutVersion version = AboutVersion::current();
  return toQString(version.versionText) + QStringLiteral(" · ") + toQString(version.buildText);
}

void AboutView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The background goes first because the glow is translucent and blends with what is already
  // painted.
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // A soft accent glow from the middle of the top edge.
  QRadialGradient glow(QPointF(width() / 2.0, 0), 390);
  QColor accent = helpAccentColor();
  accent.setAlphaF(0.22);
  // Stops are fractions of the radius: 10 / 390 is about 0.026, so the glow keeps its full 0.22
  // opacity for the first 10 points and then fades out towards 390.
  glow.setColorAt(10.0 / 390.0, accent);
  // The last stop keeps the accent's colour and drops only its opacity, so the fade does not shift
  // towards another hue. Beyond the radius this stop continues, leaving the background as it is.
  accent.setAlphaF(0);
  glow.setColorAt(1, accent);
  painter.fillRect(rect(), glow);
}

}  // namespace pictova
