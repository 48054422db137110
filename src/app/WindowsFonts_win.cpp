#include "app/WindowsFonts.h"

// Windows has the fonts its windows ask for.
void registerWindowsFonts() {}

void registerClassicFont() {}
