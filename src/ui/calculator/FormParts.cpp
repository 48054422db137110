#include "ui/calculator/FormParts.h"

#include "ui/calculator/FieldLook.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Label.h"
#include "ui/controls/Look.h"
#include "ui/controls/Panel.h"

Label* makeCaption(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    auto* label = named(new Label(caption, parent), name, caption);
    label->move(left, top);
    return label;
}

DropDownList* makeList(QWidget* parent, const QString& name, const QString& accessibleName,
                       const QStringList& items, const QRect& bounds)
{
    auto* list = named(new DropDownList(parent), name, accessibleName);
    list->setItems(items);
    list->setMaxVisibleItems(99);
    list->setGeometry(bounds);
    // The lists draw their items in black, whatever the window's colours.
    useFieldLook(list);
    return list;
}

void useFormFont(Panel* panel)
{
    panel->setFont(formFont());
}
