// The form's fixed client area under its menu bar, aligned panels, self-sizing labels, colours,
// focus and tab order.
#include "WidgetProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

namespace {

// Checks where the form and its controls sit, how they look and which of them take the focus, by
// reading both the controls and the Qt widgets behind them. Most tests start from the fixture's
// ready form with a client area of 300 by 200; two build a form of their own, where the order in
// which controls are created matters. Geometry joins a control's four bounds into one QRect, so
// one comparison covers place and size. Where a change works through events, the test calls
// Dispatch before it looks at the result.
QRect Geometry(const TControl& control) {
  return QRect(control.Left(), control.Top(), control.Width(), control.Height());
}

TEST_F(FormTest, ClientAreaLiesBelowTheMenuBarAndTheWindowHasAFixedSize) {
  QMainWindow* window = Form->Window();
  int bar = window->menuBar()->height();
  EXPECT_GT(bar, 0);
  EXPECT_EQ(window->centralWidget()->geometry(), QRect(0, bar, 300, 200));
  EXPECT_EQ(Form->ClientWidth(), 300);
  EXPECT_EQ(Form->ClientHeight(), 200);
  // The client size excludes the bar, so the window must be taller than the client area by exactly
  // the bar's height, which is read at run time because it depends on style and font.
  EXPECT_EQ(window->size(), QSize(300, 200 + bar));
  EXPECT_EQ(window->minimumSize(), window->size());
  // Minimum and maximum both equal the current size, which is what stops the user from resizing
  // the window.
  EXPECT_EQ(window->maximumSize(), window->size());
  EXPECT_EQ(window->pos(), QPoint(40, 30));
  EXPECT_EQ(window->windowTitle(), "Testform");
  EXPECT_EQ(Form->Caption(), "Testform");
}

TEST_F(FormTest, TheWindowHasACloseBoxOnly) {
  Qt::WindowFlags flags = Form->Window()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(FormTest, AlignedPanelsShareTheClientArea) {
  EXPECT_EQ(Geometry(*Form->Column), QRect(200, 0, 100, 200));
  EXPECT_EQ(Geometry(*Form->Board), QRect(0, 0, 200, 200));
  EXPECT_EQ(Geometry(*Form->Box), QRect(0, 0, 200, 200));
}

TEST_F(FormTest, TheFirstResizeComesBeforeActivationAndTheFirstPaint) {
  // The whole log is compared, so a second resize or paint during the first showing would fail
  // too.
  EXPECT_EQ(ShowLog, (TLog{"Resize 200x200", "Activate", "Paint"}));
}

TEST_F(FormTest, ANewClientSizeRealignsAndFiresOnResize) {
  Form->SetClientSize(360, 240);
  Dispatch();
  // The column keeps its width of 100 and moves to 360 - 100 = 260; board and box get the 260 that
  // remain, and all three follow the new height.
  EXPECT_EQ(Geometry(*Form->Column), QRect(260, 0, 100, 240));
  EXPECT_EQ(Geometry(*Form->Board), QRect(0, 0, 260, 240));
  EXPECT_EQ(Geometry(*Form->Box), QRect(0, 0, 260, 240));
  // Calling front on an empty vector is undefined, so the test must stop here if nothing was
  // logged.
  ASSERT_FALSE(Form->Log.empty());
  EXPECT_EQ(Form->Log.front(), "Resize 260x240");
  EXPECT_EQ(Form->Window()->size(), QSize(360, 240 + Form->Window()->menuBar()->height()));
}

TEST(AlignTest, RightAlignedControlsStackFromTheRightEdge) {
  TForm form;
  form.SetClientSize(300, 100);
  auto place = [&](TAlign align, int width) {
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    // The bounds come before the alignment: a right-aligned panel keeps only the width given here,
    // a panel with alNone keeps all four values.
    panel->SetBounds(5, 5, width, 10);
    panel->SetAlign(align);
    return panel;
  };
  // Placed first, yet it must end with what the right-aligned panels leave over: 300 - 50 - 30 =
  // 220.
  TPanel* rest = place(TAlign::alClient, 10);
  TPanel* outer = place(TAlign::alRight, 50);
  TPanel* inner = place(TAlign::alRight, 30);
  TPanel* loose = place(TAlign::alNone, 40);
  // Of two right-aligned panels the earlier one gets the edge: 300 - 50 = 250, then 250 - 30 = 220
  // for the next. The loose panel takes no room from the others.
  EXPECT_EQ(Geometry(*outer), QRect(250, 0, 50, 100));
  EXPECT_EQ(Geometry(*inner), QRect(220, 0, 30, 100));
  EXPECT_EQ(Geometry(*rest), QRect(0, 0, 220, 100));
  EXPECT_EQ(Geometry(*loose), QRect(5, 5, 40, 10));
}

TEST_F(FormTest, ShowingAgainDoesNotActivateAgain) {
  Form->Window()->hide();
  Form->Show();
  Dispatch();
  // The first activation is in ShowLog, so Log must not gain another from this second showing.
  EXPECT_EQ(std::count(Form->Log.begin(), Form->Log.end(), "Activate"), 0);
}

TEST_F(FormTest, ALabelSizesItselfToItsCaptionAtItsPlace) {
  TLabel* label = Form->Title;
  int shortWidth = label->Width();
  EXPECT_EQ(Geometry(*label), QRect(QPoint(8, 4), label->Handle()->sizeHint()));
  label->SetCaption("Ein viel längerer Zähler");
  EXPECT_GT(label->Width(), shortWidth);
  EXPECT_EQ(Geometry(*label), QRect(QPoint(8, 4), label->Handle()->sizeHint()));
  // Only the position counts here; the width and height of 1 give way to the size the caption
  // needs.
  label->SetBounds(20, 6, 1, 1);
  EXPECT_EQ(Geometry(*label), QRect(QPoint(20, 6), label->Handle()->sizeHint()));
  EXPECT_EQ(label->Caption(), "Ein viel längerer Zähler");
}

TEST_F(FormTest, PanelsShowTheirColour) {
  QImage column = OnScreen(*Form->Column);
  EXPECT_EQ(column.pixelColor(95, 195), ScreenColor(ColumnColor));
  EXPECT_EQ(OnScreen(*Form->Board).pixelColor(100, 100), ScreenColor(BoardColor));
}

TEST_F(FormTest, FontColourIsTheLabelsTextColour) {
  // A TColor holds blue in its high byte and red in its low one, so 0x800000 is blue 128.
  Form->Title->SetFontColor(0x800000);
  EXPECT_EQ(Form->Title->Handle()->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

TEST_F(FormTest, OnlyEditsCheckBoxesAndButtonsTakeTheFocus) {
  // The casts give the braced list one element type, without which the loop would not compile.
  for (TControl* control : {(TControl*)Form->Title, (TControl*)Form->Column, (TControl*)Form->Board,
                            (TControl*)Form->Box, (TControl*)Form->Spin})
    EXPECT_EQ(control->Handle()->focusPolicy(), Qt::NoFocus);
  for (TControl* control : {(TControl*)Form->Edit, (TControl*)Form->Plain, (TControl*)Form->Check,
                            (TControl*)Form->Button})
    EXPECT_TRUE(control->Handle()->focusPolicy() & Qt::TabFocus);
}

TEST_F(FormTest, FocusStartsAtTheFirstTabStopAndTabWalksTheTabOrder) {
  // The list ends with its first control again, so the fourth Tab must come round to the start.
  const std::vector<TControl*> walk{Form->Plain, Form->Edit, Form->Button, Form->Check,
                                    Form->Plain};
  EXPECT_TRUE(walk[0]->Focused());
  for (std::size_t step = 1; step < walk.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(walk[step]->Focused()) << "after Tab number " << step;
  }
}

TEST(TabOrderTest, PanelsComeInTheirOrderAndEachOrdersItsChildren) {
  TForm form;
  form.SetClientSize(200, 100);
  auto panel = [&](int tabOrder) {
    auto* p = new TPanel(&form);
    p->SetParent(&form);
    p->SetBounds(0, 0, 100, 100);
    p->SetTabOrder(tabOrder);
    return p;
  };
  auto edit = [&](TPanel* parent, int tabOrder) {
    auto* e = new TEdit(&form);
    e->SetParent(parent);
    e->SetBounds(0, 0, 50, 22);
    // A negative order leaves the edit without a call to SetTabOrder, so it keeps the place it got
    // on creation.
    if (tabOrder >= 0) e->SetTabOrder(tabOrder);
    return e;
  };
  TPanel* left = panel(1);
  TEdit* leftSecond = edit(left, 1);
  TEdit* leftFirst = edit(left, 0);
  TPanel* right = panel(0);
  TEdit* rightUnordered = edit(right, -1);
  TEdit* rightFirst = edit(right, 0);
  std::vector<TControl*> stops;
  form.AppendTabStops(stops);
  // The right panel has order 0 and comes first although it was created last. Inside it, the edit
  // given order 0 moves ahead of the one created before it.
  EXPECT_EQ(stops, (std::vector<TControl*>{rightFirst, rightUnordered, leftFirst, leftSecond}));
  form.Show();
  Dispatch();
  EXPECT_TRUE(rightFirst->Focused());
  for (TControl* next : {(TControl*)rightUnordered, (TControl*)leftFirst, (TControl*)leftSecond,
                         (TControl*)rightFirst}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(next->Focused());
  }
}

} // namespace
