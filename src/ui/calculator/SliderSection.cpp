#include "ui/calculator/SliderSection.h"

#include "core/calculator/SliderRange.h"
#include "ui/calculator/FieldLook.h"
#include "ui/calculator/FormParts.h"
#include "ui/calculator/LockButton.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Label.h"
#include "ui/controls/Look.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Slider.h"

namespace {

QString partName(const char* name, const char* part)
{
    return QString::fromLatin1(name) + QLatin1String(part);
}

}  // namespace

SliderSection::SliderSection(Calculator& calculator, Calculator::Section id, const Names& names,
                             int lineSize, int pageSize, QWidget* parent)
    : Panel(parent), m_calculator(calculator)
{
    setObjectName(partName(names.name, "Section"));
    setAccessibleName(names.accessibleName);

    m_caption = makeCaption(this, partName(names.name, "Caption"), names.caption, 5, 2);

    m_lock = new LockButton(names.lockAccessibleName, this);
    m_lock->setObjectName(partName(names.name, "Lock"));
    m_lock->setAccessibleDescription(tr("Lock or unlock this section"));
    m_lock->setGeometry(8, 20, 22, 22);
    makeBold(m_lock);

    m_slider = named(new Slider(this), partName(names.name, "Slider"), names.sliderAccessibleName);
    m_slider->setGeometry(30, 20, 193, 25);
    m_slider->setLineSize(lineSize);
    m_slider->setPageSize(pageSize);

    connectGuarded(m_lock, &QPushButton::clicked, this, [this, id] { m_calculator.clickLock(id); });
    connectGuarded(m_slider, &Slider::moved, this,
                   [this, id] { m_calculator.setPosition(id, m_slider->position()); });
}

void SliderSection::showRange(const SliderRange& range)
{
    m_slider->showRange(range.minimum(), range.maximum());
    m_slider->showPosition(range.position());
}

void SliderSection::showPosition(int position)
{
    m_slider->showPosition(position);
}

void SliderSection::showLocked(bool locked)
{
    m_lock->setLocked(locked);
    setColor(locked ? lockedSectionColor() : freeSectionColor());
    m_slider->setEnabled(!locked);
    // A number field stays readable and selectable while its quantity is computed.
    if (auto* number = qobject_cast<NumberField*>(m_field))
        number->setEditable(!locked);
    else if (m_field)
        m_field->setEnabled(!locked);
}

void SliderSection::giveControlsFreeColor()
{
    const QColor freeColor = freeSectionColor();
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->testAttribute(Qt::WA_SetPalette)) continue;  // the fields have their own
        QPalette p = control->palette();
        p.setColor(QPalette::Window, freeColor);
        control->setPalette(p);
    }
}
