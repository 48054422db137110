#include "core/calculator/Calculator.h"

#include "core/calculator/Arithmetic.h"
#include "core/calculator/AudioRules.h"
#include "core/calculator/LimitRules.h"
#include "core/calculator/Units.h"

#include <QScopeGuard>

Calculator::Calculator(QObject* parent) : QObject(parent) {}

// --- Quantities and the recalculation.

void Calculator::setAudioBitrate(double bitsPerSecond)
{
    m_audioBitrate = bitsPerSecond;
    recalculate();
}

void Calculator::setVideoBitrate(double bitsPerSecond)
{
    m_videoBitrate = bitsPerSecond;
    recalculate();
}

void Calculator::setLength(double seconds)
{
    m_length = seconds;
    recalculate();
}

void Calculator::setFileSize(double bits)
{
    m_fileSize = bits;
    recalculate();
}

// The computed quantity is stored as it is, not through its setter, so storing it starts no
// recalculation of its own. Moving the locked slider runs its chain, which writes the quantity
// back through the setter; that nested run finds the position already in place, and the
// quantity ends up holding the exact computed value, not its slider's.
void Calculator::recalculate()
{
    // Observers hear of every computation, also of one a failed division cut short.
    const auto notify = qScopeGuard([this] { emit quantitiesChanged(); });
    if (m_lock == NoSection) return;
    m_totalBitrate = m_audioBitrate + m_videoBitrate;
    switch (m_lock) {
        case Video:
            m_totalBitrate = divide(m_fileSize, m_length);
            m_videoBitrate = m_totalBitrate - m_audioBitrate;
            setPosition(Video, Units::videoPosition(m_videoBitrate));
            break;
        case Length:
            // Nothing to carry the bits: no length at all (the slider then rests at 1 second).
            m_length =
                (m_totalBitrate == 0 && m_fileSize != 0) ? 0.0 : divide(m_fileSize, m_totalBitrate);
            // The time shown is the slider's; if the write below moves the slider, its chain
            // shows the new one.
            emit sectionShown(Length);
            setPosition(Length, Units::lengthPosition(m_length));
            break;
        case FileSize:
            m_fileSize = m_totalBitrate * m_length;
            setPosition(FileSize, Units::fileSizePosition(m_fileSize));
            break;
        default:
            break;
    }
}

// --- The lock.

void Calculator::setLock(Section lock)
{
    m_lock = lock;
    emit lockChanged(lock);
}

void Calculator::clickLock(Section section)
{
    const Section previous = m_lock;
    setLock(section == previous ? NoSection : section);
    takeShownValue(previous);
    recalculate();
}

// A computed value that ran past its slider's range leaves the slider at the range's end. Once
// the section is no longer computed, it takes the value its slider shows: later calculations
// must use what the user sees, not a bitrate below the minimum or a size beyond the maximum.
void Calculator::takeShownValue(Section section)
{
    switch (section) {
        case Video: {
            const int p = m_videoSlider.position();
            if (Units::videoPosition(m_videoBitrate) != p)
                m_videoBitrate = Units::videoBitsPerSecond(p);
            break;
        }
        case Length: {
            const int p = m_lengthSlider.position();
            if (Units::lengthPosition(m_length) != p) m_length = Units::lengthSeconds(p);
            break;
        }
        case FileSize: {
            const int p = m_fileSizeSlider.position();
            if (Units::fileSizePosition(m_fileSize) != p) m_fileSize = Units::fileSizeBits(p);
            break;
        }
        default:
            break;
    }
    emit quantitiesChanged();
}

// --- Sliders and their chains.

SliderRange& Calculator::sliderRef(Section section)
{
    switch (section) {
        case Video:
            return m_videoSlider;
        case Length:
            return m_lengthSlider;
        default:
            return m_fileSizeSlider;
    }
}

const SliderRange& Calculator::slider(Section section) const
{
    return const_cast<Calculator*>(this)->sliderRef(section);
}

// Observers see the new range and position before the chain runs, as a slider shows its move
// before its change handler hears of it.
template <class Write>
bool Calculator::writeSlider(Section section, Write&& write)
{
    SliderRange& slider = sliderRef(section);
    const SliderRange before = slider;
    const bool moved = write(slider);
    if (slider.minimum() != before.minimum() || slider.maximum() != before.maximum())
        emit rangeChanged(section);
    if (!moved) return false;
    emit positionChanged(section);
    runSectionChain(section);
    return true;
}

bool Calculator::setPosition(Section section, int position)
{
    return writeSlider(section, [position](SliderRange& s) { return s.setPosition(position); });
}

void Calculator::runSectionChain(Section section)
{
    switch (section) {
        case Video:
            emit sectionShown(Video);
            setVideoBitrate(Units::videoBitsPerSecond(m_videoSlider.position()));
            break;
        case Length:
            emit sectionShown(Length);
            setLength(Units::lengthSeconds(m_lengthSlider.position()));
            break;
        case FileSize:
            emit sectionShown(FileSize);
            setFileSize(Units::fileSizeBits(m_fileSizeSlider.position()));
            break;
        default:
            return;
    }
    pullBack(section);
}

bool Calculator::lockedSliderAtLimit(Section lock) const
{
    switch (lock) {
        case Video:
            return m_videoSlider.atEitherEnd();
        case Length:
            // A short length never limits anything: only the maximum counts.
            return m_lengthSlider.atMaximum();
        case FileSize:
            return m_fileSizeSlider.atEitherEnd();
        default:
            return false;
    }
}

// The locked section's chain turns its slider's limit back into the locked quantity; under the
// temporary lock the recalculation it runs computes the moved section from it instead.
//
// When the moved slider itself ends at a limit, no position fits both limits and the two chains
// would pull each other back forever: a pull-back never starts another, so the chain ends with
// both sliders at their limits, each section holding the value its slider shows. The lock is
// restored however the chain ends.
void Calculator::pullBack(Section moved)
{
    const Section lock = m_lock;
    if (lock == NoSection || lock == moved || m_pullingBack || !lockedSliderAtLimit(lock)) return;

    const auto restore = qScopeGuard([this, lock] {
        m_lock = lock;
        m_pullingBack = false;
    });
    m_pullingBack = true;
    m_lock = moved;
    runSectionChain(lock);
    // Where the moved slider stopped at a limit too, the value computed for it lies beyond that
    // limit; it keeps what its slider shows instead.
    takeShownValue(moved);
}

// --- Entries beside the sliders.

void Calculator::stepVideoBitrate(bool up)
{
    setPosition(Video, m_videoSlider.position() + (up ? 100 : -100));
}

void Calculator::enterVideoPosition(int position)
{
    // A move shows the position it ends at; a slider that stood still shows nothing by itself.
    if (!setPosition(Video, position) && m_videoSlider.position() != position)
        runSectionChain(Video);
}

void Calculator::enterLength(int seconds)
{
    // The time field holds a time of day: what it is given wraps round like a clock.
    constexpr int kDay = 24 * 60 * 60;
    seconds %= kDay;
    if (seconds < 0) seconds += kDay;
    setPosition(Length, seconds);
    if (m_lengthSlider.atEitherEnd()) runSectionChain(Length);
}

void Calculator::enterFileSize(int megabytes)
{
    setPosition(FileSize, megabytes);
    emit sectionShown(FileSize);
}

// --- Limits.

void Calculator::setVideoRange(int range)
{
    m_videoRange = range;
    // The minimum goes first: with these two ranges both writes then always take effect.
    const auto apply = [this](LimitRules::VideoRange bounds, int item) {
        writeSlider(Video, [&](SliderRange& s) { return s.setMinimum(bounds.minimum); });
        writeSlider(Video, [&](SliderRange& s) { return s.setMaximum(bounds.maximum); });
        m_videoRangeItem = item;
        emit limitsChanged();
    };
    if (range == 1)
        apply(LimitRules::kWideRange, 0);
    else if (range == 2)
        apply(LimitRules::kNarrowRange, 1);
    recalculate();
}

void Calculator::setLengthMaximum(int seconds)
{
    m_lengthMaximum = seconds;
    writeSlider(Length, [seconds](SliderRange& s) { return s.setMaximum(seconds); });
    m_lengthMaximumItem = LimitRules::itemOfLengthMaximum(seconds);
    emit limitsChanged();
    recalculate();
}

void Calculator::setFileSizeMaximum(int megabytes)
{
    m_fileSizeMaximum = megabytes;
    writeSlider(FileSize, [megabytes](SliderRange& s) { return s.setMaximum(megabytes); });
    // The field's arrows follow the slider, also when the slider refused the value.
    m_fileSizeFieldMaximum = m_fileSizeSlider.maximum();
    m_fileSizeMaximumItem = LimitRules::itemOfFileSizeMaximum(megabytes);
    emit limitsChanged();
    recalculate();
}

void Calculator::setFrameRate(int framesPerSecond)
{
    m_frameRate = framesPerSecond;
    if (const int item = LimitRules::itemOfFrameRate(framesPerSecond); item >= 0) {
        m_frameRateItem = item;
        emit limitsChanged();
    }
    // The frame count is the length section's to show.
    runSectionChain(Length);
}

void Calculator::pickVideoRange(int item)
{
    m_videoRangeItem = item;
    setVideoRange(item + 1);
}

void Calculator::pickLengthMaximum(int item)
{
    m_lengthMaximumItem = item;
    setLengthMaximum(LimitRules::lengthMaximumOfItem(item));
}

void Calculator::pickFileSizeMaximum(int item)
{
    m_fileSizeMaximumItem = item;
    setFileSizeMaximum(LimitRules::fileSizeMaximumOfItem(item));
}

void Calculator::pickFrameRate(int item)
{
    if (item < 0 || item >= static_cast<int>(LimitRules::kFrameRates.size())) return;
    m_frameRateItem = item;
    setFrameRate(LimitRules::kFrameRates[static_cast<std::size_t>(item)]);
}

// --- Audio.

void Calculator::pickAudioStreams(int item)
{
    m_audioStreams = LimitRules::listItem(item, AudioRules::kStreamItems);
    runAudioChain();
}

void Calculator::pickAudioFormat(int item)
{
    m_audioFormat = LimitRules::listItem(item, AudioRules::kFormatItems);
    runFormatChain();
}

void Calculator::pickAudioBitrate(int item)
{
    m_audioBitrateItem = LimitRules::listItem(item, static_cast<int>(AudioRules::kMpegKbps.size()));
    runBitrateChain();
}

void Calculator::runAudioChain()
{
    bool enabled = false;
    if (m_audioStreams != 0) {
        runFormatChain();
        enabled = true;
    } else {
        // Muted: the chosen video range comes back, and the audio takes no room.
        setVideoRange(m_videoRange);
        setAudioBitrate(0);
    }
    m_audioChoicesEnabled = enabled;
    emit audioChanged();
}

void Calculator::runFormatChain()
{
    switch (m_audioFormat) {
        case AudioRules::kFormatMpeg:
            m_pcmInFront = false;
            emit audioChanged();
            setVideoRange(m_videoRange);
            break;
        case AudioRules::kFormatPcm:
            m_pcmInFront = true;
            emit audioChanged();
            writeSlider(Video,
                        [](SliderRange& s) { return s.setMaximum(AudioRules::kPcmVideoMaximum); });
            break;
        default:
            break;
    }
    runBitrateChain();
}

void Calculator::runBitrateChain()
{
    const int kbps = AudioRules::kbpsPerStream(m_audioFormat, m_audioBitrateItem);
    setAudioBitrate(Units::audioBitsPerSecond(m_audioStreams, kbps));
}

// --- The saved state.

void Calculator::applySettings(const VeltSettings& settings)
{
    // The audio items are only chosen here; their chain runs when the displays are brought up
    // to date.
    m_audioStreams = LimitRules::listItem(settings.audioStreams, AudioRules::kStreamItems);
    m_audioFormat = LimitRules::listItem(settings.audioFormat, AudioRules::kFormatItems);
    m_audioBitrateItem =
        LimitRules::listItem(settings.audioBitrate, static_cast<int>(AudioRules::kMpegKbps.size()));
    emit audioChanged();
    // Each position is clamped by the slider's range as it stands before its limit is applied.
    setPosition(Video, settings.videoBitrate);
    setVideoRange(settings.videoMax);
    setPosition(Length, settings.length);
    setFrameRate(settings.fps);
    setLengthMaximum(settings.lengthMax);
    setPosition(FileSize, settings.fileSize);
    setFileSizeMaximum(settings.fileSizeMax);
    setLock(static_cast<Section>(settings.lockButton));
}

VeltSettings Calculator::currentSettings() const
{
    VeltSettings settings;
    settings.audioStreams = m_audioStreams;
    settings.audioFormat = m_audioFormat;
    settings.audioBitrate = m_audioBitrateItem;
    settings.videoBitrate = m_videoSlider.position();
    settings.videoMax = m_videoRange;
    settings.length = m_lengthSlider.position();
    settings.lengthMax = m_lengthMaximum;
    settings.fps = m_frameRate;
    settings.fileSize = m_fileSizeSlider.position();
    settings.fileSizeMax = m_fileSizeMaximum;
    settings.lockButton = m_lock;
    return settings;
}

void Calculator::bringUpToDate(const Guard& guard)
{
    guard([this] { runAudioChain(); });
    guard([this] { runSectionChain(Video); });
    guard([this] { runSectionChain(Length); });
    guard([this] { runSectionChain(FileSize); });
}
