#pragma once

#include "core/plan/SetPlan.h"
#include "core/videofile/intake/VideoFileLength.h"
#include "core/videofile/listing/VideoFileList.h"
#include "core/videofile/listing/VideoFileListing.h"
#include "core/videofile/reader/VideoFileProbe.h"
#include "core/videofile/reader/VideoFileSetProbe.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// Reading a set of named files and folders for the calculator and the planner alike: the listing
// (listVideoFiles, in the lister beside the reader: VideoFileListing), each file's reader, and
// where the audio is kept as it is, the count of the streams' bytes that no file states. Nothing
// here looks at a name itself, so a file system that stopped answering holds up only a helper
// process. Every report comes from the event loop.
class SetReading : public QObject {
    Q_OBJECT
  public:
    struct Result {
        // The files that give a length, in the set's order, with their lengths.
        QList<PlanInputFile> files;
        QList<VideoFileLength> lengths;
        // Everything passed over, in the order met: by the listing, refused by the reader, no
        // length, audio only beside videos. `reason` names no file ("empty", "named twice").
        QList<PassedOverFile> passedOver;
        int leftOut = 0;  // files beyond the listing's limit
        // No file could be read: the reader (or the lister beside it) is not there.
        bool readerMissing = false;
        // Every file the reader was given, as it answered, in the set's order: one file named
        // alone is told in its own words.
        QList<VideoFileSetProbe::FileResult> read;
    };

    explicit SetReading(QString reader = VideoFileProbe::readerBesideProgram(),
                        int readers = VideoFileSetProbe::defaultReaderCount(),
                        QObject* parent = nullptr);

    // Starts reading; a set still being read is dropped first. countStreamBytes: also count the
    // bytes of the audio and subtitle streams whose bytes the files do not state.
    void read(const QList<QByteArray>& names, bool countStreamBytes);
    void cancel();
    bool isReading() const;
    // Still listing: listed() has not come yet.
    bool isListing() const { return m_listing.isListing(); }
    // What the set being read (or read last) stands for: the files given to the reader, in order.
    const VideoFileList& listing() const { return m_list; }

  signals:
    // While listing, as files to read are found: how many so far.
    void listingProgressed(int files);
    // The listing is done: how many files will be read.
    void listed(int files);
    // After each file read.
    void progressed(int done, int total);
    // While the streams' bytes are counted: how far the whole set is, in thousandths.
    void countProgressed(int permille);
    void finished(const SetReading::Result& result);

  private:
    void onListed(const VideoFileList& list);
    void onListerMissing();
    void onRead(const QList<VideoFileSetProbe::FileResult>& results);
    void finish(const Result& result);

    VideoFileListing m_listing;
    VideoFileSetProbe m_probe;
    QList<QByteArray> m_names;
    VideoFileList m_list;
    bool m_countStreamBytes = false;
    bool m_reading = false;
    // Counts the sets: a queued report of a set since replaced or cancelled is dropped.
    quint64 m_set = 0;
};
