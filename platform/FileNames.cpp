#include "platform/FileNames.h"

namespace {
constexpr char16_t KeptByteBase = 0xDC00;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at`, or 0 where none begins: no overlong forms, no
// surrogates, nothing past U+10FFFF.
qsizetype sequenceLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return at + i < bytes.size() ? uchar(bytes[at + i]) : uchar(0); };
    const uchar lead = byte(0);
    if (lead < 0x80)
        return 1;
    uchar low = 0x80, high = 0xBF;
    qsizetype length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (!isContinuation(byte(i)))
            return 0;
    return length;
}

// A kept byte stands alone: the low half of a surrogate pair is part of a letter.
bool isKeptByte(QStringView name, qsizetype at)
{
    const char16_t unit = name[at].unicode();
    return unit >= KeptByteBase + 0x80 && unit <= KeptByteBase + 0xFF && !(at > 0 && name[at - 1].isHighSurrogate());
}
} // namespace

QString fileNameFromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype textStart = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        name.append(QString::fromUtf8(bytes.sliced(textStart, at - textStart)));
        name.append(QChar(KeptByteBase + uchar(bytes[at])));
        textStart = ++at;
    }
    name.append(QString::fromUtf8(bytes.sliced(textStart)));
    return name;
}

QByteArray fileNameBytes(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype textStart = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!isKeptByte(name, at))
            continue;
        bytes.append(name.sliced(textStart, at - textStart).toUtf8());
        bytes.append(char(name[at].unicode() - KeptByteBase));
        textStart = at + 1;
    }
    bytes.append(name.sliced(textStart).toUtf8());
    return bytes;
}

QString shownFileName(QStringView name) { return QString::fromUtf8(fileNameBytes(name)); }
