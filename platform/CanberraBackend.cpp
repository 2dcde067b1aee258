/*
 * Plays event sounds and sound files through one libcanberra context, held from constructor to
 * destructor. If it cannot be created, context stays null: cancel() then does nothing and both
 * play methods return false. True means only that playing was started, as ca_context_play does not
 * wait for the end.
 */
#include "platform/CanberraBackend.h"

#include <QFile>
#include <canberra.h>

namespace {
// Every sound of the program shares one id, so that cancelling it cuts off whatever still plays.
constexpr uint32_t programSoundId = 1;
} // namespace

CanberraBackend::CanberraBackend()
{
    if (ca_context_create(&context) != CA_SUCCESS) {
        context = nullptr;
        return;
    }
    // The property list is variadic and must end with nullptr.
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Orvandel タイマー報告", CA_PROP_APPLICATION_ID,
                            "orvandel-timer", nullptr);
}

CanberraBackend::~CanberraBackend()
{
    if (context)
        ca_context_destroy(context);
}

void CanberraBackend::cancel()
{
    if (context)
        ca_context_cancel(context, programSoundId);
}

bool CanberraBackend::playEvent(const QString &eventId)
{
    return context && ca_context_play(context, programSoundId, CA_PROP_EVENT_ID, eventId.toUtf8().constData(),
                                      nullptr) == CA_SUCCESS;
}

bool CanberraBackend::playFile(const QString &path)
{
    // Unlike the event id, a path needs the file system's encoding.
    return context && ca_context_play(context, programSoundId, CA_PROP_MEDIA_FILENAME,
                                      QFile::encodeName(path).constData(), nullptr) == CA_SUCCESS;
}
