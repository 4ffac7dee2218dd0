// The application in the page. Its message loop waits for the page's events and dispatches them;
// ProcessMessages lets the browser render and take input at most once a display frame and then
// dispatches what was queued, so a run loop and its nesting work as on the desktop. A page cannot
// close its tab: when the program ends, the page says so and offers a fresh start.
#include "Forms.h"
#include "Keys.h"
#include "Page.h"
#include "Presentation.h"
#include "WebElement.h"
#include "WebEvents.h"
#include "WebFiles.h"
#include "WebPointer.h"

TApplication* Application = new TApplication;

int ExitCode = 0;

class TWebSession {};

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {
  if (FNative) return;
  FNative = std::make_unique<TWebSession>();
  FTerminated = false;
  nerim_page_install(WebEventKinds, ShiftBit, CtrlBit, AltBit);
  AcceptDroppedFiles();
  nerim_page_pointer_codes(WebPointerPhases, WebPointerKinds);
}

// The page's tab shows the main form's caption, as a desktop's window list shows the window's;
// the title names the program in its boxes.
void TApplication::ShowTitle() {}

void TApplication::SetLanguage(const std::string& language) {
  nerim_page_set_language(language.c_str());
}

// The page shows its own icon.
void TApplication::SetIcon(const char* const*) {}

void TApplication::Run() {
  if (FMainForm) {
    FMainForm->Show();
    while (!FTerminated) {
      TPresentation::PresentAll();
      WaitForEvents();
      DispatchEvents();
    }
  }
  nerim_page_ended((FTitle + " ist beendet.").c_str(), (FTitle + " neu starten").c_str());
  DestroyForms();
  FNative.reset();
}

void TApplication::ProcessMessages() {
  TPresentation::PresentIfFrameDue();
  YieldIfFrameDue();
  DispatchEvents();
}

void TApplication::Terminate() { FTerminated = true; }

// A modal box: the page under it takes no input until it is closed, while timers go on.
void TApplication::ShowException(const std::exception& error) {
  TPresentation::PresentAll();
  const int dialog = nerim_dialog_open(FTitle.c_str(), error.what(), "", 0, 1);
  while (DispatchEvents(dialog) < 0) WaitForEvents();
  nerim_dialog_remove(dialog);
}
