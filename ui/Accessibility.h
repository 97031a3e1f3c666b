#pragma once

class TForm2;

// Lets Qt make the game's own accessible interfaces when an assistive technology asks: the main
// window as a window, its picture as the board of two tables, the result window as an alert.
// Installing makes nothing; calling it again does nothing.
void InstallGameAccessibility();

// Tells a listening assistive technology that the result window now says its text.
void AnnounceResult(TForm2& resultWindow);
