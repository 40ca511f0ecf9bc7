#pragma once
// The search for the system's HTTP proxy over the network configuration, as a pure walk over
// a small typed tree, and its source on this platform.

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace lanewise::updater {

struct ProxyDict;
using ProxyValue =
    std::variant<std::monostate, bool, std::int64_t, QString, std::shared_ptr<ProxyDict>>;

// A dictionary keeps its values in listing order.
struct ProxyDict {
    std::vector<std::pair<QString, ProxyValue>> entries;
    const ProxyValue* value(const QString& key) const;
};

struct NetworkConfig {
    bool opened = true;
    std::map<QString, ProxyValue> topLevel;
    // The dictionaries reachable by path.
    std::map<QString, std::shared_ptr<ProxyDict>> paths;
};

inline const QString kCurrentSetKey = QStringLiteral("CurrentSet");
inline const QString kLinkKey = QStringLiteral("__LINK__");
inline const QString kProxiesKey = QStringLiteral("Proxies");
inline const QString kHttpEnableKey = QStringLiteral("HTTPEnable");
inline const QString kHttpPortKey = QStringLiteral("HTTPPort");
inline const QString kHttpProxyKey = QStringLiteral("HTTPProxy");

// The proxy a socket carries: an empty host is none; port 0 is the default port, 80.
struct SocketProxy {
    QString host;
    int port = 0;
};

// Walks the current set's services in listing order; every service with its HTTP proxy on
// overwrites what an earlier one set. Nothing is ever cleared, and a link that leads to no
// dictionary ends the search with what was set before it.
void SetSocketProxy(SocketProxy& socket, const NetworkConfig& config);

// This platform's configuration: one service holding its HTTP proxy setting, the
// environment's http_proxy (on when it names a host, over http or no scheme given). The
// exceptions (no_proxy) and the proxies of other schemes (https_proxy) are not read, nor a
// user name or password in it.
NetworkConfig systemNetworkConfig();

}  // namespace lanewise::updater
