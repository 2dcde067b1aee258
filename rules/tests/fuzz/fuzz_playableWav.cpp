#include "rules/WavCheck.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {
std::uint32_t read32(const std::vector<std::uint8_t> &bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}
} // namespace

// Any file: what the check lets through is a WAV file whose sizes are exact (the system reads it by them,
// with nothing to stop it at the end of the buffer), no larger than the file, and checked again it comes
// back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto wav = wav::playableCopy(std::span(data, size));
    if (!wav)
        return 0;
    const std::size_t formatSize = read32(*wav, 16);
    const std::size_t dataSize = read32(*wav, 20 + formatSize + 4);
    if (read32(*wav, 4) + 8 != wav->size() || 20 + formatSize + 8 + dataSize + dataSize % 2 != wav->size() ||
        wav->size() > size + 8)
        std::abort();
    if (wav::playableCopy(*wav) != wav)
        std::abort();
    return 0;
}
