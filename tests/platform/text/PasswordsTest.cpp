// The one password rule: every form a password can take in an address is found, and every spelling
// of one is masked in a line, the log's included.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/text/Passwords.h"

namespace fh {
namespace {

TEST(Passwords, EveryFormInAnAddressIsFound) {
    struct Case {
        const char* url;
        const char* found;  // "" when the address carries no password
    } cases[] = {
        {"https://script.example/exec", ""},
        {"https://script.example/exec?ssid=1&sheet=Config", ""},
        {"https://script.example/exec?bypass=1&passes=2&pas=3", ""},
        {"https://script.example/exec#pass=1", ""},  // a fragment is never sent
        {"https://u:pw@script.example/exec", "user info"},
        {"https://token@script.example/exec", "user info"},
        {"https://u:pw@script.example:8443", "user info"},
        {"https://script.example/exec?pass=pw", "'pass'"},
        {"https://script.example/exec?pass=", "'pass'"},
        {"https://script.example/exec?a=1&PASS=pw", "'PASS'"},
        {"https://script.example/exec?a=1;Pass=pw", "'Pass'"},
        {"https://script.example/exec?%70ass=pw", "'%70ass'"},
        {"https://script.example/exec?%50%41%53%53=pw", "'%50%41%53%53'"},
        {"https://script.example/exec?pa%73s=pw", "'pa%73s'"},
        {"https://script.example/exec?password=pw", "'password'"},
        {"https://script.example/exec?pass", "'pass'"},  // a key without a value still names one
    };
    for (const Case& c : cases) {
        const std::string found = passwordInAddress(c.url);
        if (*c.found == '\0')
            EXPECT_EQ(found, "") << c.url;
        else
            EXPECT_NE(found.find(c.found), std::string::npos) << c.url << " -> " << found;
    }
}

TEST(Passwords, EverySpellingIsMaskedInALine) {
    const std::vector<std::string> secrets = {"s3cret&pass=x y/"};
    struct Case {
        const char* what;
        std::string line;
        std::string masked;
    } cases[] = {
        {"as it is", "answer: s3cret&pass=x y/ end", "answer: *** end"},
        {"upper-case percent-encoding", "s3cret%26pass%3Dx%20y%2F", "***"},
        {"lower-case percent-encoding", "echo s3cret%26pass%3dx%20y%2f!", "echo ***!"},
        {"every byte encoded", "%73%33%63%72%65%74%26%70%61%73%73%3d%78%20%79%2f", "***"},
        {"encoded twice", "s3cret%2526pass%253Dx%2520y%252F", "***"},
        {"JSON-escaped", "[\"s3cret\\u0026pass=x y\\/\"]", "[\"***\"]"},
        {"a space as +", "q=s3cret%26pass%3Dx+y%2F", "q=***"},
        {"user info", "GET https://me:hunter2@host/exec failed", "GET https://***@host/exec failed"},
        {"user info, encoded", "https%3a%2f%2fme%3ahunter2%40host%2fexec", "https%3a%2f%2f***%40host%2fexec"},
        {"a pass key", "https://h/exec?ssid=1&pass=hunter2&action=GetData",
         "https://h/exec?ssid=1&pass=***&action=GetData"},
        {"a pass key in capitals, encoded", "https://h/exec?%70ASS=hunter2", "https://h/exec?%70ASS=***"},
        {"a whole address, lower-case percent-encoded",
         "https%3a%2f%2fh%2fexec%3fssid%3d1%26pass%3dhunter2%26action%3dGetData",
         "https%3a%2f%2fh%2fexec%3fssid%3d1%26pass%3d***%26action%3dGetData"},
        {"a password key", "?password=hunter2", "?password=***"},
        {"an empty value stays as it is", "https://h/exec?ssid=1&pass=&action=GetData",
         "https://h/exec?ssid=1&pass=&action=GetData"},
        {"nothing to mask", "Connection error after10seconds: timed out",
         "Connection error after10seconds: timed out"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maskPasswords(c.line, secrets), c.masked) << c.what;
}

TEST(Passwords, TheLogMasksWhatItIsToldOfInEveryLine) {
    LogCapture log;
    Log::keepSecret("Pw-9ugx");
    Log::keepSecret("");
    Log::info("debug: https://h/exec?pass=Pw-9ugx");
    Log::warning("answer echoed pw%2D9ugx and Pw%2d9ugx");
    Log::error("user info https://a:b@h/");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"debug: https://h/exec?pass=***",
                                                     "W: answer echoed pw%2D9ugx and ***",
                                                     "E: user info https://***@h/"}));
}

}  // namespace
}  // namespace fh
