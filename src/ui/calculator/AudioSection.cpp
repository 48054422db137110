#include "ui/calculator/AudioSection.h"

#include "core/calculator/AudioRules.h"
#include "core/calculator/Calculator.h"
#include "ui/calculator/FieldLook.h"
#include "ui/calculator/FormParts.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Label.h"

#include <QLineEdit>

AudioSection::AudioSection(Calculator& calculator, QWidget* parent)
    : Panel(parent), m_calculator(calculator)
{
    setObjectName(QStringLiteral("audioSection"));
    setAccessibleName(tr("Audio bitrate section"));

    m_caption =
        makeCaption(this, QStringLiteral("audioCaption"), QStringLiteral("Audio Bitrate"), 5, 2);
    m_streamsCaption =
        makeCaption(this, QStringLiteral("audioStreamsCaption"), QStringLiteral("Streams"), 37, 13);
    m_formatCaption =
        makeCaption(this, QStringLiteral("audioFormatCaption"), QStringLiteral("Format"), 136, 13);
    m_bitrateCaption =
        makeCaption(this, QStringLiteral("audioBitrateCaption"), QStringLiteral("Kbps"), 230, 13);

    m_streamsList = makeList(this, QStringLiteral("audioStreamsList"), tr("Audio streams"),
                             {QStringLiteral("0 <MUTE>"), QStringLiteral("1 stream"),
                              QStringLiteral("2 streams"), QStringLiteral("3 streams"),
                              QStringLiteral("4 streams"), QStringLiteral("5 streams"),
                              QStringLiteral("6 streams"), QStringLiteral("7 streams"),
                              QStringLiteral("8 streams"), QStringLiteral("9 streams")},
                             QRect(37, 26, 81, 21));
    m_formatList =
        makeList(this, QStringLiteral("audioFormatList"), tr("Audio format"),
                 {QStringLiteral("MPEG"), QStringLiteral("PCM")}, QRect(136, 26, 81, 21));
    QStringList bitrates;
    for (int kbps : AudioRules::kMpegKbps) bitrates << QString::number(kbps);
    m_bitrateList =
        makeList(this, QStringLiteral("audioBitrateList"), tr("Audio bitrate per stream in kbps"),
                 bitrates, QRect(230, 26, 76, 21));
    // A list is known to a screen reader by its caption ("labelled by"); its name is its item.
    m_streamsCaption->setBuddy(m_streamsList);
    m_formatCaption->setBuddy(m_formatList);
    m_bitrateCaption->setBuddy(m_bitrateList);
    connectGuarded(m_streamsList, &DropDownList::picked, this,
                   [this] { m_calculator.pickAudioStreams(m_streamsList->itemIndex()); });
    connectGuarded(m_formatList, &DropDownList::picked, this,
                   [this] { m_calculator.pickAudioFormat(m_formatList->itemIndex()); });
    connectGuarded(m_bitrateList, &DropDownList::picked, this,
                   [this] { m_calculator.pickAudioBitrate(m_bitrateList->itemIndex()); });

    m_pcmBitrateField = named(new QLineEdit(this), QStringLiteral("pcmBitrateField"),
                              tr("PCM bitrate per stream in kbps"));
    // Given after construction: a text passed to the constructor is shaped in the application's
    // font before the field takes the panel's, work thrown away at once.
    m_pcmBitrateField->setText(QString::number(AudioRules::kPcmKbps));
    m_pcmBitrateField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pcmBitrateField->setReadOnly(true);
    m_pcmBitrateField->setFocusPolicy(Qt::ClickFocus);
    m_pcmBitrateField->setMaxLength(4);
    useFieldLook(m_pcmBitrateField);
    // Until a format is applied the list is the one in view: MPEG is the first choice.
    m_bitrateList->raise();

    connect(&m_calculator, &Calculator::audioChanged, this, &AudioSection::showAudio);
}

void AudioSection::placePcmBitrateField()
{
    m_pcmBitrateField->setGeometry(m_bitrateList->geometry());
}

void AudioSection::showAudio()
{
    m_streamsList->setItemIndex(m_calculator.audioStreams());
    m_formatList->setItemIndex(m_calculator.audioFormat());
    m_bitrateList->setItemIndex(m_calculator.audioBitrateItem());
    const bool enabled = m_calculator.audioChoicesEnabled();
    m_formatList->setEnabled(enabled);
    m_bitrateList->setEnabled(enabled);
    m_pcmBitrateField->setEnabled(enabled);
    if (m_calculator.pcmInFront())
        m_pcmBitrateField->raise();
    else
        m_bitrateList->raise();
}
