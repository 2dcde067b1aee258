#include "sound/PulsePlayback.h"

#include "platform/QtText.h"
#include "rules/Texts.h"

#include <pulse/channelmap.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>

namespace {
// How much sound the server holds ahead: enough to ride out a busy machine, little to decode at the start.
constexpr pa_usec_t BufferedSound = 250'000;
// How long the end of a sound may take beyond its length before the player gives up on the server.
constexpr std::chrono::seconds DrainAllowance{3};

pa_proplist *eventSoundProperties()
{
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
    // The sound server's mixers show the stream by the expiry's name.
    pa_proplist_sets(properties, PA_PROP_MEDIA_NAME, toQString(texts::ExpiredName).toUtf8().constData());
    return properties;
}
} // namespace

PulsePlayback::PulsePlayback(PulseConnection &connection, SoundFile &file) : connection(connection), file(file)
{
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, uint32_t(file.rate()), uint8_t(file.channels())};
    if (file.channels() > int(PA_CHANNELS_MAX) || !pa_sample_spec_valid(&format))
        return;
    pa_channel_map channels;
    pa_channel_map_init_extend(&channels, format.channels, PA_CHANNEL_MAP_WAVEEX);
    pa_proplist *properties = eventSoundProperties();
    stream = pa_stream_new_with_proplist(connection.context(), "alarm", &format, &channels, properties);
    pa_proplist_free(properties);
    if (!stream)
        return;
    pa_stream_set_write_callback(stream, onWritable, this);
    const uint32_t buffered = uint32_t(pa_usec_to_bytes(BufferedSound, &format));
    const pa_buffer_attr buffer{uint32_t(-1), buffered, uint32_t(-1), uint32_t(-1), uint32_t(-1)};
    if (pa_stream_connect_playback(stream, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) {
        pa_stream_unref(stream);
        stream = nullptr;
    }
}

PulsePlayback::~PulsePlayback()
{
    if (!stream)
        return;
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    // Disconnecting drops what the server still holds: the sound stops at once.
    if (connection.isUp())
        pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

PulsePlayback::Outcome PulsePlayback::run(std::chrono::milliseconds startTimeout,
                                          const std::function<bool()> &interrupted)
{
    if (!stream)
        return Outcome::CouldNotStart;
    const Outcome started = start(startTimeout, interrupted);
    return started == Outcome::Played ? playToEnd(interrupted) : started;
}

// Played here means: started, and the sound is on its way.
PulsePlayback::Outcome PulsePlayback::start(std::chrono::milliseconds timeout, const std::function<bool()> &interrupted)
{
    const auto settled = [&] {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state) || !connection.isUp() || interrupted();
    };
    connection.loop().runUntil(settled, PulseLoop::Clock::now() + timeout);
    if (interrupted())
        return Outcome::Interrupted;
    if (!connection.isUp())
        return Outcome::Broke;
    return pa_stream_get_state(stream) == PA_STREAM_READY ? Outcome::Played : Outcome::CouldNotStart;
}

PulsePlayback::Outcome PulsePlayback::playToEnd(const std::function<bool()> &interrupted)
{
    const auto over = [&] {
        return drainAnswered || interrupted() || !connection.isUp() || pa_stream_get_state(stream) != PA_STREAM_READY;
    };
    const auto length = std::chrono::milliseconds(static_cast<long long>(file.seconds() * 1000));
    connection.loop().runUntil(over, PulseLoop::Clock::now() + length + DrainAllowance);
    if (drained)
        return Outcome::Played;
    return interrupted() ? Outcome::Interrupted : Outcome::Broke;
}

void PulsePlayback::onWritable(pa_stream *, size_t bytes, void *self)
{
    static_cast<PulsePlayback *>(self)->write(bytes);
}

void PulsePlayback::onDrained(pa_stream *, int success, void *self)
{
    auto *playback = static_cast<PulsePlayback *>(self);
    playback->drainAnswered = true;
    playback->drained = success != 0;
}

// Fills what the server asked for, in as many pieces as its memory blocks take, or up to the end.
void PulsePlayback::write(size_t bytes)
{
    const size_t frameSize = sizeof(float) * size_t(file.channels());
    while (!endOfFile && bytes >= frameSize) {
        void *buffer = nullptr;
        size_t piece = bytes;
        if (pa_stream_begin_write(stream, &buffer, &piece) < 0 || !buffer || piece < frameSize)
            return;
        const long wanted = long(piece / frameSize);
        const long frames = file.read(static_cast<float *>(buffer), wanted);
        if (frames > 0)
            pa_stream_write(stream, buffer, size_t(frames) * frameSize, nullptr, 0, PA_SEEK_RELATIVE);
        else
            pa_stream_cancel_write(stream);
        if (frames < wanted)
            finish();
        bytes -= size_t(wanted) * frameSize;
    }
}

void PulsePlayback::finish()
{
    endOfFile = true;
    // Draining also starts a sound shorter than the server's start threshold.
    if (pa_operation *operation = pa_stream_drain(stream, onDrained, this))
        pa_operation_unref(operation);
}
