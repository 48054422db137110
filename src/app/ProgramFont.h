#pragma once

// Makes the form font the main window is laid out in the application's default, while the windows
// of their own (dialogs, menus, tool tips) keep the system's face, as before. Every line editor
// lays its text out once in the application's default font as it is made, before it takes its
// window's: in the system's face that meant loading a face the main window never shows, and
// working out which family "Sans Serif" stands for (a twentieth of the work before the window
// appears). Fonts a platform theme gives classes of their own stay theirs. Windows names a face of
// its own as the default: there it does nothing. Call once, after the application object exists
// and before the first window is made.
void useFormFontByDefault();
