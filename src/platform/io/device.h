// What the app knows about the machine it runs on. The constructor reads the machine; every
// field stays writable so that the backend (screen) and the headless app (command line) can
// set what they know better.
#pragma once

#include "platform/io/io_result.h"

#include <string>
#include <string_view>
#include <vector>

namespace mv {

enum class DeviceClass { Unknown, Handheld, Console, Desktop };

// "Handheld", "Console", "Desktop" or "Unknown", as the cross-app analytics spell them.
std::string DeviceClassName(DeviceClass deviceClass);

struct NetworkInterface {
    std::string name;
    bool up = false;  // administratively up and running
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address is assigned
};

// The network interfaces of this machine as the kernel lists them.
std::vector<NetworkInterface> ListNetworkInterfaces();
// True when a local-area network (wired or Wi-Fi) is up: an interface that is up, has an
// address, and is neither the loopback nor a cellular modem (wwan*, wwp*, rmnet*, ccmni*,
// pdp_ip*).
bool HasLocalAreaNetwork(const std::vector<NetworkInterface>& interfaces);

// "Linux 6.1 Debian 12" from the kernel release ("6.1.0-18-amd64") and /etc/os-release text.
std::string OperatingSystemText(std::string_view kernelRelease, std::string_view osRelease);

class Device {
public:
    Device();

    // Keeps `uniqueId` across runs in `path`: reads the id stored there, or stores the
    // current one when the file is absent. A file that holds no valid id is set aside and
    // replaced.
    IoStatus SetIdFile(const std::string& path);
    // Reads the network interfaces again into `localNetwork`.
    void RefreshNetwork();

    std::string deviceClassName() const { return DeviceClassName(deviceClass); }
    std::string systemLanguageName() const;

    std::string uniqueId;  // 32 lowercase hex digits, random (never derived from the hardware)
    std::string model;     // maker and product from the firmware, "Unknown" without them
    std::string name;      // host name
    std::string os;        // see OperatingSystemText
    DeviceClass deviceClass = DeviceClass::Desktop;
    std::string systemLanguage;  // ISO 639-1 code, "pt"; see LanguageCodeFromEnvironment
    int screenWidth = 0, screenHeight = 0;
    float dpi = 0;
    bool localNetwork = false;
    // Running inside the authoring tool: never the case for this app, kept so that callers
    // read one field.
    bool isEditor = false;
};

}  // namespace mv
