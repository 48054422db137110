// Names are UTF-8 here (FileNameBytes.h) and go to the system as UTF-16.
#include "core/videofile/listing/FileSystemEntry.h"

#include "core/videofile/listing/FileNameBytes.h"

#include <QFile>
#include <QString>

#include <string>
#include <utility>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

std::wstring wide(const QByteArray& name)
{
    return fileNameText(name).toStdWString();
}

// A handle that is closed with its scope.
class Handle {
  public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle()
    {
        if (isOpen()) ::CloseHandle(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }
    HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }

  private:
    HANDLE m_handle;
};

// What the name leads to, links and junctions followed; a folder opens only with backup
// semantics, which ask for no right beyond reading its attributes.
Handle openFollowed(const QByteArray& name, DWORD access)
{
    return Handle(::CreateFileW(wide(name).c_str(), access,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

FileStatus::Kind kindOfError(const QByteArray& name, DWORD error)
{
    switch (error) {
        case ERROR_CANT_RESOLVE_FILENAME:
            return FileStatus::Kind::LinkLoop;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME: {
            const DWORD attributes = ::GetFileAttributesW(wide(name).c_str());
            const bool isLink = attributes != INVALID_FILE_ATTRIBUTES &&
                                (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            return isLink ? FileStatus::Kind::LinkToNothing : FileStatus::Kind::Gone;
        }
        default:
            return FileStatus::Kind::Denied;
    }
}

}  // namespace

FileStatus fileStatus(const QByteArray& name)
{
    const Handle file = openFollowed(name, FILE_READ_ATTRIBUTES);
    if (!file.isOpen()) return {kindOfError(name, ::GetLastError()), {}};
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.get(), &information))
        return {FileStatus::Kind::Denied, {}};
    // The volume and the file's index on it name one file however it is reached.
    const FileIdentity identity{quint64(information.dwVolumeSerialNumber),
                                (quint64(information.nFileIndexHigh) << 32) |
                                    information.nFileIndexLow};
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {FileStatus::Kind::Folder, identity};
    const bool onDisk = ::GetFileType(file.get()) == FILE_TYPE_DISK;
    return {onDisk ? FileStatus::Kind::File : FileStatus::Kind::Other, identity};
}

std::optional<QList<QByteArray>> folderEntries(const QByteArray& folder)
{
    WIN32_FIND_DATAW entry{};
    const std::wstring pattern = wide(folder) + L"\\*";
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) return QList<QByteArray>{};
        return std::nullopt;
    }
    QList<QByteArray> names;
    do {
        const QByteArray name = fileNameBytes(QString::fromWCharArray(entry.cFileName));
        if (name != "." && name != "..") names.append(name);
    } while (::FindNextFileW(search, &entry));
    const bool complete = ::GetLastError() == ERROR_NO_MORE_FILES;
    ::FindClose(search);
    if (!complete) return std::nullopt;
    return names;
}

std::unique_ptr<QIODevice> openFileContent(const QByteArray& name)
{
    Handle file = openFollowed(name, GENERIC_READ);
    if (!file.isOpen()) return nullptr;
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return nullptr;
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_RDONLY);
    if (fd < 0) return nullptr;
    file.release();
    auto content = std::make_unique<QFile>();
    if (!content->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::_close(fd);
        return nullptr;
    }
    return content;
}
