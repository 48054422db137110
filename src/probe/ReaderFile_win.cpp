#include "probe/ReaderFile.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cwctype>
#include <string_view>

namespace {

std::wstring wideName(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        wide.data(), length);
    return wide;
}

bool startsWith(std::wstring_view text, std::wstring_view start)
{
    return text.substr(0, start.size()) == start;
}

// Names in the device namespace ("\\.\pipe\…", "\\.\PhysicalDrive0", "\\?\GLOBALROOT\…") lead to
// devices and pipes; opening some of them already does something (a pipe's server sees a
// client). Only "\\?\C:\…" and "\\?\UNC\…" there name files on a disk.
bool namesDeviceSpace(std::wstring name)
{
    for (wchar_t& c : name) {
        if (c == L'/') c = L'\\';
    }
    if (startsWith(name, L"\\\\.\\")) return true;
    if (!startsWith(name, L"\\\\?\\")) return false;
    const std::wstring_view rest = std::wstring_view(name).substr(4);
    const bool drive =
        rest.size() >= 3 && std::iswalpha(rest[0]) && rest[1] == L':' && rest[2] == L'\\';
    const bool unc = rest.size() >= 4 && _wcsnicmp(rest.data(), L"UNC\\", 4) == 0;
    return !drive && !unc;
}

// CON, NUL, COM1 and the rest name their device in any folder and with any extension
// ("C:\clips\nul.mkv" is the null device on most Windows): the name's last part up to its first
// dot, without the blanks and colon Windows also passes over.
bool namesDosDevice(const std::wstring& name)
{
    const std::size_t slash = name.find_last_of(L"\\/");
    std::wstring base = name.substr(slash == std::wstring::npos ? 0 : slash + 1);
    if (base.size() >= 2 && base[1] == L':') base.erase(0, 2);
    base = base.substr(0, base.find(L'.'));
    while (!base.empty() && (base.back() == L' ' || base.back() == L':')) base.pop_back();
    for (wchar_t& c : base) c = static_cast<wchar_t>(std::towupper(c));
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (base == device) return true;
    }
    if (base.size() == 4 && (startsWith(base, L"COM") || startsWith(base, L"LPT")))
        return (base[3] >= L'0' && base[3] <= L'9') || base[3] == L'\u00b9' ||
               base[3] == L'\u00b2' || base[3] == L'\u00b3';
    return false;
}

const char* openFailure(const std::wstring& name, DWORD error)
{
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_DIRECTORY:
            return "missing";
        default:
            break;
    }
    // A folder cannot be opened as a file; what stands at the name is asked only then.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "folder";
    return "unreadable";
}

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

ReaderFile::ReaderFile(const std::string& name)
{
    const std::wstring wide = wideName(name);
    // A name that is no UTF-8 names no file on Windows.
    if (wide.empty() || wide.find(L'\0') != std::wstring::npos) {
        m_refusal = "missing";
        return;
    }
    if (namesDeviceSpace(wide) || namesDosDevice(wide)) {
        m_refusal = "not-regular";
        return;
    }
    // Shared every way, so that a file still being written or one that another program holds
    // open is read all the same, and is not kept from being renamed or deleted meanwhile.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        m_refusal = openFailure(wide, GetLastError());
        return;
    }
    m_handle = reinterpret_cast<std::intptr_t>(file);
    BY_HANDLE_FILE_INFORMATION information{};
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK)
        m_refusal = "not-regular";
    else if (!GetFileInformationByHandle(file, &information))
        m_refusal = "unreadable";
    else if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        m_refusal = "folder";
    else if (!GetFileSizeEx(file, &size))
        m_refusal = "unreadable";
    m_size = size.QuadPart;
}

ReaderFile::~ReaderFile()
{
    if (m_handle != -1) CloseHandle(handleOf(m_handle));
}

int ReaderFile::read(std::uint8_t* buffer, int size)
{
    DWORD got = 0;
    if (!ReadFile(handleOf(m_handle), buffer, static_cast<DWORD>(size), &got, nullptr))
        return AVERROR(EIO);
    if (got == 0) return AVERROR_EOF;
    return static_cast<int>(got);
}

std::int64_t ReaderFile::seek(std::int64_t offset, int whence)
{
    if (whence == AVSEEK_SIZE) {
        LARGE_INTEGER size{};
        return GetFileSizeEx(handleOf(m_handle), &size) ? size.QuadPart : AVERROR(EIO);
    }
    DWORD method = FILE_BEGIN;
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            method = FILE_BEGIN;
            break;
        case SEEK_CUR:
            method = FILE_CURRENT;
            break;
        case SEEK_END:
            method = FILE_END;
            break;
        default:
            return AVERROR(EINVAL);
    }
    LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    LARGE_INTEGER at{};
    if (!SetFilePointerEx(handleOf(m_handle), distance, &at, method)) return AVERROR(EINVAL);
    return at.QuadPart;
}
