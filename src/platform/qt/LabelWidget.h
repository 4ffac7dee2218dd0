// The widget behind a label: one line of plain text in the label's font and text colour, sized to
// fit it. The window's counters take a new caption in every board update, and laying a text out
// anew, with shaping and line breaking, costs more than computing a chronon; so the caption is
// looked up glyph by glyph in the font, placed by the glyphs' kerned advances, and drawn as one
// glyph run. Buffers are kept between captions: a caption no longer than an earlier one allocates
// nothing. A caption with a character the font lacks is drawn as ordinary text instead, so that
// Qt's fallback fonts can supply it. A new caption is looked up, sized and painted when the label
// is presented (see Presentation.h).
#pragma once

#include "Presentation.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

class TLabelWidget : public QWidget, public TPresentable {
public:
  TLabelWidget();

  void SetCaption(std::string_view caption);
  const std::string& Caption() const { return FCaption; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void Present() override;
  void PlaceGlyphs();

  std::string FCaption;
  QString Text; // the caption in UTF-16, as the font looks characters up
  QRawFont Font;
  std::vector<quint32> Glyphs;
  std::vector<QPointF> Positions;
  QGlyphRun Run;
  qreal TextWidth = 0;
  bool FontLacksAGlyph = false;
};
