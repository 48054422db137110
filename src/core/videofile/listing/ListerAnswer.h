#pragma once

#include "core/videofile/listing/VideoFileList.h"

#include <QByteArray>
#include <QList>

// The lister's answer (ListerAnswerForm.h) read as untrusted text, as it comes: every line in
// its form and within its bounds, every name one of the names the lister was given or an entry
// directly inside the named folder being listed, every reason plain UTF-8 text. Anything else
// makes the whole answer garbage.
class ListerAnswer {
  public:
    // names: what the lister was given; limit: the most files it may take.
    ListerAnswer(QList<QByteArray> names, int limit);

    // Takes more of the answer; false once it is garbage (and from then on).
    bool take(QByteArrayView bytes);
    bool isGarbage() const { return m_garbage; }
    // The "end" line came, and nothing after it.
    bool isComplete() const { return m_complete; }
    // The named file or folder being listed, -1 before the first.
    int named() const { return m_named; }
    // What was listed so far; once complete, the whole listing.
    const VideoFileList& list() const { return m_list; }

  private:
    bool takeLine(QByteArrayView line);
    bool isListedName(const QByteArray& name) const;

    QList<QByteArray> m_names;
    int m_limit;
    QByteArray m_pending;  // a line not yet ended
    bool m_headerSeen = false;
    bool m_leftSeen = false;
    bool m_complete = false;
    bool m_garbage = false;
    int m_named = -1;
    VideoFileList m_list;
};
