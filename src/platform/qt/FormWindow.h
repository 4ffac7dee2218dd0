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

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void ApplyTabOrder();
  void PlaceFrame();
  // Where a frame goes to lie within the area, moved as little as it can.
  static QPoint Inside(const QRect& area, const QRect& frame);

  TForm& FForm;
  bool FActivated = false;
};
