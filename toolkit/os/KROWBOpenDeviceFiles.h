// The device files this process holds open, and whether a file is still there.
#pragma once

#include <string>
#include <vector>

// The files this process holds open, as the system lists its descriptors,
// and whether a file is still there: what tells that a device the process
// opened through a library has gone, when the library never says so.
class KROWBOpenDeviceFiles {
public:
    // The paths of the open files under the folder (which ends in '/'),
    // sorted; empty where the system does not list them.
    static std::vector<std::string> openUnder(const std::string& folder);
    // Whether anything is at the path (a device node, a file), following
    // symbolic links. Never opens it.
    static bool exists(const std::string& path);
};
