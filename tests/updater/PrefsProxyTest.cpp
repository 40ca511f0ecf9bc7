#include "support/ScopedVariable.h"
#include "updater/ProxyWalk.h"
#include "updater/UpdaterPrefs.h"

#include <gtest/gtest.h>
#include <QSettings>

namespace lanewise::updater {
namespace {

class UpdaterPrefs : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("LanewisePro"),
                    QStringLiteral("Preferences"));
        s.clear();
        s.sync();
    }
    static void storeRaw(const QString& key, const QVariant& value) {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("LanewisePro"),
                    QStringLiteral("Preferences"));
        s.setValue(key, value);
        s.sync();
    }
};

TEST_F(UpdaterPrefs, FirstRunReadsEmptyAndFalse) {
    EXPECT_EQ(LastUpdateVersion(), QString());
    EXPECT_FALSE(SecondLaunchFlag());
}

TEST_F(UpdaterPrefs, WritesAreReadBack) {
    setSecondLaunchFlag(true);
    EXPECT_TRUE(SecondLaunchFlag());
    EXPECT_EQ(LoadPrefValue(QStringLiteral("SecondLaunchFlag")), QStringLiteral("true"));
    setLastUpdateVersion(QStringLiteral("2.1"));
    EXPECT_EQ(LastUpdateVersion(), QStringLiteral("2.1"));
    setLastUpdateVersion(QString());
    EXPECT_EQ(LastUpdateVersion(), QString());
}

TEST_F(UpdaterPrefs, OnlyTheTextTrueIsTrue) {
    const std::pair<QVariant, bool> cases[] = {
        {QStringLiteral("TRUE"), true},
        {QStringLiteral("True"), true},
        {QStringLiteral("yes"), false},
        {QStringLiteral("1"), false},
        {QString(), false},
        {QStringList{"true", "x"}, false},
    };
    for (const auto& [stored, read] : cases) {
        storeRaw(QStringLiteral("SecondLaunchFlag"), stored);
        EXPECT_EQ(SecondLaunchFlag(), read) << stored.toString().toStdString();
    }
}

TEST_F(UpdaterPrefs, AValueThatIsNotTextReadsEmpty) {
    storeRaw(QStringLiteral("LastUpdateVersion"), QStringList{"2", "1"});
    EXPECT_EQ(LastUpdateVersion(), QString());
}

// A network configuration of services; each service: enable, port, host (unset: missing).
struct Service {
    ProxyValue enable;
    ProxyValue port;
    ProxyValue host;
    bool linked = true;        // its link leads to a dictionary
    bool isDictionary = true;  // the entry itself is a dictionary
};

NetworkConfig configOf(const std::vector<Service>& services) {
    NetworkConfig config;
    auto list = std::make_shared<ProxyDict>();
    for (std::size_t i = 0; i < services.size(); ++i) {
        const Service& s = services[i];
        const QString path = QStringLiteral("/NetworkServices/%1").arg(i);
        if (!s.isDictionary) {
            list->entries.emplace_back(QString::number(i), QStringLiteral("not a dictionary"));
            continue;
        }
        auto entry = std::make_shared<ProxyDict>();
        entry->entries = {{kLinkKey, path}};
        list->entries.emplace_back(QString::number(i), entry);
        if (!s.linked) {
            continue;
        }
        auto proxies = std::make_shared<ProxyDict>();
        for (const auto& [key, value] :
             {std::pair{kHttpEnableKey, s.enable}, std::pair{kHttpPortKey, s.port},
              std::pair{kHttpProxyKey, s.host}}) {
            if (!std::holds_alternative<std::monostate>(value)) {
                proxies->entries.emplace_back(key, value);
            }
        }
        auto service = std::make_shared<ProxyDict>();
        service->entries = {{kProxiesKey, proxies}};
        config.paths[path] = service;
    }
    auto network = std::make_shared<ProxyDict>();
    network->entries = {{QStringLiteral("Service"), list}};
    auto set = std::make_shared<ProxyDict>();
    set->entries = {{QStringLiteral("Network"), network}};
    config.topLevel[kCurrentSetKey] = QStringLiteral("/Sets/1");
    config.paths[QStringLiteral("/Sets/1")] = set;
    return config;
}

const ProxyValue kNone{};
ProxyValue text(const char* t) {
    return QString::fromLatin1(t);
}
ProxyValue number(std::int64_t n) {
    return n;
}

TEST(ProxyWalk, ServicesAndTheirValues) {
    struct Case {
        const char* name;
        std::vector<Service> services;
        QString host;
        int port;
    };
    const Case cases[] = {
        {"no proxy on", {{false, number(8080), text("proxy.lan")}}, {}, 0},
        {"one proxy", {{true, number(8080), text("proxy.lan")}}, QStringLiteral("proxy.lan"), 8080},
        {"enable 1", {{number(1), number(3128), text("p")}}, QStringLiteral("p"), 3128},
        {"enable 0", {{number(0), number(3128), text("p")}}, {}, 0},
        {"enable as text", {{text("1"), number(3128), text("p")}}, {}, 0},
        {"port missing", {{true, kNone, text("p")}}, QStringLiteral("p"), 0},
        {"port as text", {{true, text("8080"), text("p")}}, QStringLiteral("p"), 0},
        {"host empty, port set", {{true, number(8080), text("")}}, {}, 8080},
        {"host taken as written", {{true, number(1), text(" p:9 ")}}, QStringLiteral(" p:9 "), 1},
        {"second host, first port",
         {{true, number(8080), text("first")}, {true, kNone, text("second")}},
         QStringLiteral("second"),
         8080},
        {"a link to nowhere ends the search",
         {{true, number(1), text("a"), false}, {true, number(8080), text("p")}},
         {},
         0},
        {"an entry that is not a dictionary is skipped",
         {{true, number(1), text("a"), true, false}, {true, number(8080), text("p")}},
         QStringLiteral("p"),
         8080},
    };
    for (const Case& c : cases) {
        SocketProxy socket;
        SetSocketProxy(socket, configOf(c.services));
        EXPECT_EQ(socket.host, c.host) << c.name;
        EXPECT_EQ(socket.port, c.port) << c.name;
    }
}

TEST(ProxyWalk, NothingIsClearedAndABrokenConfigurationSetsNothing) {
    SocketProxy socket{QStringLiteral("kept"), 81};
    SetSocketProxy(socket, configOf({{false, kNone, kNone}}));
    EXPECT_EQ(socket.host, QStringLiteral("kept"));
    EXPECT_EQ(socket.port, 81);

    NetworkConfig noSet = configOf({{true, number(8080), text("p")}});
    noSet.topLevel.clear();
    NetworkConfig setNotText = noSet;
    setNotText.topLevel[kCurrentSetKey] = number(1);
    NetworkConfig closed = configOf({{true, number(8080), text("p")}});
    closed.opened = false;
    for (const NetworkConfig& config : {noSet, setNotText, closed}) {
        SocketProxy fresh;
        SetSocketProxy(fresh, config);
        EXPECT_EQ(fresh.host, QString());
        EXPECT_EQ(fresh.port, 0);
    }
}

// On this platform the HTTP proxy is the environment's http_proxy, read alone: the proxy of
// https addresses and the exceptions list are not, so a feed host the exceptions name still
// goes through the HTTP proxy.
TEST(ProxyWalk, TheSystemsHttpProxyIsReadAlone) {
    const lanewise::testing::ScopedVariable https("https_proxy", "http://other.lan:9999");
    const lanewise::testing::ScopedVariable exceptions("no_proxy", "*");
    const lanewise::testing::ScopedVariable upperExceptions("NO_PROXY", "*");
    struct Case {
        const char* setting;
        QString host;
        int port;
    };
    const Case cases[] = {
        {"http://proxy.lan:3128", QStringLiteral("proxy.lan"), 3128},
        {"proxy.lan:8080", QStringLiteral("proxy.lan"), 8080},
        {"http://user:secret@proxy.lan:8080/", QStringLiteral("proxy.lan"), 8080},
        {"http://proxy.lan", QStringLiteral("proxy.lan"), 0},
        {"", {}, 0},
        {"socks5://proxy.lan:1080", {}, 0},
        {"http://:8080", {}, 0},
    };
    for (const Case& c : cases) {
        const lanewise::testing::ScopedVariable http("http_proxy", c.setting);
        SocketProxy socket;
        SetSocketProxy(socket, systemNetworkConfig());
        EXPECT_EQ(socket.host, c.host) << c.setting;
        EXPECT_EQ(socket.port, c.port) << c.setting;
    }
}

}  // namespace
}  // namespace lanewise::updater
