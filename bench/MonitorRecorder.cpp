#include "MonitorRecorder.h"

#include "BenchSupport.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <pulse/simple.h>

namespace {
constexpr uint32_t Rate = 48000;
// Small blocks, so that a block's arrival says closely when its samples were played.
constexpr size_t BlockFrames = Rate / 500;
constexpr int16_t HeardLevel = 1000;
} // namespace

MonitorRecorder::MonitorRecorder()
{
    const pa_sample_spec format{PA_SAMPLE_S16NE, Rate, 1};
    const pa_buffer_attr buffer{uint32_t(-1), uint32_t(-1), uint32_t(-1), uint32_t(-1),
                                uint32_t(BlockFrames * sizeof(int16_t))};
    stream = pa_simple_new(nullptr, "bench-monitor", PA_STREAM_RECORD, "nullsink.monitor", "monitor", &format, nullptr,
                           &buffer, nullptr);
    if (stream)
        reader = std::thread([this] { listen(); });
}

MonitorRecorder::~MonitorRecorder()
{
    stopping = true;
    if (reader.joinable())
        reader.join();
    if (stream)
        pa_simple_free(stream);
}

void MonitorRecorder::listen()
{
    std::array<int16_t, BlockFrames> block;
    while (!stopping && heard < 0) {
        if (pa_simple_read(stream, block.data(), sizeof block, nullptr) < 0)
            return;
        const long long arrived = monotonicNanoseconds();
        const long long buffered = (long long)pa_simple_get_latency(stream, nullptr) * 1000;
        for (size_t i = 0; i < block.size(); ++i) {
            if (std::abs(block[i]) < HeardLevel)
                continue;
            // The block's last sample was played `buffered` ago; this one a little earlier.
            heard = arrived - buffered - (long long)(block.size() - i) * 1'000'000'000 / Rate;
            return;
        }
    }
}
