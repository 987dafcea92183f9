#pragma once

#include <string>

namespace desktop {

// Starts the multiplayer client against the server at "HOST:PORT": the
// client's own configuration, with the server, and the multiplayer switch
// on, from a device copy of it written to a temporary folder for the start
// only; `bind`, when given, is the seat's own address in that copy. The
// game itself never starts the client.
bool StartLobbyClient(const std::string& server, const std::string& bind);
// Leaves the server and closes the transport.
void StopLobbyClient();

}  // namespace desktop
