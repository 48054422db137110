#include "core/plan/SetReading.h"

#include "core/videofile/words/VideoFileText.h"

#include <QLocale>

#include <algorithm>

namespace {

bool wasRead(const VideoFileProbe::Result& result)
{
    return !result.failure && result.answer.kind == ProbeAnswer::Kind::Facts;
}

QString unreadReason(const VideoFileProbe::Result& result)
{
    return result.failure ? failureReason(*result.failure) : refusalReason(result.answer.refusal);
}

}  // namespace

SetReading::SetReading(QString reader, int readers, QObject* parent)
    : QObject(parent),
      m_listing(VideoFileListing::listerBeside(reader)),
      m_probe(std::move(reader), readers)
{
    connect(&m_listing, &VideoFileListing::progressed, this, &SetReading::listingProgressed);
    connect(&m_listing, &VideoFileListing::finished, this, &SetReading::onListed);
    connect(&m_listing, &VideoFileListing::listerMissing, this, &SetReading::onListerMissing);
    connect(&m_probe, &VideoFileSetProbe::progressed, this, &SetReading::progressed);
    connect(&m_probe, &VideoFileSetProbe::countProgressed, this, &SetReading::countProgressed);
    connect(&m_probe, &VideoFileSetProbe::finished, this, &SetReading::onRead);
}

void SetReading::read(const QList<QByteArray>& names, bool countStreamBytes)
{
    cancel();
    m_reading = true;
    m_countStreamBytes = countStreamBytes;
    m_names = names;
    m_list = {};
    m_listing.list(names);
}

void SetReading::onListed(const VideoFileList& list)
{
    m_list = list;
    const quint64 set = m_set;
    emit listed(int(m_list.files.size()));
    if (set != m_set) return;  // a slot of listed() started or cancelled a set
    if (m_list.files.isEmpty())
        onRead({});
    else
        m_probe.read(m_list.files, m_countStreamBytes ? VideoFileProbe::Reading::CountStreamBytes
                                                      : VideoFileProbe::Reading::Headers);
}

// Without the lister nothing is read, as without the reader: each name is told as unread.
void SetReading::onListerMissing()
{
    Result result;
    for (const QByteArray& name : std::as_const(m_names))
        result.read << VideoFileSetProbe::FileResult{name, {ReaderFailure::Missing, {}}};
    result.readerMissing = true;
    finish(result);
}

void SetReading::cancel()
{
    ++m_set;
    m_reading = false;
    m_listing.cancel();
    m_probe.cancel();
}

bool SetReading::isReading() const
{
    return m_reading;
}

void SetReading::onRead(const QList<VideoFileSetProbe::FileResult>& results)
{
    Result result;
    result.leftOut = m_list.leftOut;
    result.passedOver = m_list.passedOver;
    result.read = results;
    const QLocale c = QLocale::c();
    // Beside a video, an audio file is a theme song or a sample, no episode; a set of audio
    // files alone is what the user asked the length of.
    const bool anyVideo = std::any_of(results.cbegin(), results.cend(), [](const auto& file) {
        return wasRead(file.result) && file.result.answer.facts.video &&
               lengthOf(file.result.answer.facts).isKnown();
    });
    for (const VideoFileSetProbe::FileResult& file : results) {
        if (file.result.failure == ReaderFailure::Missing) result.readerMissing = true;
        if (!wasRead(file.result)) {
            result.passedOver << PassedOverFile{file.name, unreadReason(file.result)};
            continue;
        }
        const VideoFileFacts& facts = file.result.answer.facts;
        const VideoFileLength length = lengthOf(facts);
        if (!length.isKnown()) {
            result.passedOver << PassedOverFile{file.name, noLengthReason(length, c)};
            continue;
        }
        if (anyVideo && !facts.video) {
            result.passedOver << PassedOverFile{file.name, QStringLiteral("audio only")};
            continue;
        }
        result.files << PlanInputFile{file.name, facts};
        result.lengths << length;
    }
    finish(result);
}

void SetReading::finish(const Result& result)
{
    m_reading = false;
    emit finished(result);
}
