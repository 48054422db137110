#include "core/videofile/listing/VideoFileKinds.h"

#include "core/videofile/listing/FileSystemEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMimeType>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

// Containers the file reader reads that the desktop's type database files under application/
// (a Matroska file known by its first bytes alone is application/x-matroska).
const QStringList kMediaApplicationTypes{QStringLiteral("application/x-matroska"),
                                         QStringLiteral("application/ogg"),
                                         QStringLiteral("application/mxf"),
                                         QStringLiteral("application/vnd.ms-asf"),
                                         QStringLiteral("application/vnd.rn-realmedia")};
const QStringList kPlaylistTypes{QStringLiteral("audio/x-mpegurl"),
                                 QStringLiteral("application/vnd.apple.mpegurl"),
                                 QStringLiteral("video/vnd.mpegurl"),
                                 QStringLiteral("audio/x-scpls"),
                                 QStringLiteral("audio/x-ms-asx"),
                                 QStringLiteral("application/xspf+xml")};
const QStringList kSubtitleTypes{QStringLiteral("application/x-subrip"),
                                 QStringLiteral("text/x-ssa"),
                                 QStringLiteral("text/vtt"),
                                 QStringLiteral("text/x-microdvd"),
                                 QStringLiteral("text/x-mpsub"),
                                 QStringLiteral("text/x-subviewer"),
                                 QStringLiteral("text/x-mpl2"),
                                 QStringLiteral("application/ttml+xml")};
// Endings the type database does not know: NUT, which the reader reads, and the picture-based
// subtitles of DVDs (VobSub's index) and Blu-ray discs (PGS).
const QString kNutSuffix = QStringLiteral("nut");
const QStringList kSubtitleSuffixes{QStringLiteral("idx"), QStringLiteral("sup")};

bool hasTopLevel(const QMimeType& type, QStringView topLevel)
{
    const auto isUnder = [topLevel](const QString& name) {
        return name.startsWith(topLevel) && name.size() > topLevel.size() &&
               name[topLevel.size()] == u'/';
    };
    if (isUnder(type.name())) return true;
    const QStringList ancestors = type.allAncestors();
    return std::any_of(ancestors.begin(), ancestors.end(), isUnder);
}

bool inheritsAny(const QMimeType& type, const QStringList& names)
{
    return std::any_of(names.begin(), names.end(),
                       [&type](const QString& name) { return type.inherits(name); });
}

bool isText(const QMimeType& type)
{
    return type.inherits(QStringLiteral("text/plain")) || hasTopLevel(type, u"text");
}

bool isSubtitles(const QMimeType& type)
{
    return inheritsAny(type, kSubtitleTypes);
}

bool isPlaylist(const QMimeType& type)
{
    return inheritsAny(type, kPlaylistTypes);
}

bool isMedia(const QMimeType& type)
{
    if (isText(type) || isPlaylist(type)) return false;
    if (hasTopLevel(type, u"video") || hasTopLevel(type, u"audio")) return true;
    return inheritsAny(type, kMediaApplicationTypes);
}

QString judged(const QMimeType& type)
{
    if (isMedia(type)) return {};
    QString kind;
    if (isSubtitles(type))
        kind = QStringLiteral("subtitles");
    else if (isPlaylist(type))
        kind = QStringLiteral("playlist");
    else if (isText(type))
        kind = QStringLiteral("text");
    else if (hasTopLevel(type, u"image"))
        kind = QStringLiteral("picture");
    else
        kind = type.comment();
    return QStringLiteral("no video file (%1)").arg(kind);
}

}  // namespace

QString VideoFileKinds::noVideoReason(const QByteArray& name)
{
    const QString fileName = QFileInfo(QFile::decodeName(name)).fileName();
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == kNutSuffix) return {};
    if (kSubtitleSuffixes.contains(suffix)) return QStringLiteral("no video file (subtitles)");

    const QList<QMimeType> byName = m_types.mimeTypesForFileName(fileName);
    if (!byName.isEmpty()) {
        const bool video = isVideo(byName.first());
        const bool agree =
            std::all_of(byName.begin(), byName.end(),
                        [this, video](const QMimeType& t) { return isVideo(t) == video; });
        if (agree) return reasonFor(byName.first());
    }
    return reasonByContent(name, fileName, !byName.isEmpty());
}

bool VideoFileKinds::isVideo(const QMimeType& type)
{
    return reasonFor(type).isEmpty();
}

QString VideoFileKinds::reasonFor(const QMimeType& type)
{
    const auto known = m_reasons.constFind(type.name());
    if (known != m_reasons.cend()) return *known;
    return *m_reasons.insert(type.name(), judged(type));
}

// Chooses among the name's types where it has some.
QString VideoFileKinds::reasonByContent(const QByteArray& name, const QString& fileName,
                                        bool nameHasTypes)
{
    const std::unique_ptr<QIODevice> content = openFileContent(name);
    if (!content) return QStringLiteral("cannot be read");
    const QMimeType byContent = m_types.mimeTypeForData(content.get());
    if (!nameHasTypes) return reasonFor(byContent);
    // Bytes of no known type leave the name's video type standing: the reader tells the rest.
    if (byContent.isDefault()) return {};
    content->seek(0);
    return reasonFor(m_types.mimeTypeForFileNameAndData(fileName, content.get()));
}
