#pragma once

// The windows ask for the fonts of their original platform by name (Tahoma, MS Sans Serif) and
// are laid out in fixed pixels for them. Debian's wine fonts hold metric-compatible versions
// outside the fontconfig path; this makes the program know them, so that texts fit their places
// instead of falling back to a wider sans serif. Families the system already has are left alone,
// and a missing font file is no error: fontconfig's substitute stays in use.
// Windows has them: there both do nothing.

// Tahoma, the main window's face. Call once, after the application object exists and before the
// first window is created.
void registerWindowsFonts();

// MS Sans Serif, which only the about box shows: called as the box is made, so that most starts
// do without reading its file and working out the languages it covers. Calling it again does
// nothing.
void registerClassicFont();
