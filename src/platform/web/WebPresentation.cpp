#include "Presentation.h"

// The page shows what the elements were handed when the browser next renders, which the run loop
// lets it do once a display frame.
void TPresentation::FlushPresentation() {}
