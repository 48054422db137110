/*
 * Hands out the picture icon without asking for the screen's scale.
 */
#include "app/WindowIcon.h"

#include "resources/Pictures.h"

QIcon WindowIcon()
{
    return PictureIcon(u"desktop/org.example.VantorVelt");
}
