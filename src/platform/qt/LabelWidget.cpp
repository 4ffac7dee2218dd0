#include "LabelWidget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

TLabelWidget::TLabelWidget() { Run.setRawFont(Font); }

// Only the caption is kept here; what only the screen needs of it is worked out when presented.
void TLabelWidget::SetCaption(std::string_view caption) {
  if (caption == FCaption) return;
  FCaption.assign(caption);
  RequestPresentation();
}

void TLabelWidget::Present() {
  // Decoded into the text's own buffer, which keeps its capacity from caption to caption.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QByteArrayView bytes(FCaption.data(), qsizetype(FCaption.size()));
  Text.resize(decoder.requiredSpace(bytes.size()));
  Text.truncate(decoder.appendToBuffer(Text.data(), bytes) - Text.constData());
  PlaceGlyphs();
  updateGeometry();
  adjustSize();
  update();
}

QSize TLabelWidget::sizeHint() const {
  const QFontMetrics metrics(font());
  if (FontLacksAGlyph) return metrics.size(Qt::TextSingleLine, Text);
  return {int(std::ceil(TextWidth)), metrics.height()};
}

void TLabelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  if (FontLacksAGlyph) {
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Text);
    return;
  }
  painter.drawGlyphRun(QPointF(0, 0), Run);
}

void TLabelWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    Font = QRawFont::fromFont(font());
    PlaceGlyphs();
    updateGeometry();
  }
  QWidget::changeEvent(event);
}

void TLabelWidget::PlaceGlyphs() {
  if (!Font.isValid()) Font = QRawFont::fromFont(font());
  const auto characters = int(Text.size());
  Glyphs.resize(std::size_t(characters)); // a surrogate pair makes one glyph of two characters
  int glyphs = characters;
  FontLacksAGlyph =
      !Font.glyphIndexesForChars(Text.constData(), characters, Glyphs.data(), &glyphs);
  Glyphs.resize(std::size_t(glyphs));
  FontLacksAGlyph = FontLacksAGlyph || std::count(Glyphs.begin(), Glyphs.end(), 0u) != 0;
  Positions.resize(Glyphs.size());
  Font.advancesForGlyphIndexes(Glyphs.data(), Positions.data(), glyphs, QRawFont::KernedAdvances);
  // Each advance becomes the position of its glyph's origin on the baseline.
  const qreal baseline = QFontMetrics(font()).ascent();
  qreal x = 0;
  for (QPointF& position : Positions) {
    const qreal advance = position.x();
    position = {x, baseline};
    x += advance;
  }
  TextWidth = x;
  Run.setRawFont(Font);
  Run.setRawData(Glyphs.data(), Positions.data(), glyphs);
}
