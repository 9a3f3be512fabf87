/*
 * Collects facts about the machine from the kernel, the firmware files and the environment. The
 * Device constructor fills the fields once, with a fresh random id; SetIdFile may then swap that
 * id for a stored one, and RefreshNetwork repeats only the network check. The parsing and the
 * network decision are functions of their arguments, apart from the code that reads the system.
 * Most readers fall back to an empty or "Unknown" value instead of failing.
 */
#include "platform/io/device.h"

#include "platform/io/diagnostics.h"
#include "platform/io/file_io.h"
#include "platform/io/language_names.h"
#include "platform/io/text.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace mv {
namespace {

// A file that cannot be opened gives an empty string, which callers treat as a missing value.
std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// getrandom may return fewer bytes than asked, so the loop continues from where it stopped. 16
// bytes become 32 hex digits, the length IsUniqueId demands.
std::string NewUniqueId() {
    unsigned char bytes[16] = {};
    size_t filled = 0;
    while (filled < sizeof bytes) {
        ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n <= 0) break;  // only before the kernel's pool is ready, never on a running desktop
        filled += static_cast<size_t>(n);
    }
    return HexEncode(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

bool IsUniqueId(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string FirmwareModel() {
    std::string vendor = Trim(ReadSmallFile("/sys/class/dmi/id/sys_vendor"));
    std::string product = Trim(ReadSmallFile("/sys/class/dmi/id/product_name"));
    // The outer Trim removes the joining space when vendor or product is empty, so two empty parts
    // give an empty model.
    std::string model = Trim(vendor + " " + product);
    return model.empty() ? "Unknown" : model;
}

std::string HostName() {
    char buffer[256] = {};
    // The last byte of the zeroed buffer is kept out of the call, so the text is terminated even
    // when the name is cut short.
    if (gethostname(buffer, sizeof buffer - 1) != 0) return "Unknown";
    return buffer;
}

}  // namespace

std::string DeviceClassName(DeviceClass deviceClass) {
    switch (deviceClass) {
        case DeviceClass::Handheld: return "Handheld";
        case DeviceClass::Console: return "Console";
        case DeviceClass::Desktop: return "Desktop";
        case DeviceClass::Unknown: break;
    }
    return "Unknown";
}

std::vector<NetworkInterface> ListNetworkInterfaces() {
    std::vector<NetworkInterface> list;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return list;
    std::map<std::string, NetworkInterface> byName;  // one entry per interface, many addresses
    for (ifaddrs* a = all; a; a = a->ifa_next) {
        // getifaddrs returns an entry for each address, so entries with the same name are merged
        // here, and hasAddress stays true once one of them sets it.
        NetworkInterface& i = byName[a->ifa_name];
        i.name = a->ifa_name;
        i.up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        i.loopback = a->ifa_flags & IFF_LOOPBACK;
        // ifa_addr may be null, and entries of other families, such as link-layer ones, do not
        // count as an address.
        if (a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6))
            i.hasAddress = true;
    }
    freeifaddrs(all);
    for (auto& [name, i] : byName) list.push_back(std::move(i));
    return list;
}

bool HasLocalAreaNetwork(const std::vector<NetworkInterface>& interfaces) {
    for (const auto& i : interfaces) {
        if (!i.up || i.loopback || !i.hasAddress) continue;
        bool cellular = false;
        // Only the start of the name is compared: "wwan0" is skipped, while "wlan0" counts as a
        // local network.
        for (std::string_view prefix : {"wwan", "wwp", "rmnet", "ccmni", "pdp_ip"})
            cellular = cellular || i.name.starts_with(prefix);
        if (!cellular) return true;
    }
    return false;
}

std::string OperatingSystemText(std::string_view kernelRelease, std::string_view osRelease) {
    // "6.1.0-18-amd64" gives "6.1".
    std::string version;
    int dots = 0;
    for (char c : kernelRelease) {
        // The second dot ends the version before it is copied, and a character other than a digit
        // or dot ends it too: "6.1-rc1" also gives "6.1".
        if (c == '.' && ++dots == 2) break;
        if (!(c == '.' || (c >= '0' && c <= '9'))) break;
        version += c;
    }
    std::string distro, distroVersion;
    for (const auto& line : Split(osRelease, '\n')) {
        auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        // The length check keeps a lone quote from being taken as a pair; "12" in quotes becomes
        // 12.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        if (key == "NAME") distro = value;
        if (key == "VERSION_ID") distroVersion = value;
    }
    // The text built below already starts with "Linux", so "Debian GNU/Linux" is cut to "Debian".
    for (std::string_view suffix : {" GNU/Linux", " Linux"})
        if (distro.ends_with(suffix)) distro.resize(distro.size() - suffix.size());
    return Trim("Linux " + version + " " + distro + " " + distroVersion);
}

Device::Device() : uniqueId(NewUniqueId()), model(FirmwareModel()), name(HostName()) {
    utsname system{};
    // The zeroed struct leaves the release empty if uname fails, and the version is then left out
    // of the text.
    uname(&system);
    os = OperatingSystemText(system.release, ReadSmallFile("/etc/os-release"));
    systemLanguage = LanguageCodeFromEnvironment([](const char* n) { return std::getenv(n); });
    RefreshNetwork();
}

IoStatus Device::SetIdFile(const std::string& path) {
    auto file = ReadWholeFile(path, FileAccess::Normal);
    // On errors here and below, uniqueId keeps the random value from the constructor, so the
    // device still has an id for this run.
    if (!file) return IoError{file.error()};
    if (file.value().exists) {
        std::string stored = Trim(file.value().bytes);
        if (IsUniqueId(stored)) {
            uniqueId = stored;
            return Success();
        }
        // Moved first, since the write at the end would replace the old content.
        auto moved = SetAside(path);
        if (!moved) return IoError{moved.error()};
        ReportDiagnostic("device id file " + path + " holds no id; kept as " + moved.value());
    }
    return WriteFileAtomically(path, uniqueId + "\n", FileAccess::Normal);
}

void Device::RefreshNetwork() { localNetwork = HasLocalAreaNetwork(ListNetworkInterfaces()); }

std::string Device::systemLanguageName() const { return LanguageName(systemLanguage); }

}  // namespace mv
