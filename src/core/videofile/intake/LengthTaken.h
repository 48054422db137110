#pragma once

// What the calculator did with a length (one file's, or a set's total), for the words that tell
// the user.
struct LengthTaken {
    int files = 1;            // how many files the length stands for
    bool lockMoved = false;   // the length was the locked section; the video bitrate is now
    int longestRaisedTo = 0;  // the longest length, where it was raised to hold the length
    bool beyondLongestOffered = false;  // longer than the longest length there is: set to that
    int longestOffered = 0;             // that longest length, in seconds
    int pulledBackTo = 0;               // where the lock's limits left the length instead (else 0)
    int filesLeftOut = 0;               // files of a folder beyond the most that are read at once
};
