// The program entry of the browser edition: the window in the page, its first start made from the
// page's address when that names a seed or settings, and the address kept on the link of the
// current start, or of its settings alone once a hand changed the ocean. An address the link
// reading refuses is shown in the error box, and the program starts as without one.
#include "PageAddress.h"
#include "StartLink.h"
#include "unerim.h"

namespace {

void ShowLink(TObject*) {
  ReplacePageQuery(StartLinkQuery(fnerim->StartSeed(), fnerim->StartSettings()));
}

// A link that named the seed would claim to make the drawn ocean again.
void ShowEditedLink(TObject*) { ReplacePageQuery(SettingsLinkQuery(fnerim->StartSettings())); }

} // namespace

int main() {
  Application->Initialize();
  Application->SetLanguage("de");
  Application->SetTitle("Nerim");
  try {
    const TStartLink link = ReadStartLink(PageQuery());
    Tfnerim::StartupSeed = link.Seed;
    Tfnerim::StartupSettings = link.Settings;
    Tfnerim::StartupFieldSize = link.Size;
  } catch (const TStartLinkError& error) {
    Application->ShowException(error);
  }
  Application->CreateForm(fnerim);
  ShowLink(fnerim);
  fnerim->OnStart = ShowLink;
  fnerim->OnEdit = ShowEditedLink;
  Application->Run();
  return ExitCode;
}
