#include "app/WindowIcon.h"

#include "resources/Pictures.h"

QIcon windowIcon()
{
    return PictureIcon(u"desktop/org.example.VantorVelt");
}
