// The window of a form: a main window with the form's menu bar, whose central widget is the
// form's client area. It turns the window's show, close, paint and drop events into the form's
// events.
#pragma once

#include <QMainWindow>

class TForm;

class TFormWindow : public QMainWindow {
public:
  explicit TFormWindow(TForm& form);
  TForm& Form() const { return FForm; }
  // Where the frame is to stand, in the screen's own pixels; it goes there when first shown.
  void SetPosition(int left, int top) { FPosition = {left, top}; }

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void ApplyTabOrder();
  void PlaceFrame();

  TForm& FForm;
  QPoint FPosition;
  bool FActivated = false;
};
