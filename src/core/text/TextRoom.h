#pragma once

#include <QString>

// How much text a place on the screen holds, as the widget layer measures it in the font the
// text is shown in; words made for that place fit it by this, knowing nothing of fonts.
struct TextRoom {
    // Lines of text one above the other; a table row and a paragraph count one each.
    int lines = 48;
    // Characters a name may take across before it is shortened in its middle; 0 for no limit.
    int nameCharacters = 0;
};

namespace text {

// `name` shortened in its middle to `characters` (with "…" for what is left out), or as it is
// where it fits or `characters` is 0.
QString elidedInMiddle(const QString& name, int characters);

}  // namespace text
