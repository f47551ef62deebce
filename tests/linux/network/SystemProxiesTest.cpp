#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/network/SystemProxies.h"
#include "tests/linux/network/ProxyVariables.h"

namespace vantrel::linuxdesktop {
namespace {

constexpr const char* plain = "http://server.example/api/join";
constexpr const char* secure = "https://server.example/api/join";

class SystemProxiesTest : public testing::Test {
  protected:
    // The first proxy for the address, such as "http proxy.example:3128"; "none" for the server itself.
    static std::string proxy(const std::string& address) {
        const auto found = SystemProxies().queryProxy(QNetworkProxyQuery(QUrl(QString::fromStdString(address))));
        if (found.isEmpty()) return "nothing at all";
        const QNetworkProxy& first = found.front();
        if (first.type() == QNetworkProxy::NoProxy) return "none";
        const char* scheme = first.type() == QNetworkProxy::HttpProxy     ? "http"
                             : first.type() == QNetworkProxy::Socks5Proxy ? "socks5"
                                                                          : "other";
        return std::string(scheme) + " " + first.hostName().toStdString() + ":" + std::to_string(first.port());
    }

    // The same while one variable is set.
    static std::string proxyWith(const std::string& name, const std::string& value, const std::string& address) {
        ProxyVariables alone;
        alone.set(name, value);
        return proxy(address);
    }

    ProxyVariables variables;
};

TEST_F(SystemProxiesTest, AreNoneWhereTheUserNamesNone) {
    EXPECT_EQ(proxy(plain), "none");
    EXPECT_EQ(proxy(secure), "none");
}

TEST_F(SystemProxiesTest, AreTheEnvironmentsInEitherCase) {
    for (const char* name : {"http_proxy", "HTTP_PROXY"}) {
        EXPECT_EQ(proxyWith(name, "http://proxy.example:3128", plain), "http proxy.example:3128") << name;
    }
    for (const char* name : {"https_proxy", "HTTPS_PROXY"}) {
        EXPECT_EQ(proxyWith(name, "http://proxy.example:3128/", secure), "http proxy.example:3128") << name;
    }
    EXPECT_EQ(proxyWith("http_proxy", "socks5://proxy.example:9050", plain), "socks5 proxy.example:9050");
    variables.set("HTTP_PROXY", "http://capital.example:1");
    variables.set("http_proxy", "http://small.example:2");
    EXPECT_EQ(proxy(plain), "http small.example:2");
}

TEST_F(SystemProxiesTest, ForHTTPSAreItsOwnAndElseThoseOfHTTPButNotTheOtherWayRound) {
    EXPECT_EQ(proxyWith("http_proxy", "http://proxy.example:1", secure), "http proxy.example:1");
    EXPECT_EQ(proxyWith("https_proxy", "http://proxy.example:1", plain), "none");
    variables.set("http_proxy", "http://proxy.example:1");
    variables.set("https_proxy", "http://secure.example:2");
    EXPECT_EQ(proxy(plain), "http proxy.example:1");
    EXPECT_EQ(proxy(secure), "http secure.example:2");
}

TEST_F(SystemProxiesTest, AreAskedWithTheNameAndPasswordOfTheVariable) {
    variables.set("http_proxy", "http://maria:p%40ss%3Aword@proxy.example:3128");
    const auto found = SystemProxies().queryProxy(QNetworkProxyQuery(QUrl(plain)));
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.front().user(), "maria");
    EXPECT_EQ(found.front().password(), "p@ss:word");
    EXPECT_EQ(found.front().hostName(), "proxy.example");
}

TEST_F(SystemProxiesTest, AreNeverAskedForThisComputer) {
    variables.set("http_proxy", "http://proxy.example:3128");
    variables.set("https_proxy", "http://proxy.example:3128");
    for (const char* host : {"localhost", "LocalHost", "localhost.", "a.localhost", "127.0.0.1", "127.1", "127.200.3.4",
                             "[::1]", "[0:0:0:0:0:0:0:1]", "[::ffff:127.0.0.1]"}) {
        EXPECT_EQ(proxy("http://" + std::string(host) + ":8080/"), "none") << host;
        EXPECT_EQ(proxy("https://" + std::string(host) + "/"), "none") << host;
    }
    for (const char* host : {"localhost.example", "notlocalhost", "127.0.0.1.example", "128.0.0.1", "[::2]"}) {
        EXPECT_EQ(proxy("http://" + std::string(host) + "/"), "http proxy.example:3128") << host;
    }
}

TEST_F(SystemProxiesTest, AreNotAskedForWhatNoProxyNamesInEitherCase) {
    variables.set("http_proxy", "http://proxy.example:3128");
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        for (const char* value : {"server.example", ".example", "*.example", "other.example,server.example",
                                  "other.example, server.example", "server.example:80"}) {
            ProxyVariables alone;
            alone.set("http_proxy", "http://proxy.example:3128");
            alone.set(name, value);
            EXPECT_EQ(proxy(plain), "none") << name << "=" << value;
        }
        for (const char* value : {"", "other.example", "erver.example", ".server.example", "server.example:81"}) {
            ProxyVariables alone;
            alone.set("http_proxy", "http://proxy.example:3128");
            alone.set(name, value);
            EXPECT_EQ(proxy(plain), "http proxy.example:3128") << name << "=" << value;
        }
    }
    variables.set("http_proxy", "http://proxy.example:3128");
    variables.set("no_proxy", "10.0.0.0/8");
    EXPECT_EQ(proxy("http://10.1.2.3/"), "none");
    EXPECT_EQ(proxy("http://11.1.2.3/"), "http proxy.example:3128");
}

TEST_F(SystemProxiesTest, HaveTheirKindsPortWhereNoneIsNamed) {
    for (const char* value : {"http://proxy.example", "http://proxy.example/",
                              "http://proxy.example:", "http://proxy.example:many", "http://proxy.example:99999"}) {
        EXPECT_EQ(proxyWith("http_proxy", value, plain), "http proxy.example:80") << value;
    }
    EXPECT_EQ(proxyWith("http_proxy", "socks5://proxy.example", plain), "socks5 proxy.example:1080");
}

TEST_F(SystemProxiesTest, AreNoneWhereTheVariableNamesNoHost) {
    for (const char* value : {"", " ", "%%%", "http", "http:", "http://", "http:///", "http://:3128", "//proxy.example",
                              "proxy.example:3128", "127.0.0.1:3128", "direct://"}) {
        EXPECT_EQ(proxyWith("http_proxy", value, plain), "none") << "'" << value << "'";
    }
}

}  // namespace
}  // namespace vantrel::linuxdesktop
