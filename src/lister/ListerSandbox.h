#pragma once

// The lister's sandbox on Linux, set before it looks at a name: the kernel refuses it (with an
// error, not a kill) opening a file for writing, creating, removing or renaming anything,
// sockets, starting programs, new processes and tracing. Opening files to read, listing folders
// and file status stay allowed, which is all that listing needs. Where the kernel has no seccomp
// the lister goes on with its limits alone.
void forbidChanges();
