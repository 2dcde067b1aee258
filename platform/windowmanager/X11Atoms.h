#pragma once

#include <xcb/xcb.h>

// The atom of this name on the X server; XCB_ATOM_NONE where the server does not answer.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name);
