#pragma once

// Qt's X11 platform hands each repainted window image to the X server in shared memory, which costs a round
// trip before every paint and a completion event after it: two more wake-ups for each second counted. The
// windows are small, so their pixels go over the connection instead, unless the user chose otherwise.
// Must run before the application object exists.
void sendWindowImagesWithoutSharedMemory();
