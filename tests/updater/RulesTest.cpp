#include "updater/UpdaterRules.h"

#include <gtest/gtest.h>

namespace lanewise::updater {
namespace {

struct VersionCase {
    const char* first;
    const char* second;
    bool newer;
};

TEST(VersionIsNewer, ComparesDigitRunsAsNumbers) {
    const VersionCase cases[] = {
        {"1.9", "1.10", true},
        {"1.10", "1.9", false},
        {"2.1", "2.1", false},
        {"1.2", "1.2.0", true},
        {"1.2.0", "1.2", false},
        {"2.0b3", "2.0", false},
        {"2.0", "2.0b3", true},
        {"", "1.0", true},
        {"", "0", true},
        {"", "", false},
        {"1.2", "abc", false},
        {"1..2", "1-3", true},
        {"1.02", "1.2", false},
        // Runs beyond 32 bits compare by their value, not by a wrapped one.
        {"1.2147483647", "1.2147483648", true},
        {"1.2147483648", "1.2147483647", false},
        {"1.9999999999", "1.10000000000", true},
        {"1.00000000012", "1.12", false},
        {"4294967296", "1", false},
    };
    for (const VersionCase& c : cases) {
        EXPECT_EQ(VersionIsNewer(QString::fromLatin1(c.first), QString::fromLatin1(c.second)),
                  c.newer)
            << c.first << " -> " << c.second;
    }
}

TEST(FindDomainName, TakesTheHostPartAfterTheSlashes) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://updates.lanewise.example/downloadz/appcast.xml", "updates.lanewise.example"},
        {"https://updates.lanewise.example", "updates.lanewise.example"},
        {"https://user@host.example:8443/feed", "user@host.example:8443"},
        {"updates.lanewise.example/downloadz/appcast.xml", ""},
        {"", ""},
    };
    for (const auto& [address, host] : cases) {
        EXPECT_EQ(findDomainName(QString::fromLatin1(address)), QString::fromLatin1(host))
            << address;
    }
}

TEST(AppName, DropsEachSuffixOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"Setup.app", "Setup"}, {"lanewisepro", "lanewisepro"}, {"Tool.EXE", "Tool"},
        {"a.app.app", "a.app"}, {"x.exe.app.debug", "x"},
    };
    for (const auto& [file, name] : cases) {
        EXPECT_EQ(appNameFromExecutable(QString::fromLatin1(file)), QString::fromLatin1(name))
            << file;
    }
}

TEST(LengthFromText, ReadsTheLeadingNumberAndSaturates) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"1234", 1234},
        {"1234abc", 1234},
        {"", 0},
        {"abc", 0},
        {"12.7", 12},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-5", -5},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, length] : cases) {
        EXPECT_EQ(lengthFromText(QString::fromLatin1(text)), length) << text;
    }
}

}  // namespace
}  // namespace lanewise::updater
