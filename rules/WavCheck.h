#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A WAV file is checked and rebuilt here before any of it reaches a player, so that a file plays in both
// programs or in neither, for the same reason. Windows' parsers and codecs trust the header: a zero block
// size, channel count or byte rate, a chunk that claims more than the file holds, or an ADPCM block that
// names a predictor the codec lacks crash or abort the whole program there (under Wine, and a real Windows'
// codecs are no safer a bet); libsndfile, which decodes for the Linux program, refuses some valid files
// that Windows plays (a data chunk before the format) and plays some that Windows refuses. Plain C++.
namespace wav {

// Only this much of a file is read: enough for about 95 s of CD-quality stereo, far more than an alarm
// needs, and the buffer is held for as long as the sound plays. A longer file plays its beginning.
inline constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;

// The format tags of a WAV file's format chunk that the check knows of.
enum Tag : std::uint16_t {
    Pcm = 0x0001,
    MsAdpcm = 0x0002,
    Float = 0x0003,
    ALaw = 0x0006,
    MuLaw = 0x0007,
    ImaAdpcm = 0x0011,
    Gsm610 = 0x0031,
    Mpeg3 = 0x0055,
    Extensible = 0xFFFE,
};

// A minimal WAV file with the same sound as `file`: its format chunk (18 bytes and the checked extension of
// its format) and the whole sample blocks of its data chunk, nothing else, with every size exact. Nothing
// when `file` is no RIFF WAVE file, its format is one that is not known here or does not add up, or it holds
// no whole sample block. Known: PCM 8 to 32 bits, IEEE float 32 and 64 bits and their extensible forms, up to
// 8 channels at 1 kHz to 192 kHz; A-law, µ-law, IMA ADPCM, Microsoft ADPCM and MPEG layer 3, mono or stereo.
// Integer samples wider than 16 bits and float samples come back as 16-bit integers, rounded to the nearest
// and clipped at full scale. The chunks may come in any order; of two format or data chunks the first
// counts. A data chunk cut short by the end of the file is taken as far as it goes.
std::optional<std::vector<std::uint8_t>> playableCopy(std::span<const std::uint8_t> file);

} // namespace wav
