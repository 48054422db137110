#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

// Raised for a text number outside a list, with the message "List index out of bounds (%d)".
class ListIndexError : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

// A fixed set of string lists addressed by list number and text number, each list starting
// with 100 empty texts. The about dialog keeps one list per language in it.
class StringListArray {
  public:
    // Makes count + 1 lists (numbered 0..count) of 100 empty texts each. A negative count
    // raises std::invalid_argument.
    explicit StringListArray(int count);

    // Owners may read and replace texts through the lists directly.
    std::vector<QStringList> lists;

    // Replaces text `index` of list `list`. Raises ListIndexError for an index outside the list
    // or a list number outside 0..count (a write has nowhere to go).
    void setText(int list, int index, const QString& text);

    // Text `index` of list `list`. A list number outside 0..count reads as an empty text; an
    // index outside the list raises ListIndexError.
    QString text(int list, int index) const;
};

// Text `index` of list `list`, or of list 0 when that text is empty (list 0 may be empty too).
// An index outside the lists raises ListIndexError.
QString listArrayText(int list, const StringListArray& array, int index);
