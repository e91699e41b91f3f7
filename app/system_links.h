#pragma once
// Connects the game's uses of the system to the host's system services
// (host/system_services.h): links in texts open in the browser, and
// only http and https addresses do. The platform facade's clipboard already
// goes there. The program calls it once at start.
void LinkGameToSystemServices();
