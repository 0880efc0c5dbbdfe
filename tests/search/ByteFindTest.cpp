// The byte finder on every level the processor has (the vector loops read ahead and must never
// report what lies past the end), and the block filter with its two regions.
#include "search/BinaryIO.h"
#include "search/ByteFind.h"
#include "search/Bitmap.h"
#include "search/Lanes.h"
#include "search/SearchText.h"
#include "search/TextBlocks.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

using namespace trelvanto::search;

namespace {

class FindLevelScope {
public:
    explicit FindLevelScope(FindLevel level) : previous_(findLevel()) { useFindLevel(level); }
    ~FindLevelScope() { useFindLevel(previous_); }

private:
    FindLevel previous_;
};

TEST(ByteFind, EveryLevelFindsWhatStdFindFinds) {
    std::mt19937 r(11);
    const std::string alphabet = "AB-1\n";
    for (FindLevel level : {FindLevel::Plain, FindLevel::Sse2, FindLevel::Avx2}) {
        FindLevelScope scope(level);
        for (int round = 0; round < 3000; ++round) {
            const auto length = std::uniform_int_distribution<std::size_t>(0, 150)(r);
            std::string text;
            for (std::size_t i = 0; i < length; ++i) {
                text += alphabet[std::uniform_int_distribution<std::size_t>(0, 4)(r)];
            }
            std::string needle;
            for (auto n = std::uniform_int_distribution<int>(1, 6)(r); n > 0; --n) {
                needle += alphabet[std::uniform_int_distribution<std::size_t>(0, 3)(r)];
            }
            // Bytes after the end that would complete a match must not count.
            std::string buffer = text + needle + std::string(kFindPadding, 'A');
            const auto from = std::uniform_int_distribution<std::size_t>(0, length)(r);
            const char* hit = findBytes(buffer.data() + from, buffer.data() + length, needle);
            const std::size_t expected = text.find(needle, from);
            if (expected == std::string::npos) {
                EXPECT_EQ(hit, nullptr) << text << " / " << needle;
            } else {
                ASSERT_NE(hit, nullptr) << text << " / " << needle;
                EXPECT_EQ(static_cast<std::size_t>(hit - buffer.data()), expected)
                    << text << " / " << needle;
            }
        }
    }
}

namespace {

// find() against std::string::find over each entry's region, with and without a restriction.
void expectFindsWhatAPlainSearchFinds(const TextBlocks& blocks,
                                      const std::vector<std::array<std::string, 3>>& parts,
                                      const std::vector<std::string>& needles, const Bitmap* among,
                                      Lanes* lanes) {
    const auto count = static_cast<std::uint32_t>(parts.size());
    for (const std::string& needle : needles) {
        for (TextBlocks::Region region :
             {TextBlocks::Region::Plain, TextBlocks::Region::Stripped}) {
            for (const Bitmap* restrict : std::vector<const Bitmap*>{nullptr, among}) {
                Bitmap found(count);
                blocks.find(needle, region, restrict, found, lanes);
                for (std::uint32_t i = 0; i < count; ++i) {
                    const std::string& a = parts[i][0];
                    const std::string& b = parts[i][1];
                    const std::string& c = parts[i][2];
                    const std::string searched =
                        region == TextBlocks::Region::Plain ? a + b : b + c;
                    const bool expected = (!restrict || restrict->test(i)) &&
                                          searched.find(needle) != std::string::npos;
                    ASSERT_EQ(found.test(i), expected) << needle << " entry " << i;
                    EXPECT_EQ(blocks.contains(i, needle, region),
                              searched.find(needle) != std::string::npos);
                }
            }
        }
    }
}

} // namespace

// Entries as a product keeps them: A codes with punctuation, B codes without, C A's codes bare.
TEST(TextBlocks, RegionsAndTheFilterAgreeWithAPlainSearch) {
    std::mt19937 r(5);
    TextBlocks::Builder builder;
    std::vector<std::array<std::string, 3>> parts;
    for (int i = 0; i < 3000; ++i) {
        const std::string code = "K" + std::to_string(i % 97) + "-" + std::to_string(i);
        const std::string plain = "P" + std::to_string(i * 7 % 1000);
        parts.push_back({code + "\n", plain + "\n", withoutCodePunctuation(code) + "\n"});
        builder.add(parts.back()[0], parts.back()[1], parts.back()[2]);
    }
    Lanes lanes(2);
    const TextBlocks blocks = builder.finish(&lanes);
    ASSERT_EQ(blocks.size(), 3000U);
    EXPECT_EQ(blocks.part(12, 0), parts[12][0]);
    EXPECT_EQ(blocks.part(12, 2), parts[12][2]);

    Bitmap among(3000);
    for (std::uint32_t i = 0; i < 3000; i += 3) {
        among.set(i);
    }
    // Short needles (a letter, a digit, a punctuation mark, two bytes) go by the byte classes.
    const std::vector<std::string> needles{"K1-", "K11", "12", "P7", "-29", "1-1", "K5-2999",
                                           "1",   "K",   "P",  "-",  "k",   "7-",  "Z"};
    expectFindsWhatAPlainSearchFinds(blocks, parts, needles, &among, &lanes);

    // The same blocks written to the index cache and read back answer the same.
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    BinaryWriter writer(file);
    blocks.write(writer);
    file.seek(0);
    BinaryReader reader(file);
    expectFindsWhatAPlainSearchFinds(TextBlocks::read(reader), parts, needles, &among, &lanes);
}

// Entries whose regions do not hold the same letters (a name in A, something else in C): a
// single letter is looked for in the region, not answered from what the whole entry holds.
TEST(TextBlocks, ShortNeedlesInRegionsThatHoldDifferentLetters) {
    TextBlocks::Builder builder;
    std::vector<std::array<std::string, 3>> parts;
    for (int i = 0; i < 1000; ++i) {
        parts.push_back({"AB" + std::to_string(i) + "\n", i % 2 ? "Q\n" : "",
                         i % 3 ? "XY-" + std::to_string(i % 10) + "\n" : ""});
        builder.add(parts.back()[0], parts.back()[1], parts.back()[2]);
    }
    const TextBlocks blocks = builder.finish(nullptr);
    expectFindsWhatAPlainSearchFinds(blocks, parts, {"A", "X", "Q", "5", "B5", "Y", "-"},
                                     nullptr, nullptr);
}

TEST(SearchText, OrderLikeQStringAndLikePatterns) {
    const QStringList texts{QStringLiteral("A"),      QStringLiteral("AB"), QStringLiteral("Ş"),
                            QStringLiteral("\uFB01"), QStringLiteral("𝄞"),  QStringLiteral("Z"),
                            QStringLiteral("")};
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            const int expected = a.compare(b);
            const int got = compareUtf16(a.toStdString(), b.toStdString());
            EXPECT_EQ(got < 0, expected < 0) << a.toStdString() << " " << b.toStdString();
            EXPECT_EQ(got == 0, expected == 0);
        }
    }
    EXPECT_TRUE(likeMatches(QStringLiteral("1010"), QStringLiteral("10%")));
    EXPECT_TRUE(likeMatches(QStringLiteral("AG1"), QStringLiteral("ag_")));
    EXPECT_TRUE(likeMatches(QStringLiteral("1%0"), QStringLiteral("1\\%0").remove(u'\\')));
    EXPECT_FALSE(likeMatches(QStringLiteral("1010"), QStringLiteral("10")));
    EXPECT_FALSE(likeMatches(QStringLiteral("İ1"), QStringLiteral("i_")));
    EXPECT_TRUE(likeMatches(QStringLiteral("𝄞X"), QStringLiteral("_x")));
    EXPECT_TRUE(startsWithLike(QStringLiteral("A_10"), QStringLiteral("a_")));
    EXPECT_FALSE(startsWithLike(QStringLiteral("AB10"), QStringLiteral("A_")));
}

} // namespace
