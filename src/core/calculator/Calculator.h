#pragma once

#include "core/calculator/SliderRange.h"
#include "core/settings/SettingsKeys.h"

#include <QObject>

#include <functional>

// The bitrate calculator without its widgets. Five quantities tie together: the total, audio and
// video bitrates (bit/s), the length (s) and the file size (bits). Three sections, video, length
// and file size, each have a slider position; the user locks the section to be computed, and
// from then on every change of the others recomputes it and moves its slider.
//
// A slider position that moves runs its section's chain at once, before the write returns: the
// section takes the position as its quantity, which recalculates the locked section, and the
// pull-back keeps the locked slider inside its range. The chains re-enter each other in a fixed
// order, and that order decides every position and so what a saved state holds.
//
// The calculator tells its observers what changed; how a section shows a position is theirs.
class Calculator : public QObject {
    Q_OBJECT

  public:
    // The three sections, also the values of the lock. A lock of any other value (a hand-edited
    // settings file can hold one) is kept, locks nothing and computes nothing but the total.
    // On an int, so that any lock a file holds is a value of the type.
    enum Section : int { NoSection = 0, Video = 1, Length = 2, FileSize = 3 };
    Q_ENUM(Section)

    explicit Calculator(QObject* parent = nullptr);

    // --- Quantities. Writing any but the total recalculates the locked section.
    double totalBitrate() const { return m_totalBitrate; }
    void setTotalBitrate(double bitsPerSecond) { m_totalBitrate = bitsPerSecond; }
    double audioBitrate() const { return m_audioBitrate; }
    void setAudioBitrate(double bitsPerSecond);
    double videoBitrate() const { return m_videoBitrate; }
    void setVideoBitrate(double bitsPerSecond);
    double length() const { return m_length; }
    void setLength(double seconds);
    double fileSize() const { return m_fileSize; }
    void setFileSize(double bits);

    // Computes the locked quantity and writes its slider. A division that fails
    // (FloatingPointError) ends it, and the chain around it, with the slider where it stood.
    void recalculate();

    // --- The lock. Setting it computes nothing; a click on a section's lock button does.
    Section lock() const { return m_lock; }
    void setLock(Section lock);
    // Locks `section`, or unlocks it when it is the locked one; the section no longer computed
    // takes the value its slider shows, then the new lock is computed.
    void clickLock(Section section);

    // --- Sliders.
    const SliderRange& slider(Section section) const;
    int position(Section section) const { return slider(section).position(); }
    // A write of a slider's position, by the user's move or by a rule: clamped into the range,
    // and the section's chain runs when the position moved. Returns whether it moved.
    bool setPosition(Section section, int position);
    // What a section does with its slider's position: shows it, takes it as its quantity, and
    // pulls the moved slider back where the locked one rests at a limit. Runs on every move, and
    // wherever a rule wants a section shown and taken again.
    void runSectionChain(Section section);

    // --- The users' entries beside the sliders.
    // The video field's arrows: 0.0100 Mbps up or down.
    void stepVideoBitrate(bool up);
    // An accepted entry in the video field. One beyond the range leaves the slider at its end;
    // where it already stood there, the section is shown again, so the field shows that end.
    void enterVideoPosition(int position);
    // A length typed into the time field and left there, also where it comes from elsewhere (video
    // files): the field holds a time of day, so a count of a day or more wraps round like a
    // clock; one outside the range is shown back as the slider's end.
    void enterLength(int seconds);
    // A number taken from the file-size field; the section is shown again, so the field never
    // keeps a size the slider refused.
    void enterFileSize(int megabytes);

    // --- Limits. Each setter applies its value to the sliders and the options lists, then
    // recalculates (the frame rate runs the length chain instead).
    int videoRange() const { return m_videoRange; }
    void setVideoRange(int range);
    int lengthMaximum() const { return m_lengthMaximum; }
    void setLengthMaximum(int seconds);
    int fileSizeMaximum() const { return m_fileSizeMaximum; }
    void setFileSizeMaximum(int megabytes);
    int frameRate() const { return m_frameRate; }
    void setFrameRate(int framesPerSecond);

    // The items the options lists show (-1: none). A list keeps its item where the limit set has
    // none to show (an unknown video range or frame rate), and the item a user picks is shown
    // even where the limit it sets could not be applied in full.
    int videoRangeItem() const { return m_videoRangeItem; }
    int lengthMaximumItem() const { return m_lengthMaximumItem; }
    int fileSizeMaximumItem() const { return m_fileSizeMaximumItem; }
    int frameRateItem() const { return m_frameRateItem; }
    // The largest number the file-size field's arrows go to: the slider's maximum as the last
    // file-size limit left it.
    int fileSizeFieldMaximum() const { return m_fileSizeFieldMaximum; }

    void pickVideoRange(int item);
    void pickLengthMaximum(int item);
    void pickFileSizeMaximum(int item);
    void pickFrameRate(int item);

    // --- Audio: the items of the three lists (-1: none) and what follows from them.
    int audioStreams() const { return m_audioStreams; }
    int audioFormat() const { return m_audioFormat; }
    int audioBitrateItem() const { return m_audioBitrateItem; }
    // False while muted: the format and bitrate choices do not count.
    bool audioChoicesEnabled() const { return m_audioChoicesEnabled; }
    // Whether PCM's fixed bitrate is shown in front of the MPEG bitrate list.
    bool pcmInFront() const { return m_pcmInFront; }

    // Every pick counts, also of the item chosen already: it brings back PCM's video maximum.
    void pickAudioStreams(int item);
    void pickAudioFormat(int item);
    void pickAudioBitrate(int item);
    // What the audio choices make of the audio bitrate and the video slider's maximum.
    void runAudioChain();

    // --- The saved state. Applying it writes each value at once, in the order that keeps every
    // recalculation it triggers lock-free: the lock comes last.
    void applySettings(const VeltSettings& settings);
    VeltSettings currentSettings() const;
    // Runs the audio chain and the three section chains once each, in this order, so that every
    // display and the locked quantity agree with a restored state. Each runs through `guard`,
    // which may catch a failure so that the others still run.
    using Guard = std::function<void(const std::function<void()>& step)>;
    void bringUpToDate(const Guard& guard);

  signals:
    // A slider's range changed; its position may have moved with it (positionChanged follows).
    void rangeChanged(Calculator::Section section);
    // A slider's position moved; its chain runs right after.
    void positionChanged(Calculator::Section section);
    // A section's displays are to show its slider's position, also where it did not move.
    void sectionShown(Calculator::Section section);
    // The lock was set (the pull-back's temporary lock is no setting and tells nothing).
    void lockChanged(Calculator::Section lock);
    // A quantity was computed or taken: figures derived from them are due.
    void quantitiesChanged();
    // The audio items, the enabled state of their choices or the PCM box in front changed.
    void audioChanged();
    // An options list's item or the file-size field's maximum changed.
    void limitsChanged();

  private:
    SliderRange& sliderRef(Section section);
    template <class Write>
    bool writeSlider(Section section, Write&& write);
    bool lockedSliderAtLimit(Section lock) const;
    // When the locked section's slider rests at a limit after `moved`'s chain, runs the locked
    // section's chain once under a temporary lock, which pulls `moved` back to the value that
    // fits. A pull-back never starts another: where both sliders rest at limits, the chain ends.
    void pullBack(Section moved);
    // A section no longer computed takes the value its slider shows, where the computed one ran
    // past the slider's range.
    void takeShownValue(Section section);
    void runFormatChain();
    void runBitrateChain();

    double m_totalBitrate = 0;
    double m_audioBitrate = 0;
    double m_videoBitrate = 0;
    double m_length = 0;
    double m_fileSize = 0;
    Section m_lock = NoSection;
    bool m_pullingBack = false;

    // The ranges the sliders have until the limits are applied.
    SliderRange m_videoSlider{100, 90000, 15000};
    SliderRange m_lengthSlider{1, 36000, 1};
    SliderRange m_fileSizeSlider{1, 9999, 1000};

    int m_videoRange = 0;
    int m_lengthMaximum = 0;
    int m_fileSizeMaximum = 0;
    int m_frameRate = 0;
    int m_videoRangeItem = 0;
    int m_lengthMaximumItem = 0;
    int m_fileSizeMaximumItem = 4;
    int m_frameRateItem = 2;
    int m_fileSizeFieldMaximum = 9999;

    int m_audioStreams = -1;
    int m_audioFormat = -1;
    int m_audioBitrateItem = -1;
    bool m_audioChoicesEnabled = true;
    bool m_pcmInFront = false;
};
