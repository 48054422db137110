#include "ui/calculator/FileSizeSection.h"

#include "ui/calculator/FieldLook.h"
#include "ui/calculator/FormParts.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Label.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Slider.h"

FileSizeSection::FileSizeSection(Calculator& calculator, QWidget* parent)
    : SliderSection(calculator, Calculator::FileSize,
                    {"fileSize", QStringLiteral("File Size"), tr("File size section"),
                     tr("Lock file size"), tr("File size")},
                    10, 100, parent)
{}

FileSizeSection::~FileSizeSection()
{
    delete m_field;
}

void FileSizeSection::makeField()
{
    m_field = named(new NumberField(this), QStringLiteral("fileSizeField"), tr("File size in MB"));
    setField(m_field);
    m_field->setMaxTypedLength(4);
    m_field->upDown()->setMax(calculator().fileSizeFieldMaximum());
    m_field->move(230, slider()->y());
    m_field->resize(60, m_field->height());
    useFieldLook(m_field);
    m_field->setFillsEmptyOnLeave(false);
    connectGuarded(m_field, &NumberField::entryFinished, this, &FileSizeSection::onFieldLeft);
    // Unguarded, as the video field's arrows.
    connect(m_field->upDown(), &UpDown::clicked, this, &FileSizeSection::onFieldLeft);
    m_field->title()->setCaption(QStringLiteral("MB"));
    m_field->placeTitle();
    named(m_field->upDown(), QStringLiteral("fileSizeUpDown"), tr("Step the file size"));
}

void FileSizeSection::showQuantity(int position)
{
    m_field->upDown()->setPosition(position);
}

void FileSizeSection::showFieldMaximum()
{
    // The field is made after the options panel, which sets the limits first.
    if (m_field) m_field->upDown()->setMax(calculator().fileSizeFieldMaximum());
}

void FileSizeSection::enterMegabytes(int megabytes)
{
    m_field->setText(QString::number(megabytes));
    onFieldLeft();
}

// The up-down takes the field's number, or keeps its position where its range refuses it.
void FileSizeSection::onFieldLeft()
{
    calculator().enterFileSize(m_field->upDown()->position());
}
