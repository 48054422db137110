#include "probe/ReaderSandbox.h"

#include <windows.h>

namespace {

// The integrity level the token states: SECURITY_MANDATORY_LOW_RID and the others.
DWORD integrityOf(HANDLE token)
{
    constexpr DWORD kSize = SECURITY_MAX_SID_SIZE + sizeof(TOKEN_MANDATORY_LABEL);
    alignas(TOKEN_MANDATORY_LABEL) BYTE buffer[kSize];
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenIntegrityLevel, buffer, sizeof buffer, &size)) return 0;
    const PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer)->Label.Sid;
    const UCHAR parts = *GetSidSubAuthorityCount(sid);
    return parts > 0 ? *GetSidSubAuthority(sid, parts - 1) : 0;
}

}  // namespace

// Low integrity: the reader may no longer write to anything of the user's (files, the registry,
// other processes' windows and memory), which are all of medium integrity; its open file stays
// readable. A process may lower its own token but never raise it again. Wine accepts the call
// and keeps the level as it was: the sandbox holds only where the token reads back low. The job
// object (ReaderProcess_win.cpp) already keeps it from starting another process.
bool enterReaderSandbox()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_DEFAULT | TOKEN_QUERY, &token))
        return false;
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_MANDATORY_LABEL_AUTHORITY;
    PSID low = nullptr;
    bool lowered = false;
    if (AllocateAndInitializeSid(&authority, 1, SECURITY_MANDATORY_LOW_RID, 0, 0, 0, 0, 0, 0, 0,
                                 &low)) {
        TOKEN_MANDATORY_LABEL label{};
        label.Label.Attributes = SE_GROUP_INTEGRITY;
        label.Label.Sid = low;
        lowered = SetTokenInformation(token, TokenIntegrityLevel, &label,
                                      sizeof label + GetLengthSid(low)) &&
                  integrityOf(token) == SECURITY_MANDATORY_LOW_RID;
        FreeSid(low);
    }
    CloseHandle(token);
    return lowered;
}
