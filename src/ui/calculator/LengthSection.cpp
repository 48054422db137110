#include "ui/calculator/LengthSection.h"

#include "ui/calculator/FieldLook.h"
#include "ui/calculator/FormParts.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Label.h"
#include "ui/controls/TimePicker.h"

#include <QLabel>

namespace {

QLabel* makeCount(QWidget* parent, const QString& name, const QString& accessibleName, int left)
{
    auto* count = named(new QLabel(parent), name, accessibleName);
    count->setGeometry(left, 6, 36, 13);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return count;
}

}  // namespace

LengthSection::LengthSection(Calculator& calculator, QWidget* parent)
    : SliderSection(calculator, Calculator::Length,
                    {"length", QStringLiteral("Length"), tr("Length section"), tr("Lock length"),
                     tr("Length")},
                    1, 60, parent)
{
    m_secondsText = makeCount(this, QStringLiteral("secondsCount"), tr("Length in seconds"), 55);
    m_secondsCaption =
        makeCaption(this, QStringLiteral("secondsCaption"), QStringLiteral(" seconds."), 91, 6);
    m_framesText = makeCount(this, QStringLiteral("framesCount"), tr("Length in frames"), 141);
    m_framesCaption =
        makeCaption(this, QStringLiteral("framesCaption"), QStringLiteral("frames."), 181, 6);

    m_time = named(new TimePicker(this), QStringLiteral("lengthTimeEdit"),
                   tr("Length as hours, minutes, seconds"));
    m_time->setGeometry(230, 20, 76, 21);
    useFieldLook(m_time);
    connectGuarded(m_time, &TimePicker::edited, this, &LengthSection::onTimeEdited);
    setField(m_time);
}

void LengthSection::showQuantity(int position)
{
    m_time->setSecondsOfDay(position);
    showCounts(position);
}

void LengthSection::showCounts(int seconds)
{
    m_secondsCaption->setCaption(seconds == 1 ? QStringLiteral(" second.")
                                              : QStringLiteral(" seconds."));
    m_secondsText->setText(QString::number(seconds));
    // A wide product: a hand-edited frame rate must not overflow the count.
    m_framesText->setText(QString::number(static_cast<qint64>(seconds) * calculator().frameRate()));
    // A listener hears each count with its unit, as the eye reads it.
    m_secondsText->setAccessibleName(m_secondsText->text() + m_secondsCaption->text());
    m_framesText->setAccessibleName(m_framesText->text() + QLatin1Char(' ') +
                                    m_framesCaption->text());
}

void LengthSection::onTimeEdited()
{
    calculator().enterLength(m_time->secondsOfDay());
}
