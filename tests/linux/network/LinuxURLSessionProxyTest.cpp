#include <atomic>
#include <string>

#include "tests/linux/network/OneAnswerServer.h"
#include "tests/linux/network/ProxyVariables.h"
#include "tests/linux/network/URLSessionTest.h"

namespace vantrel::linuxdesktop {
namespace {

// No name server knows this name (RFC 2606), so only a proxy can use it.
constexpr const char* unknownHost = "http://server.invalid/api/join?code=1";
const std::string closed = "://127.0.0.1:1";
const std::string nowhere = "://proxy.invalid:3128";
constexpr const char* answer = "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\nproxied";

class LinuxURLSessionProxy : public URLSessionTest {
  protected:
    void SetUp() override {
        URLSessionTest::SetUp();
        server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            ++direct;
            response.set_content("direct", "text/plain");
        });
    }

    // This computer, by an address that is not a loopback address.
    std::string proxiedAddress() const { return "http://0.0.0.0:" + std::to_string(port) + "/"; }

    static bool begins(const std::string& text, const std::string& beginning) { return text.rfind(beginning, 0) == 0; }

    ProxyVariables variables;
    std::atomic<int> direct = 0;
};

TEST_F(LinuxURLSessionProxy, SendsTheProxyTheWholeAddressOfAnHTTPRequest) {
    const OneAnswerServer proxy(answer);
    variables.set("http_proxy", proxy.address());
    URLRequest post = request(unknownHost, "POST");
    post.headers = {{"Content-Type", "application/json"}};
    post.body = "{}";
    const URLReply reply = this->reply(post);
    EXPECT_EQ(reply.statusCode, 200);
    EXPECT_EQ(reply.data, "proxied");
    EXPECT_EQ(proxy.requestCount(), 1);
    const std::string sent = proxy.newestRequest();
    EXPECT_TRUE(begins(sent, "POST http://server.invalid/api/join?code=1 HTTP/1.1\r\n")) << sent;
    EXPECT_NE(sent.find("\r\nHost: server.invalid\r\n"), std::string::npos) << sent;
}

TEST_F(LinuxURLSessionProxy, LeavesTheAddressForTheProxyAsItIsWithoutUserAndFragment) {
    const OneAnswerServer proxy(answer);
    variables.set("http_proxy", proxy.address());
    EXPECT_EQ(reply(request("http://maria:parola@server.invalid:81//a/../%41%2fB?x//#y")).data, "proxied");
    const std::string sent = proxy.newestRequest();
    EXPECT_TRUE(begins(sent, "GET http://server.invalid:81//a/../%41%2fB?x// HTTP/1.1\r\n")) << sent;
    EXPECT_EQ(sent.find("Authorization"), std::string::npos) << sent;
    EXPECT_EQ(reply(request("http://server.invalid?x")).data, "proxied");
    EXPECT_TRUE(begins(proxy.newestRequest(), "GET http://server.invalid/?x HTTP/1.1\r\n")) << proxy.newestRequest();
}

TEST_F(LinuxURLSessionProxy, AsksTheProxyForATunnelToAnHTTPSServerAndShowsItNothingElse) {
    const OneAnswerServer proxy("HTTP/1.1 200 Connection established\r\n\r\nno TLS at all, whatever is said");
    variables.set("HTTPS_PROXY", proxy.address());
    EXPECT_EQ(errorOf(reply(request("https://server.invalid/api/join?code=1"))),
              "Si è verificato un errore SSL, impossibile stabilire una connessione protetta al server.");
    EXPECT_EQ(proxy.requestCount(), 1);
    const std::string sent = proxy.newestRequest();
    EXPECT_TRUE(begins(sent, "CONNECT server.invalid:443 HTTP/1.1\r\n")) << sent;
    EXPECT_EQ(sent.find("join"), std::string::npos) << sent;
}

TEST_F(LinuxURLSessionProxy, FailsWhenTheProxyRefusesTheTunnel) {
    const OneAnswerServer proxy("HTTP/1.1 403 Forbidden\r\nContent-Length: 2\r\n\r\n{}");
    variables.set("https_proxy", proxy.address());
    EXPECT_EQ(errorOf(reply(request("https://server.invalid/"))), "Impossibile connettersi al server.");
    EXPECT_TRUE(begins(proxy.newestRequest(), "CONNECT "));
}

TEST_F(LinuxURLSessionProxy, NeverAsksTheProxyForThisComputer) {
    const OneAnswerServer proxy(answer);
    variables.set("http_proxy", proxy.address());
    EXPECT_EQ(reply(request(address("/"))).data, "direct");
    EXPECT_EQ(reply(request("http://localhost:" + std::to_string(port) + "/")).data, "direct");
    EXPECT_EQ(proxy.requestCount(), 0);
    EXPECT_EQ(reply(request(proxiedAddress())).data, "proxied");
}

TEST_F(LinuxURLSessionProxy, LeavesTheProxyOutForAHostThatNoProxyNames) {
    const OneAnswerServer proxy(answer);
    variables.set("http_proxy", proxy.address());
    variables.set("no_proxy", "0.0.0.0,server.invalid");
    EXPECT_EQ(reply(request(proxiedAddress())).data, "direct");
    EXPECT_EQ(errorOf(reply(request(unknownHost))), "Impossibile trovare un server con il nome host specificato.");
    EXPECT_EQ(proxy.requestCount(), 0);
}

TEST_F(LinuxURLSessionProxy, GoesToTheServerItselfWhereTheVariableNamesNoHost) {
    for (const char* value : {"", "%%%", "http://", "http://:3128"}) {
        variables.set("http_proxy", value);
        EXPECT_EQ(reply(request(proxiedAddress())).data, "direct") << value;
    }
}

TEST_F(LinuxURLSessionProxy, NeverGoesRoundAProxyThatIsNotThere) {
    variables.set("http_proxy", "http://127.0.0.1:1");
    EXPECT_EQ(errorOf(reply(request(proxiedAddress()))), "Impossibile connettersi al server.");
    EXPECT_EQ(direct, 0);
    variables.set("http_proxy", "http://proxy.invalid:3128");
    EXPECT_EQ(errorOf(reply(request(proxiedAddress()))), "Impossibile trovare un server con il nome host specificato.");
    EXPECT_EQ(direct, 0);
}

TEST_F(LinuxURLSessionProxy, FailsInItalianWithAProxyOfAnyKindThatIsNotThere) {
    for (const char* kind : {"http", "socks5"}) {
        for (const char* address : {"https://server.invalid/", "http://server.invalid/"}) {
            const std::string which = std::string(kind) + " for " + address;
            for (const char* variable : {"https_proxy", "http_proxy"}) variables.set(variable, kind + closed);
            EXPECT_EQ(errorOf(reply(request(address))), "Impossibile connettersi al server.") << which;
            for (const char* variable : {"https_proxy", "http_proxy"}) variables.set(variable, kind + nowhere);
            EXPECT_EQ(errorOf(reply(request(address))), "Impossibile trovare un server con il nome host specificato.")
                << which;
        }
    }
}

TEST_F(LinuxURLSessionProxy, IsTimedOutWithAProxyThatDoesNotAnswerATunnel) {
    const OneAnswerServer silent("", OneAnswerServer::Afterwards::waits);
    variables.set("https_proxy", silent.address());
    URLRequest get = request("https://server.invalid/");
    get.timeoutInterval = 0.5;
    EXPECT_EQ(errorOf(reply(get)), "La richiesta è scaduta.");
    EXPECT_EQ(silent.requestCount(), 1);
}

TEST_F(LinuxURLSessionProxy, LosesTheConnectionToAProxyThatHangsUpBeforeTheTunnel) {
    const OneAnswerServer proxy("");
    variables.set("https_proxy", proxy.address());
    EXPECT_EQ(errorOf(reply(request("https://server.invalid/"))), "La connessione di rete è stata persa.");
    EXPECT_EQ(proxy.requestCount(), 1);
}

TEST_F(LinuxURLSessionProxy, AsksAnewForEveryHopOfARedirect) {
    const OneAnswerServer proxy("HTTP/1.1 302 Found\r\nLocation: " + address("/") + "\r\nContent-Length: 0\r\n\r\n");
    variables.set("http_proxy", proxy.address());
    EXPECT_EQ(reply(request(unknownHost)).data, "direct");
    EXPECT_EQ(proxy.requestCount(), 1);
    EXPECT_EQ(direct, 1);
}

TEST_F(LinuxURLSessionProxy, TakesWhatTheProxySaysForTheReply) {
    const OneAnswerServer proxy("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 4\r\n\r\ngone");
    variables.set("http_proxy", proxy.address());
    const URLReply reply = this->reply(request(unknownHost));
    EXPECT_EQ(reply.statusCode, 502);
    EXPECT_EQ(reply.data, "gone");
}

TEST_F(LinuxURLSessionProxy, TellsAProxyThatAsksForItTheNameAndPasswordToTunnel) {
    const OneAnswerServer proxy(
        "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"proxy\"\r\n"
        "Content-Length: 0\r\nConnection: close\r\n\r\n");
    const std::string place = proxy.address().substr(std::string("http://").size());
    variables.set("https_proxy", "http://maria:parola@" + place);
    EXPECT_NE(errorOf(reply(request("https://server.invalid/"))), "(none)");
    const std::string sent = proxy.newestRequest();
    EXPECT_TRUE(begins(sent, "CONNECT server.invalid:443 HTTP/1.1\r\n")) << sent;
    // Base64 of "maria:parola".
    EXPECT_NE(sent.find("\r\nProxy-Authorization: Basic bWFyaWE6cGFyb2xh\r\n"), std::string::npos) << sent;
}

}  // namespace
}  // namespace vantrel::linuxdesktop
