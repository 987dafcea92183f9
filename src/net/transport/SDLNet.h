#pragma once

#include "net/transport/IPAddress.h"

// The address helper the transport was first written against, over the
// POSIX calls. Dotted-decimal text only, no host names: 0 on success with
// host and port stored in network order, -1 (address untouched) otherwise.
int SDLNet_ResolveHost(IPAddress* address, const char* text, unsigned short port);

// Nothing to set up over POSIX sockets: always succeeds (0).
int SDLNet_Init();
void SDLNet_Quit();
