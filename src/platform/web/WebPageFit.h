// The page shows the main form whole on any screen, at the scale the core's fitting gives for the
// page's view; its picture windows share that scale and stay in view.
#pragma once

#include "Graphics.h"

class TForm;

// Fits the shown form to the page's view as it is now.
void FitPage(TForm& form);

// What the form, shown or not, could take of the view as it is now (TForm::DeviceScaleInView).
double DeviceScaleInView(const TForm& form);
// From now on, the form is never fitted at fewer device pixels to each of its own.
void KeepDeviceScaleAtLeast(TForm& form, double scale);

// After the view has changed: fits the main form anew, keeps the picture windows in view, and has
// the pictures drawn again for the new number of device pixels.
void RefitPage();

// The part of the page in view, in the form's pixels.
const TRect& PageView();

// Moves a picture window whole into the view.
void KeepPictureWindowsInView();
