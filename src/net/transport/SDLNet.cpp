#include "net/transport/SDLNet.h"

#include <arpa/inet.h>

int SDLNet_ResolveHost(IPAddress* address, const char* text, unsigned short port) {
    if (!address || !text) return -1;
    in_addr parsed{};
    // inet_pton, unlike inet_aton, takes exactly four decimal parts.
    if (::inet_pton(AF_INET, text, &parsed) != 1) return -1;
    address->host = parsed.s_addr;
    address->port = htons(port);
    return 0;
}

int SDLNet_Init() { return 0; }

void SDLNet_Quit() {}
