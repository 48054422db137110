#pragma once

#include "core/videofile/intake/VideoFileLength.h"

#include <QList>
#include <QtGlobal>

// What a length read from video files (one file's, or a set's total) does to the calculator: the
// rule on its own, without widgets, so that one file and a set of files go the same way.

// The set's length: each file's length in whole seconds, rounded up as for one file, then summed,
// so that a bitrate computed for the total never overshoots the size for any file of the set.
// Files without a known length add nothing. A file's length in microseconds fits 64 bits, its
// seconds a millionth of that, so no count of files a list can hold overflows the sum.
qint64 totalSeconds(const QList<VideoFileLength>& lengths);

struct LengthPlan {
    // The length was the locked (computed) section. A user who brings files asks for their
    // bitrate, so the lock moves to the video bitrate before the length goes in.
    bool moveLockToVideo = false;
    // The longest-length option's item to show: raised to the shortest item that holds the
    // length where the longest length set is shorter, else the current item unchanged.
    int longestItem = -1;
    // The longest length is raised, as a user's pick of longestItem in the options would.
    bool longestRaised = false;
    // What goes into the time field, as typing it there and leaving it: the length, or the longest
    // length there is where even that is shorter. The lock's limits may still pull it back.
    qint64 seconds = 0;
    // The length is longer than any longest length (9 hours, or a longer one a hand-edited
    // settings file set): seconds is cut to that, and the files would not fit.
    bool beyondLongestOffered = false;
};

// Plans taking a length of totalSeconds into the calculator. currentLongestItem is
// Calculator::lengthMaximumItem(), lock is Calculator::lock(). currentLongestSeconds is the length
// slider's maximum: pass it, since a hand-edited settings file can set a longest length that no
// item stands for (the list then shows no item) or that differs from its item's (5000 s shows
// "1"); -1 takes the item's own. A total of 0 (no file gave a length) plans no change at all.
// The longest length is only ever raised, never lowered.
LengthPlan planLength(qint64 totalSeconds, int currentLongestItem, int lock,
                      int currentLongestSeconds = -1);
