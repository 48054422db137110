// Puts the version block into its own section of the executable, where the version reader
// finds it in the file. "a" loads it with the program, which also keeps strip from dropping it;
// "R" keeps it through --gc-sections although no code refers to it.

#include "core/version/FileVersionBlock.h"

asm(".pushsection " VELT_VERSION_SECTION ", \"aR\", @progbits\n"
    ".balign 4\n"
    ".incbin \"" VELT_VERSION_BLOCK_FILE "\"\n"
    ".popsection\n");
