#include "ui/calculator/VideoSection.h"

#include "core/calculator/Units.h"
#include "core/text/TextHelpers.h"
#include "resources/Pictures.h"
#include "ui/calculator/FieldLook.h"
#include "ui/calculator/FormParts.h"
#include "ui/calculator/LockButton.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Label.h"
#include "ui/controls/Look.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Slider.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

namespace {

// The field's only accepted form is one digit, a point and four digits.
bool readDigits(const QString& text, int& value)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    value = text.toInt();
    return true;
}

void setBackground(QWidget* widget, const QColor& color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, color);
    widget->setPalette(p);
}

// The arrows tell the calculator only a direction; their own position, which starts in the
// middle of this range, is what a step beyond an end of it stops.
constexpr int kArrowsReach = 10000;

}  // namespace

VideoSection::VideoSection(Calculator& calculator, QWidget* parent)
    : SliderSection(calculator, Calculator::Video,
                    {"videoBitrate", QStringLiteral("Video Bitrate"), tr("Video bitrate section"),
                     tr("Lock video bitrate"), tr("Video bitrate")},
                    100, 5000, parent)
{
    m_copyButton = named(new QToolButton(this), QStringLiteral("copyButton"),
                         QStringLiteral("Copy to Clipboard"));
    m_copyButton->setGeometry(310, 20, 22, 22);
    m_copyButton->setIcon(PictureIcon(u"calculator/copy"));
    m_copyButton->setToolTip(QStringLiteral("Copy to Clipboard"));
    connectGuarded(m_copyButton, &QToolButton::clicked, this, &VideoSection::onCopyClicked);
}

VideoSection::~VideoSection()
{
    delete m_field;
}

void VideoSection::makeField()
{
    m_field = named(new NumberField(this), QStringLiteral("videoBitrateField"),
                    tr("Video bitrate in Mbps"));
    setField(m_field);
    m_field->setAllowDecimalPoint(true);
    m_field->setMaxTypedLength(6);
    m_field->move(230, slider()->y());
    useFieldLook(m_field);
    m_field->resize(60, m_field->height());
    // Leaving the field or Enter applies the typed entry or rejects it: no "0" is put into an
    // empty one.
    m_field->setFillsEmptyOnLeave(false);
    connectGuarded(m_field, &NumberField::entryFinished, this, &VideoSection::onFieldLeft);
    m_field->detachUpDown();
    m_field->title()->setCaption(QStringLiteral("Mbps"));
    m_field->placeTitle();
    m_field->upDown()->setMin(-kArrowsReach);
    m_field->upDown()->setMax(kArrowsReach);
    // Unguarded: the arrows' click is, and a failing step then moves nothing.
    connect(m_field->upDown(), &UpDown::changing, this, &VideoSection::onStepping);
    named(m_field->upDown(), QStringLiteral("videoBitrateUpDown"), tr("Step the video bitrate"));
}

void VideoSection::showQuantity(int position)
{
    constexpr int steps = Units::kVideoStepsPerMbps;
    const QString fraction =
        text::padText(QString::number(position % steps), QStringLiteral("0"), 4, true);
    m_field->setText(QString::number(position / steps) + QLatin1Char('.') + fraction);
}

void VideoSection::onStepping(int, UpDown::Direction direction)
{
    // Only the direction counts: at an end of the arrows' own range there is none.
    if (direction != UpDown::Direction::None)
        calculator().stepVideoBitrate(direction == UpDown::Direction::Up);
}

void VideoSection::onFieldLeft()
{
    const QString text = m_field->text();
    if (text.size() < 6 || text.at(1) != QLatin1Char('.')) {
        // A malformed entry drops the video to the slider's minimum.
        calculator().setPosition(Calculator::Video, 0);
        m_field->clear();
        setBackground(m_field, accentColor());
        m_field->setFocus();
        return;
    }
    int whole = 0;
    int fraction = 0;
    if (!readDigits(text.left(1), whole) || !readDigits(text.right(4), fraction)) {
        m_field->clear();
        setBackground(m_field, accentColor());
        return;
    }
    calculator().enterVideoPosition(whole * Units::kVideoStepsPerMbps + fraction);
    setBackground(m_field, normalFieldColor());
}

void VideoSection::onCopyClicked()
{
    // A click on a button takes the focus: the field is left first, and its exit check applies
    // a typed entry (then copied) or rejects it, which empties the field and may keep the focus
    // there. Copying an empty selection leaves the clipboard as it was.
    m_copyButton->setFocus(Qt::MouseFocusReason);
    m_field->selectAll();
    const QString text = m_field->selectedText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}
