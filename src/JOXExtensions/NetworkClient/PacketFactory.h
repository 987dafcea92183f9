#pragma once

class CPacket;

// A new, blank packet of the class that id `packetID` is decoded as (id 1
// as a chat line), owned by the caller; null for ids without a class.
CPacket* CreatePacket(int packetID);
