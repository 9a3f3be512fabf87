/*
 * Checks what the platform reports about its machine: device class, language, network links,
 * system name and an id kept in a file. Most rules are tested through functions that take their
 * input as arguments, such as a variable lookup or a list of interfaces, so the tables of cases do
 * not depend on the machine. Other checks read the real one and expect a Linux desktop with a
 * loopback link. In the id test, several Device objects on one path stand for successive runs.
 */
#include "platform/io/device.h"

#include "platform/io/language_names.h"
#include "platform/io/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace mv {
namespace {

TEST(DeviceClassName, SpellsTheFourClasses) {
    EXPECT_EQ(DeviceClassName(DeviceClass::Handheld), "Handheld");
    EXPECT_EQ(DeviceClassName(DeviceClass::Console), "Console");
    EXPECT_EQ(DeviceClassName(DeviceClass::Desktop), "Desktop");
    EXPECT_EQ(DeviceClassName(DeviceClass::Unknown), "Unknown");
}

TEST(SystemLanguage, FollowsTheLocaleVariables) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        std::string code;
    };
    // LC_MESSAGES and LC_ALL each win over LANG, and LANGUAGE wins over an ordinary LANG with the
    // first entry of its list: pt_BR:pt:en gives pt. Region, encoding and modifier are dropped.
    // Empty variables count as unset, and a value that is no language name gives an empty code.
    const Case cases[] = {
        {{{"LANG", "pt_BR.UTF-8"}}, "pt"},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_ALL", "de_DE@euro"}}, "de"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pt_BR:pt:en"}}, "pt"},
        {{{"LANG", "C"}, {"LANGUAGE", "pt_BR"}}, "en"},  // C ignores LANGUAGE, as gettext does
        {{{"LC_ALL", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", ""}, {"LC_ALL", ""}}, ""},
        {{}, ""},
        {{{"LANG", "1234"}}, ""},
    };
    for (const auto& c : cases) {
        // Returns null for a variable the case does not list, as getenv does, so unset and empty
        // are tested as different inputs. The text belongs to the case's map, which outlives the
        // call.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(LanguageCodeFromEnvironment(lookup), c.code) << (c.env.empty() ? "" : c.env.begin()->second);
    }
    EXPECT_EQ(LanguageName("pt"), "Portuguese");
    EXPECT_EQ(LanguageName("es"), "Spanish");
    EXPECT_EQ(LanguageName("en"), "English");
    EXPECT_EQ(LanguageName("fr"), "French");
    // An empty code and an unlisted one both become "Unknown", so callers get a name in either
    // case.
    EXPECT_EQ(LanguageName(""), "Unknown");
    EXPECT_EQ(LanguageName("xx"), "Unknown");
}

TEST(LocalAreaNetwork, CountsOnlyUpNonLoopbackNonCellularLinks) {
    struct Case {
        std::vector<NetworkInterface> interfaces;
        bool lan;
    };
    // The flags are up, loopback and has an address. wwan0 carries the same flags as a working
    // eth0, so mobile links can only be told by name. One link that qualifies is enough: wlan0
    // next to wwan0 gives true.
    const Case cases[] = {
        {{{"lo", true, true, true}}, false},
        {{{"lo", true, true, true}, {"eth0", true, false, true}}, true},
        {{{"wlp2s0", true, false, true}}, true},
        {{{"eth0", false, false, true}}, false},  // cable out
        {{{"eth0", true, false, false}}, false},  // no address yet
        {{{"wwan0", true, false, true}}, false},  // mobile data only
        {{{"wwp0s20f0u6", true, false, true}, {"rmnet_data0", true, false, true}}, false},
        {{{"wwan0", true, false, true}, {"wlan0", true, false, true}}, true},
        {{}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasLocalAreaNetwork(c.interfaces), c.lan);

    // The kernel's own list always has the loopback.
    auto real = ListNetworkInterfaces();
    auto lo = std::find_if(real.begin(), real.end(), [](const auto& i) { return i.loopback; });
    // Has to stop the test on failure, since the next line dereferences the iterator.
    ASSERT_NE(lo, real.end());
    EXPECT_TRUE(lo->up);
}

TEST(OperatingSystemText, NamesKernelAndDistribution) {
    // The kernel release is cut to its first two numbers, 6.1.0-18-amd64 to 6.1, and the
    // distribution name is shortened to Debian.
    EXPECT_EQ(OperatingSystemText("6.1.0-18-amd64",
                                  "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                  "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"),
              "Linux 6.1 Debian 12");
    // VERSION_ID may come without quotes, and PRETTY_NAME may be missing.
    EXPECT_EQ(OperatingSystemText("5.15.0", "NAME=\"Fedora Linux\"\nVERSION_ID=39\n"), "Linux 5.15 Fedora 39");
    // With no distribution text the kernel part stands alone, without a trailing space.
    EXPECT_EQ(OperatingSystemText("6.8", ""), "Linux 6.8");
}

TEST(DeviceTest, ReadsTheMachine) {
    Device device;
    EXPECT_EQ(device.uniqueId.size(), 32u);
    EXPECT_NE(device.uniqueId, Device().uniqueId);  // random, not derived from the hardware
    EXPECT_FALSE(device.name.empty());
    EXPECT_TRUE(device.os.starts_with("Linux "));
    EXPECT_EQ(device.deviceClassName(), "Desktop");
    EXPECT_FALSE(device.isEditor);
}

TEST(DeviceTest, UniqueIdIsKeptInItsFile) {
    test::ScratchDir dir;
    std::string path = dir.File("data/device-id");
    Device first;
    ASSERT_TRUE(first.SetIdFile(path).ok());
    Device second;
    // `second` was made with a random id of its own and gives it up for the one in the file.
    ASSERT_TRUE(second.SetIdFile(path).ok());
    EXPECT_EQ(second.uniqueId, first.uniqueId);

    // The temporary stream closes at the end of this statement, so the text is on disk before
    // `third` opens the file.
    std::ofstream(path) << "garbage";
    Device third;
    ASSERT_TRUE(third.SetIdFile(path).ok());
    EXPECT_NE(third.uniqueId, first.uniqueId);
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
    // Shows that the replacement id was saved too: if it lived only in memory, `fourth` would end
    // up with another one.
    Device fourth;
    ASSERT_TRUE(fourth.SetIdFile(path).ok());
    EXPECT_EQ(fourth.uniqueId, third.uniqueId);
}

}  // namespace
}  // namespace mv
