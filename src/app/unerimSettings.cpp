// The settings fields. Six of them are read leniently and fall back to their defaults below their
// lower bounds; the delay is read strictly, and a text that is no integer reaches the error box.
#include "SettingsRule.h"
#include "unerim.h"

void Tfnerim::E10C(TObject*) {
  const TSettings settings = SettingsFromTexts(
      {Edit3->Text(), Edit4->Text(), Edit5->Text(), Edit6->Text(), Edit7->Text(), Edit2->Text()});
  TModelSettings model = Ocean.Settings();
  CopyModelParameters(settings.Model, model);
  Ocean.SetSettings(model);
  Board.StepWidth = settings.StepWidth;
}

void Tfnerim::T2Change(TObject*) { Delay = DelayFromText(Edit1->Text()); }
