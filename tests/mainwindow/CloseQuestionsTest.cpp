// The close questions, and HataKontrol's classification of lost-connection errors.
#include "shell/CloseQuestions.h"
#include "db/DbError.h"
#include "shell/ErrorClassifier.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace trelvanto;
using namespace trelvanto::shell;

namespace {

// Table-driven: each row fixes the sign-in state, the site's basket setting and the basket probe,
// then checks the single question asked, the close result and whether the basket page opened.
TEST(CloseQuestions, AskWhatTheSessionAndTheBasketCallFor) {
    const QString basketQuestion =
        QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
    const QString exit = QStringLiteral("Programdan çıkılacak eminmisiniz?.");
    const struct {
        const char* name;
        bool girisYapildi;
        bool isSepetSorgu;
        std::optional<bool> basketHasItems; // nullopt: no basket known yet
        std::optional<bool> answer;         // nullopt: no question expected
        bool closes;
        QString question;
        // Only the "basket with items, Hayır" row expects the basket page to open; declining the
        // plain exit question never opens it.
        bool basketOpened;
    } cases[] = {
        {"no session", false, true, true, std::nullopt, true, {}, false},
        {"basket with items, Evet", true, true, true, true, true, basketQuestion, false},
        {"basket with items, Hayır", true, true, true, false, false, basketQuestion, true},
        {"empty basket, Evet", true, true, false, true, true, exit, false},
        {"empty basket, Hayır", true, true, false, false, false, exit, false},
        {"site does not ask about baskets", true, false, true, true, true, exit, false},
        {"no basket yet", true, true, std::nullopt, false, false, exit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInteraction interaction;
        // Rows that expect no question queue no answer, so the "no session" row closes without
        // consulting the interaction at all.
        if (c.answer)
            interaction.answers.enqueue(*c.answer);
        bool basketOpened = false;
        int basketChecks = 0;
        BasketProbe basket;
        basket.openBasketPage = [&] { basketOpened = true; };
        // With nullopt the probe's hasItems stays unset; the "no basket yet" row shows this falls
        // back to the plain exit question, not the basket question.
        if (c.basketHasItems) {
            basket.hasItems = [&] {
                // Counts probe calls so the last check can prove the basket was never asked about.
                ++basketChecks;
                return *c.basketHasItems;
            };
        }

        EXPECT_EQ(FormCloseQuery(c.girisYapildi, c.isSepetSorgu, interaction, basket), c.closes);

        // At most one question is expected per close: either the basket question or the exit
        // question, never both.
        EXPECT_EQ(interaction.questions,
                  c.question.isEmpty() ? QStringList{} : QStringList{c.question});
        EXPECT_EQ(basketOpened, c.basketOpened);
        EXPECT_TRUE(interaction.messages.isEmpty());
        // Where the basket question can apply, the probe count is left unchecked.
        if (!c.isSepetSorgu || !c.girisYapildi) {
            EXPECT_EQ(basketChecks, 0) << "the basket is only looked at when it matters";
        }
    }
}

TEST(ErrorClassifier, TheSixTextsMarkALostConnectionWhereverTheyAppear) {
    for (const QString& text : lostConnectionTexts()) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(HataKontrol(text));
        // The texts are matched as substrings, so a prefix and a trailing code still classify as
        // lost.
        EXPECT_TRUE(HataKontrol(QStringLiteral("Hata: ") + text + QStringLiteral(" (kod 17)")));
        EXPECT_TRUE(
            HataKontrol(std::runtime_error(QString(QStringLiteral("x ") + text).toStdString())));
    }
    // Pins the list at six entries so adding or dropping one fails here.
    EXPECT_EQ(lostConnectionTexts().size(), 6);
    EXPECT_TRUE(HataKontrol(QStringLiteral("[DBNETLIB][ConnectionWrite (send()).]")));
    EXPECT_TRUE(HataKontrol(QStringLiteral("Socket Error # 10054 Connection reset by peer.")));

    // Near misses and the empty string must not count as a lost connection.
    for (const char* other :
         {"Bağlantı başarılı", "CANNOT PERFORM THIS OPERATION ON A CLOSED DATASET",
          "Socket Error # 10060", "Parametre nesnesi hatalı", "", "unique constraint failed"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(HataKontrol(QString::fromUtf8(other)));
    }
}

TEST(ErrorClassifier, DatabaseErrorsCountByTheirFlagAndBothTexts) {
    // The third argument sets the lost-connection flag, which is enough even though the message
    // matches none of the texts.
    EXPECT_TRUE(HataKontrol(db::DbError(QStringLiteral("server closed the connection"), {}, true)))
        << "the database layer's own lost-connection flag";
    // The second text alone carries the match here.
    EXPECT_TRUE(HataKontrol(db::DbError(QStringLiteral("Sorgu çalıştırılamadı"),
                                        QStringLiteral("[DBNETLIB][ConnectionRead (recv()).]"))))
        << "the server's own words";
    EXPECT_TRUE(HataKontrol(db::DbError(QStringLiteral("Bağlantı başarısız oldu"))));
    // Neither text matches, so a constraint failure is not treated as a lost connection.
    EXPECT_FALSE(HataKontrol(
        db::DbError(QStringLiteral("UNIQUE constraint failed"), QStringLiteral("tb_sepet.ID"))));
}

} // namespace
