/*
 * Fills the chart's table of words with German text; Bands leaves its number of chronons open as
 * the mark %1.
 */
#include "ChartWords.h"

const TChartWords GermanChartWords = {
    .Fish = "Fische",
    .Sharks = "Haie",
    .Chronon = "Chronon",
    .PhasePortrait = "Phasenporträt",
    .Fading = "hell bis dunkel: alt bis neu",
    .OnePointPerChronon = "ein Punkt je Chronon",
    .Bands = "Bänder: kleinster bis größter Bestand je %1 Chrononen",
    .Start = "Start",
    .Last = "jetzt",
    .DigitGroup = '.',
    .Edited = "violett: von Hand geändert",
};
