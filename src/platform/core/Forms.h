// Forms and the application object. The application runs the message loop, dispatches pending
// messages on request (also nested, from inside a handler) and shows the error box for every
// exception that escapes an event handler; the first form created is the main form, and closing
// it terminates the application.
#pragma once

#include "Controls.h"
#include "Keys.h"

#include <memory>
#include <string>
#include <vector>

class TMainMenu;
class TPictureWindow;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

template <class TTarget>
TCloseEvent Bind(TTarget* target, void (TTarget::*method)(TObject*, TCloseAction&)) {
  return [target, method](TObject* sender, TCloseAction& action) {
    (target->*method)(sender, action);
  };
}

// A file dropped on a window, by its path.
using TFileEvent = std::function<void(TObject* sender, const std::string& path)>;

template <class TTarget>
TFileEvent Bind(TTarget* target, void (TTarget::*method)(TObject*, const std::string&)) {
  return [target, method](TObject* sender, const std::string& path) {
    (target->*method)(sender, path);
  };
}

// A top-level window with a fixed client area under its menu bar and a close box only.
class TForm : public TWinControl {
public:
  TForm();
  ~TForm() override;

  void SetCaption(const std::string& caption);
  std::string Caption() const;
  // The window's position on the screen and the size of its client area below the menu bar.
  void SetPosition(int left, int top);
  void SetClientSize(int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;
  // The whole window on the screen, its frame included, and the part of the screen it is on that
  // windows may take (without panels and docks).
  TRect FrameBounds() const;
  TRect ScreenArea() const;
  void SetMenu(TMainMenu* menu);
  TMainMenu* Menu() const { return FMenu; }
  // The device pixels each of the form's pixels can take with the form seen whole: a desktop's
  // scale factor; in a page, as many as its view allows. Known before the form is first shown.
  double DeviceScaleInView() const;
  // The form is never shown at fewer device pixels to each of its own, as its content would lose
  // rows of pixels: a page too small for it scrolls instead. A desktop shows every window at least
  // one to one, and needs nothing kept.
  void KeepDeviceScaleAtLeast(double scale);

  void Show();
  // Asks to close the window: OnClose runs, then the window closes, unless the handler answers
  // caNone. Closing the main form terminates the application.
  void Close();

  TNotifyEvent OnCreate;   // fired by the application once the form and its components exist
  TNotifyEvent OnActivate; // the first time the window is shown and becomes active
  TCloseEvent OnClose;
  TNotifyEvent OnDestroy; // fired by the application before it destroys the form
  TNotifyEvent OnPaint;   // a real paint event of the window's own surface
  // Files dropped on the window; the window takes drops only while this is set.
  TFileEvent OnDropFile;

  // A key pressed in the form's window, or in a picture window it owns, before the focused
  // control sees it: true when the key was the form's and is used up. The backends call these.
  bool KeyDown(const TKeyPress& key, TPictureWindow* picture = nullptr);
  bool KeyUp(TShortCut code, TPictureWindow* picture = nullptr);

  // Files the user dropped on the window, by their paths (the page puts a dropped file into its
  // in-memory file system first). One drop opens one file: the first is handed on, the others are
  // left. The backends call this.
  void FilesDropped(const std::vector<std::string>& paths);

  TNativeMainWindow* Window() const; // for the platform and its tests

private:
  friend class TApplication;
  TMainMenu* FMenu = nullptr;
};

class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;

  // Starts the window system with the application's look: Verdana at 12 pixels where installed,
  // else DejaVu Sans.
  void Initialize();
  // The main form's icon name as well.
  void SetTitle(const std::string& title);
  std::string Title() const { return FTitle; }
  // The window and task-bar icon, as an XPM image.
  void SetIcon(const char* const* xpm);
  // The name of the program's desktop entry, without ".desktop": desktops that know the windows
  // by it (Wayland's) take the entry's name and icon for the task bar.
  void SetDesktopFileName(const std::string& name);
  // The language of the window system's own texts, the buttons and the file dialog among them:
  // an ISO 639 code such as "de". Call it after Initialize.
  void SetLanguage(const std::string& language);

  // Creates a form; the first one becomes the main form. Fires its OnCreate.
  template <class TFormClass> void CreateForm(TFormClass*& reference) {
    reference = new TFormClass();
    AddForm(reference);
  }
  TForm* MainForm() const { return FMainForm; }

  // Shows the main form and dispatches messages until the application is terminated; then fires
  // each form's OnDestroy, destroys the forms and shuts the window system down. Without a main
  // form it does only the latter.
  void Run();
  // Presents what the program set for the screen if a display frame has passed since it last did
  // (see Presentation.h), dispatches every pending message, then returns.
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // The standard error box: the message, the title as caption, an error icon and OK.
  void ShowException(const std::exception& error);

  // Another client has destroyed the main window: closes it as the user would, so that the
  // program's close handler runs, and ends the application with exit code 1.
  void MainWindowLost();

private:
  void AddForm(TForm* form);
  void ShowTitle();
  void DestroyForms();

  std::unique_ptr<TNativeApplication> FNative;
  std::string FTitle;
  TForm* FMainForm = nullptr;
  std::vector<TForm*> FForms;
  bool FTerminated = false;
};

extern TApplication* Application;

// What the program returns from main, as the class library's ExitCode: 0 unless the platform ends
// the program for a reason of its own.
extern int ExitCode;
