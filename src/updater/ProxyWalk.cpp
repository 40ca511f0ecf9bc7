/*
 * Finds the HTTP proxy for an updater socket by walking a tree of typed dictionaries, and builds
 * that tree from the http_proxy environment variable. SetSocketProxy goes from the current set's
 * path to its services and hands them in turn to FindProxyInNetworkService, which writes host and
 * port into the caller's SocketProxy. A missing or wrongly typed step leaves the socket as it was
 * up to then. systemNetworkConfig reads the environment at each call, and its keys and paths have
 * to match those the walk looks up.
 */
#include "updater/ProxyWalk.h"

#include <QUrl>

namespace lanewise::updater {

namespace {

// Null stands for an absent value, a value of another type and an empty dictionary pointer alike,
// so callers need one test.
std::shared_ptr<ProxyDict> asDict(const ProxyValue* v) {
    if (!v) {
        return nullptr;
    }
    const auto* d = std::get_if<std::shared_ptr<ProxyDict>>(v);
    return d ? *d : nullptr;
}

const QString* asText(const ProxyValue* v) {
    return v ? std::get_if<QString>(v) : nullptr;
}

// False: the search ends here.
bool FindProxyInNetworkService(SocketProxy& socket, const ProxyValue& entry,
                               const NetworkConfig& config) {
    const auto service = asDict(&entry);
    if (!service) {
        return true;
    }
    const QString* link = asText(service->value(kLinkKey));
    if (!link) {
        return true;
    }
    const auto found = config.paths.find(*link);
    if (found == config.paths.end() || !found->second) {
        return false;
    }
    const auto proxies = asDict(found->second->value(kProxiesKey));
    if (!proxies) {
        return true;
    }
    // The switch may be a boolean or a number, where any number but 0 is on; a missing one or
    // another type counts as off.
    bool on = false;
    if (const ProxyValue* enable = proxies->value(kHttpEnableKey)) {
        if (const bool* b = std::get_if<bool>(enable)) {
            on = *b;
        } else if (const auto* n = std::get_if<std::int64_t>(enable)) {
            on = *n != 0;
        }
    }
    if (!on) {
        return true;
    }
    std::int64_t port = 0;
    if (const ProxyValue* p = proxies->value(kHttpPortKey)) {
        if (const auto* n = std::get_if<std::int64_t>(p)) {
            port = *n;
        }
    }
    const QString* host = asText(proxies->value(kHttpProxyKey));
    if (host && !host->isEmpty()) {
        socket.host = *host;
    }
    // Host and port are written separately: a service that names a host but no port keeps the port
    // of an earlier one. A port of 70000 becomes 65535, which still fits the 16 bits updaterProxy
    // casts it to.
    if (port > 0) {
        socket.port = int(std::min<std::int64_t>(port, 65535));
    }
    return true;
}

}  // namespace

// A linear search, so the first of two equal keys wins. The pointer leads into entries and holds
// only while that vector is unchanged.
const ProxyValue* ProxyDict::value(const QString& key) const {
    for (const auto& [k, v] : entries) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

void SetSocketProxy(SocketProxy& socket, const NetworkConfig& config) {
    if (!config.opened) {
        return;
    }
    const auto top = config.topLevel.find(kCurrentSetKey);
    if (top == config.topLevel.end()) {
        return;
    }
    const QString* currentSet = asText(&top->second);
    if (!currentSet) {
        return;
    }
    const auto set = config.paths.find(*currentSet);
    if (set == config.paths.end() || !set->second) {
        return;
    }
    const auto network = asDict(set->second->value(QStringLiteral("Network")));
    if (!network) {
        return;
    }
    const auto services = asDict(network->value(QStringLiteral("Service")));
    if (!services) {
        return;
    }
    const std::size_t count = services->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!FindProxyInNetworkService(socket, services->entries[i].second, config)) {
            return;
        }
    }
}

NetworkConfig systemNetworkConfig() {
    NetworkConfig config;
    auto proxies = std::make_shared<ProxyDict>();
    const QString setting = qEnvironmentVariable("http_proxy").trimmed();
    const QUrl proxy(setting.contains(QLatin1String("://")) ? setting
                                                            : QStringLiteral("http://") + setting);
    const bool on = !setting.isEmpty() && proxy.isValid() &&
                    proxy.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 &&
                    !proxy.host().isEmpty();
    proxies->entries = {{kHttpEnableKey, on}};
    if (on) {
        // No port named: none is set, and the proxy is reached on 80.
        if (proxy.port() > 0) {
            proxies->entries.emplace_back(kHttpPortKey, std::int64_t(proxy.port()));
        }
        proxies->entries.emplace_back(kHttpProxyKey, proxy.host());
    }
    auto serviceDict = std::make_shared<ProxyDict>();
    serviceDict->entries = {{kProxiesKey, proxies}};
    auto link = std::make_shared<ProxyDict>();
    link->entries = {{kLinkKey, QStringLiteral("/NetworkServices/system")}};
    auto servicesDict = std::make_shared<ProxyDict>();
    servicesDict->entries = {{QStringLiteral("system"), link}};
    auto network = std::make_shared<ProxyDict>();
    network->entries = {{QStringLiteral("Service"), servicesDict}};
    auto set = std::make_shared<ProxyDict>();
    set->entries = {{QStringLiteral("Network"), network}};
    // The walk starts here: CurrentSet names the set's path, and the link under Service names the
    // service's. Each string has to equal its key in paths, or the search ends with no proxy.
    config.topLevel[kCurrentSetKey] = QStringLiteral("/Sets/current");
    config.paths[QStringLiteral("/Sets/current")] = set;
    config.paths[QStringLiteral("/NetworkServices/system")] = serviceDict;
    return config;
}

}  // namespace lanewise::updater
