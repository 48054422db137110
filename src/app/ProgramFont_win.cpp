#include "app/ProgramFont.h"

// Windows names its default face itself: there is no family to resolve, and the application's
// default stays the system's.
void useFormFontByDefault() {}
