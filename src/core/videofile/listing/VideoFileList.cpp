#include "core/videofile/listing/VideoFileList.h"

#include "core/videofile/listing/FileSystemEntry.h"
#include "core/videofile/listing/NaturalOrder.h"
#include "core/videofile/listing/VideoFileKinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

QString shownName(const QByteArray& name)
{
    return QFileInfo(QDir::cleanPath(QFile::decodeName(name))).fileName();
}

// The name with "." and ".." steps and doubled separators taken out, byte for byte: "./ep1.mkv"
// and "ep1.mkv" are one name. Latin-1 maps each byte to one character and back, so a name that
// is not UTF-8 keeps its bytes.
QByteArray cleanedName(const QByteArray& name)
{
    return QDir::cleanPath(QString::fromLatin1(name)).toLatin1();
}

// How a second name of a file calls the first: by its file name, or where both have the same
// file name, by its path.
QString firstNameAs(const QByteArray& first, const QByteArray& second)
{
    const QString shown = shownName(first);
    return shown == shownName(second) ? QDir::cleanPath(QFile::decodeName(first)) : shown;
}

QByteArray entryPath(const QByteArray& folder, const QByteArray& entry)
{
    return folder.endsWith('/') ? folder + entry : folder + '/' + entry;
}

QString reasonOf(FileStatus::Kind kind)
{
    switch (kind) {
        case FileStatus::Kind::Folder:
            return QStringLiteral("a folder inside a folder");
        case FileStatus::Kind::Other:
            return QStringLiteral("not an ordinary file");
        case FileStatus::Kind::LinkToNothing:
            return QStringLiteral("a link that leads nowhere");
        case FileStatus::Kind::LinkLoop:
            return QStringLiteral("a loop of links");
        case FileStatus::Kind::Denied:
            return QStringLiteral("cannot be read");
        case FileStatus::Kind::File:
        case FileStatus::Kind::Gone:
            break;
    }
    return {};
}

class Listing {
  public:
    Listing(int limit, const ListingSteps& steps) : m_limit(limit), m_steps(steps) {}

    void step(int named)
    {
        m_named = named;
        if (m_steps) m_steps(named, m_list);
    }

    void addNamed(const QByteArray& name)
    {
        const FileStatus status = fileStatus(name);
        if (status.kind == FileStatus::Kind::Folder)
            addFolder(name, status.identity);
        else
            take(name, status);
    }

    VideoFileList result() && { return std::move(m_list); }

  private:
    void addFolder(const QByteArray& folder, const FileIdentity& identity)
    {
        if (isRepeat(folder, identity, QStringLiteral("the same folder as %1"))) return;
        std::optional<QList<QByteArray>> entries = folderEntries(folder);
        if (!entries) {
            passOver(folder, QStringLiteral("a folder that may not be read"));
            return;
        }
        std::sort(entries->begin(), entries->end(), naturalLess);
        for (const QByteArray& entry : std::as_const(*entries)) {
            if (entry.startsWith('.')) continue;
            addEntry(entryPath(folder, entry));
            step(m_named);
        }
    }

    void addEntry(const QByteArray& name)
    {
        const FileStatus status = fileStatus(name);
        if (status.kind == FileStatus::Kind::Gone) return;
        if (status.kind != FileStatus::Kind::File) {
            passOver(name, reasonOf(status.kind));
        } else if (const QString why = m_kinds.noVideoReason(name); !why.isEmpty()) {
            passOver(name, why);
        } else {
            take(name, status);
        }
    }

    // Takes a file; one that does not exist (or may not be examined) is known only by its name.
    void take(const QByteArray& name, const FileStatus& status)
    {
        const bool identified =
            status.kind == FileStatus::Kind::File || status.kind == FileStatus::Kind::Other;
        const bool repeat =
            identified ? isRepeat(name, status.identity, QStringLiteral("the same file as %1"))
                       : isRepeatedName(name);
        if (repeat) return;
        if (isFull()) {
            ++m_list.leftOut;
            return;
        }
        m_list.files.append(name);
    }

    bool isFull() const { return m_list.files.size() >= m_limit; }

    // sameAs: the words for a second name of it, %1 the first name.
    bool isRepeat(const QByteArray& name, const FileIdentity& identity, const QString& sameAs)
    {
        const auto first = m_firstNames.constFind(identity);
        if (first == m_firstNames.cend()) {
            m_firstNames.insert(identity, name);
            m_names.insert(cleanedName(name));
            return false;
        }
        passOver(name, cleanedName(*first) == cleanedName(name)
                           ? QStringLiteral("named twice")
                           : sameAs.arg(firstNameAs(*first, name)));
        return true;
    }

    bool isRepeatedName(const QByteArray& name)
    {
        const QByteArray cleaned = cleanedName(name);
        if (!m_names.contains(cleaned)) {
            m_names.insert(cleaned);
            return false;
        }
        passOver(name, QStringLiteral("named twice"));
        return true;
    }

    void passOver(const QByteArray& name, const QString& reason)
    {
        m_list.passedOver.append({name, reason});
    }

    const int m_limit;
    const ListingSteps& m_steps;
    int m_named = 0;
    VideoFileKinds m_kinds;
    VideoFileList m_list;
    QHash<FileIdentity, QByteArray> m_firstNames;
    QSet<QByteArray> m_names;
};

}  // namespace

VideoFileList listVideoFiles(const QList<QByteArray>& names, int limit, const ListingSteps& steps)
{
    Listing listing(limit, steps);
    for (qsizetype i = 0; i < names.size(); ++i) {
        listing.step(int(i));
        listing.addNamed(names.at(i));
    }
    return std::move(listing).result();
}
