#pragma once

class QStyle;

// The style every window of the program is drawn in: Qt's Fusion, except that a standard icon a
// control asks for as it is made, long before it could show it, is read when first drawn. The
// menu bar asks for its overflow button's icon as it is made, at every start; reading it means
// decoding three PNGs and looking up every image format plugin, for a button this window never
// shows. Drawn, the icon is the one Fusion gives.
QStyle* createProgramStyle();
