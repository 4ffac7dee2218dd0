/*
 * Shows an up-down as two arrow buttons and passes each click to TUpDown::Step, which does the
 * counting.
 */
#include "ComCtrls.h"

#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace {

QToolButton* NewArrow(QWidget* parent, Qt::ArrowType direction) {
  auto* arrow = new QToolButton(parent);
  arrow->setArrowType(direction);
  // Clicking an arrow leaves the keyboard focus where it was.
  arrow->setFocusPolicy(Qt::NoFocus);
  arrow->setAutoRepeat(true);
  return arrow;
}

// Two arrow buttons stacked, the upper one counting up; each takes half the height.
class TUpDownWidget : public QWidget {
public:
  explicit TUpDownWidget(TUpDown& upDown)
      : Up(NewArrow(this, Qt::UpArrow)), Down(NewArrow(this, Qt::DownArrow)) {
    QObject::connect(Up, &QToolButton::clicked, [&upDown] { upDown.Step(+1); });
    QObject::connect(Down, &QToolButton::clicked, [&upDown] { upDown.Step(-1); });
  }

protected:
  void resizeEvent(QResizeEvent*) override {
    int upper = height() / 2;
    Up->setGeometry(0, 0, width(), upper);
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    Down->setGeometry(0, upper, width(), height() - upper);
  }

private:
  QToolButton* Up;
  QToolButton* Down;
};

} // namespace

// The up-down is not yet constructed here; the widget only keeps the reference until a click.
TUpDown::TUpDown(TComponent* owner) : TControl(owner, new TUpDownWidget(*this)) {}
