// The two number editors of the calculator, made and wired once the form exists.
#include "ui/calculator/CalculatorPanel.h"

#include "core/text/TextHelpers.h"
#include "ui/calculator/FieldLook.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Label.h"
#include "ui/controls/Look.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Slider.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

void CalculatorPanel::createNumberFields()
{
    m_videoField = new NumberField(m_videoSection);
    m_videoField->setObjectName(QStringLiteral("nseVideoBitrate"));
    m_videoField->setAccessibleName(tr("Video bitrate in Mbps"));
    m_fileSizeField = new NumberField(m_fileSizeSection);
    m_fileSizeField->setObjectName(QStringLiteral("nseFileSize"));
    m_fileSizeField->setAccessibleName(tr("File size in MB"));

    for (Label* caption : {m_audioCaption, m_videoCaption, m_lengthCaption, m_fileSizeCaption}) makeBold(caption);
    m_pcmBitrateField->setGeometry(m_audioBitrateList->geometry());

    m_videoField->setAllowDecimalPoint(true);
    m_videoField->setMaxTypedLength(6);
    m_videoField->move(230, m_videoSlider->y());
    useFieldLook(m_videoField);
    m_videoField->resize(60, m_videoField->height());
    // Leaving the field applies the typed entry or rejects it: no "0" is put into an empty one.
    m_videoField->setFillsEmptyOnLeave(false);
    connectGuarded(m_videoField, &NumberField::left, this,
                   &CalculatorPanel::onVideoBitrateFieldLeft);
    m_videoField->detachUpDown();
    m_videoField->title()->setCaption(QStringLiteral("Mbps"));
    m_videoField->placeTitle();
    m_videoField->upDown()->setMin(-10000);
    m_videoField->upDown()->setMax(10000);
    // Unguarded: the arrows' click is, and a failing step then moves nothing.
    connect(m_videoField->upDown(), &UpDown::changing, this,
            &CalculatorPanel::onVideoBitrateStepping);
    m_videoField->upDown()->setObjectName(QStringLiteral("nseVideoBitrateUD"));
    m_videoField->upDown()->setAccessibleName(tr("Step the video bitrate"));

    m_fileSizeField->setMaxTypedLength(4);
    m_fileSizeField->upDown()->setMax(m_calculator.fileSizeFieldMaximum());
    m_fileSizeField->move(230, m_fileSizeSlider->y());
    m_fileSizeField->resize(60, m_fileSizeField->height());
    useFieldLook(m_fileSizeField);
    m_fileSizeField->setFillsEmptyOnLeave(false);
    connectGuarded(m_fileSizeField, &NumberField::left, this,
                   &CalculatorPanel::onFileSizeFieldLeft);
    connect(m_fileSizeField->upDown(), &UpDown::clicked, this,
            &CalculatorPanel::onFileSizeArrowClicked);
    m_fileSizeField->title()->setCaption(QStringLiteral("MB"));
    m_fileSizeField->placeTitle();
    m_fileSizeField->upDown()->setObjectName(QStringLiteral("nseFileSizeUD"));
    m_fileSizeField->upDown()->setAccessibleName(tr("Step the file size"));

    // The section colours are the panels' alone. The controls on them take the free colour as
    // their own: a lock then recolours just the panels, instead of every control on them, each
    // drawn afresh because the style's cached drawings are kept per palette.
    const QColor freeColor = freeSectionColor();
    for (Panel* section : {m_videoSection, m_lengthSection, m_fileSizeSection}) {
        for (QWidget* control : section->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->testAttribute(Qt::WA_SetPalette)) continue;  // the fields have their own
            QPalette p = control->palette();
            p.setColor(QPalette::Window, freeColor);
            control->setPalette(p);
        }
    }

    // Keyboard order in the video section: lock button, slider, editor, then the copy button.
    QWidget::setTabOrder(m_videoLock, m_videoSlider);
    QWidget::setTabOrder(m_videoSlider, m_videoField);
    QWidget::setTabOrder(m_videoField, m_copyButton);

    wireEncoderFigures();
}
