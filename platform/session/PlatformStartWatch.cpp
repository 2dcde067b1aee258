#include "platform/session/PlatformStartWatch.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage> &heldMessages()
{
    static QList<HeldMessage> messages;
    return messages;
}

// One sentence of Qt's as a part of one line.
QString clause(const QString &text)
{
    const QString simple = text.simplified();
    return simple.endsWith(u'.') ? simple.chopped(1) : simple;
}

// Qt's last word when no platform starts is several lines: why, and which plugins there are; the
// platform plugins' own warnings before it say what went wrong with each.
QString platformFailure(const QString &fatal)
{
    QStringList reasons;
    for (const HeldMessage &message : heldMessages()) {
        if (message.category.startsWith("qt.qpa"))
            reasons.append(clause(message.text));
    }
    const QString available = fatal.section(QStringLiteral("Available platform plugins are: "), 1);
    if (!available.isEmpty())
        reasons.append(QStringLiteral("available: ") + clause(available));
    if (reasons.isEmpty())
        reasons.append(clause(fatal));
    return QStringLiteral("no windowing platform could start: ") + reasons.join(QStringLiteral("; "));
}

void holdOrStop(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages().append({type, context.category, text});
        return;
    }
    std::fprintf(stderr, "orvandel-timer: %s\n", qPrintable(platformFailure(text)));
    _exit(1);
}
} // namespace

PlatformStartWatch::PlatformStartWatch() : previous(qInstallMessageHandler(holdOrStop)) {}

PlatformStartWatch::~PlatformStartWatch()
{
    qInstallMessageHandler(previous);
    for (const HeldMessage &message : std::exchange(heldMessages(), {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}
