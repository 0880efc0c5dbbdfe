// The identity line of a client session and the keep-alive, as the presence service reads them.
#include "presence/IdentityLine.h"
#include "shell/ConnectionFactory.h"

using namespace trelvanto;
using namespace trelvanto::presence;

namespace {

TEST(IdentityLine, ReadsWhatTheClientSends) {
    const QString line =
        shell::applicationName(QStringLiteral("120.01.005"), 2, shell::versionText(3, 4, 0, 17));
    EXPECT_EQ(parseIdentity(line),
              (Identity{QStringLiteral("120.01.005"), 2, QStringLiteral("3.4.0.17"), line}));
}

TEST(IdentityLine, TellsIdentitiesFromOtherLines) {
    struct Case {
        const char* line;
        const char* code; // nullptr: not an identity line
        int terminal;
        const char* token = ""; // the sign-in's token after a blank; not part of the identity
    } cases[] = {
        {"P01.t1.v1.0.0.1", "P01", 1},
        {"A.tx.t3.v2.0.0.0", "A.tx", 3}, // the last ".t<n>.v" part is the terminal
        {"K.t12.v", "K", 12},            // a version may be missing
        {"PNG", nullptr, 0},
        {"", nullptr, 0},
        {".t1.v1", nullptr, 0},                                     // no code
        {"K.t.v1", nullptr, 0},                                     // no terminal
        {"K.t0.v1", nullptr, 0},                                    // terminal 0
        {"K.t1", nullptr, 0},                                       // no version part
        {"K K.t1.v1 x", nullptr, 0},                                // blank in the version
        {"123456789012345678901234567890123456.t1.v1", nullptr, 0}, // code of 36 characters
        {"P01.t1.v1.0.0.1 0123456789abcdef0123456789abcdef0123456789abcdef", "P01", 1,
         "0123456789abcdef0123456789abcdef0123456789abcdef"},
        {"K K.t1.v1 0123456789abcdef0123456789abcdef", "K K", 1,
         "0123456789abcdef0123456789abcdef"},
        {"P01.t1.v1 0123456789ABCDEF0123456789ABCDEF", nullptr, 0}, // upper-case: no token
        {"P01.t1.v1 0123456789abcdef", nullptr, 0},                 // too short for a token
    };
    for (const Case& c : cases) {
        const std::optional<Identity> id = parseIdentity(QString::fromLatin1(c.line));
        if (c.code == nullptr) {
            EXPECT_FALSE(id.has_value()) << c.line;
            continue;
        }
        ASSERT_TRUE(id.has_value()) << c.line;
        EXPECT_EQ(id->code, c.code) << c.line;
        EXPECT_EQ(id->terminal, c.terminal) << c.line;
        EXPECT_EQ(id->token, QString::fromLatin1(c.token)) << c.line;
        const QString recorded = *c.token ? id->line + u' ' + id->token : id->line;
        EXPECT_EQ(recorded, QString::fromLatin1(c.line)) << "the line is the identity alone";
    }
    EXPECT_TRUE(isKeepAlive(QStringLiteral("PNG")));
    EXPECT_FALSE(isKeepAlive(QStringLiteral("png")));
}

} // namespace
