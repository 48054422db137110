// The file reader without its sandbox, linked only into velt-probe-unsandboxed, which the tests
// build to compare its answers with the sandboxed reader's (ui_ReaderSandbox_test): the same
// reader in every other part, so that a difference is the sandbox's. Never installed.
#include "probe/ReaderSandbox.h"

bool enterReaderSandbox()
{
    return false;
}
