// The planner's --json object. Written by hand rather than through QJsonDocument, which has no
// form for a name's bytes that are not UTF-8: here they are "\udcNN" escapes (PlanNames.h),
// which a JSON reader keeps as lone surrogates and Python's os.fsencode() turns back into the
// bytes; "path_hex" gives the same bytes for any other reader.
#include "core/plan/SetPlan.h"

#include "core/plan/PlanNames.h"

#include <QStringList>

namespace {

// A name held as planNameOfBytes holds it, or any other text, as a JSON string: the same
// escapes the plan's text gives its names.
QByteArray jsonString(const QString& text)
{
    return '"' + escapedPlanName(text).toUtf8() + '"';
}

QByteArray jsonBool(bool value)
{
    return value ? "true" : "false";
}

// One object's members in the order given.
class JsonObject {
  public:
    JsonObject& add(const char* key, const QByteArray& json)
    {
        m_members << jsonString(QString::fromLatin1(key)) + ": " + json;
        return *this;
    }
    JsonObject& add(const char* key, qint64 number) { return add(key, QByteArray::number(number)); }
    JsonObject& add(const char* key, double number)
    {
        return add(key, QByteArray::number(number, 'g', 12));
    }
    JsonObject& add(const char* key, const QString& text) { return add(key, jsonString(text)); }
    JsonObject& addBool(const char* key, bool value) { return add(key, jsonBool(value)); }

    QByteArray text(const QByteArray& indent) const
    {
        if (m_members.isEmpty()) return "{}";
        const QByteArray inner = indent + "  ";
        return "{\n" + inner + m_members.join(",\n" + inner) + '\n' + indent + '}';
    }

  private:
    QByteArrayList m_members;
};

QByteArray jsonArray(const QByteArrayList& elements, const QByteArray& indent)
{
    if (elements.isEmpty()) return "[]";
    const QByteArray inner = indent + "  ";
    return "[\n" + inner + elements.join(",\n" + inner) + '\n' + indent + ']';
}

JsonObject& addPath(JsonObject& object, const QByteArray& path)
{
    return object.add("path", planNameOfBytes(path))
        .add("path_hex", QString::fromLatin1(path.toHex()));
}

QString audioText(const AudioChoice& audio)
{
    switch (audio.mode) {
        case AudioChoice::Mode::Copy:
            return QStringLiteral("copy");
        case AudioChoice::Mode::None:
            return QStringLiteral("none");
        case AudioChoice::Mode::Encode:
            return QStringLiteral("%1:%2%3")
                .arg(audio.streams)
                .arg(audio.kbps)
                .arg(audio.pcm ? QStringLiteral(":pcm") : QString());
    }
    return {};
}

QString knownText(StreamBytesSource source)
{
    switch (source) {
        case StreamBytesSource::Stated:
            return QStringLiteral("stated");
        case StreamBytesSource::ConstantBitrate:
            return QStringLiteral("constant_bitrate");
        case StreamBytesSource::Counted:
            return QStringLiteral("counted");
        case StreamBytesSource::Estimated:
            return QStringLiteral("estimated");
    }
    return {};
}

}  // namespace

QByteArray planJson(const SetPlan& plan)
{
    constexpr const char* kElementIndent = "    ";
    QByteArrayList files;
    for (const PlannedFile& file : plan.files) {
        JsonObject object;
        addPath(object, file.path)
            .add("name", file.name)
            .add("seconds", file.seconds)
            .add("frames_per_second", file.framesPerSecond)
            .add("share_bytes", file.shareBytes)
            .add("video_bitrate", file.videoBitsPerSecond)
            .add("video_bitrate_text", file.videoBitrateText)
            .add("audio_bytes", file.audioBytes)
            .add("audio_known", knownText(file.audioKnown))
            .add("subtitle_bytes", file.subtitleBytes)
            .add("container_bytes", file.containerBytes)
            .add("planned_bytes", file.plannedBytes)
            .addBool("fits", file.fits);
        files << object.text(kElementIndent);
    }
    QByteArrayList passedOver;
    for (const PassedOverFile& file : plan.passedOver) {
        JsonObject object;
        addPath(object, file.name).add("reason", file.reason);
        passedOver << object.text(kElementIndent);
    }
    JsonObject root;
    root.add("target_bytes", plan.targetBytes)
        .add("folder", planNameOfBytes(plan.folder))
        .add("container", QString::fromLatin1(encoder::containerInfo(plan.container).key))
        .add("audio", audioText(plan.audio))
        .addBool("fits", plan.fits)
        .add("planned_bytes", plan.plannedBytes)
        .add("shortfall_bytes", plan.shortfallBytes())
        .add("audio_bytes", plan.audioBytes)
        .add("total_seconds", plan.totalSeconds)
        .add("files", jsonArray(files, "  "))
        .add("passed_over", jsonArray(passedOver, "  "))
        .add("left_out", qint64(plan.leftOut));
    return root.text({}) + '\n';
}
