#include "Presentation.h"

// The page shows what the elements were handed when the browser next renders, which the run loop
// lets it do once a display frame; a canvas takes the latest picture it was handed only then.
void TPresentation::FlushPresentation() {}
