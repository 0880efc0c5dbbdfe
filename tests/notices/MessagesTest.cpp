// The scrolling text, the announcements and their records, the representatives' notices, the
// pending-order notifier's decision, the request form and the notification sound.
#include "NoticeFixture.h"

#include "notices/Announcements.h"
#include "notices/NotificationSound.h"
#include "notices/PendingOrderNotice.h"
#include "notices/RequestForm.h"
#include "notices/ScrollingText.h"
#include "orders/ApprovalList.h"
#include "shell/ProgramUser.h"
#include "support/ScriptedInteraction.h"

#include <QDataStream>

namespace trelvanto::notices_test {
namespace {

using namespace trelvanto::notices;

// With no representative code, siteOf signs this audience in as customer 120.01.001. Its last
// value appears as terminal_no 2 in the announcement records the test expects.
const NoticeAudience kCustomer{QString(), QStringLiteral("120.01.001"), 2};
// The empty account makes siteOf sign in as representative P07. His records carry terminal_no 1
// and "P07" as musteri_id.
const NoticeAudience kRepresentative{QStringLiteral("P07"), QString(), 1};

class MessagesSiteTest : public NoticeSiteTest {
protected:
    // Turns each TB_REKLAMDETAY row, in reklam_id order, into {reklam_id, terminal_no, musteri_id,
    // time-present}. A whole table can then be compared against one list literal. The last value
    // is a bool, true once GOSTERIM_ZAMANI is set, so tests never depend on the clock.
    QList<QVariantList> records() {
        QList<QVariantList> out;
        for (const db::Row& row : db->query(QStringLiteral(
                 "SELECT reklam_id, terminal_no, musteri_id, GOSTERIM_ZAMANI FROM TB_REKLAMDETAY "
                 "ORDER BY reklam_id")))
            out << QVariantList{row.toInt(QStringLiteral("reklam_id")),
                                row.toInt(QStringLiteral("terminal_no")),
                                row.text(QStringLiteral("musteri_id")),
                                !row.isNull(QStringLiteral("GOSTERIM_ZAMANI"))};
        return out;
    }
};

// The customer gets the "T" text and the "M" text with no account. He does not get the "M" text
// bound to 120.01.999, nor the "P" one. The representative gets the "T" text and the "P" one.
TEST_P(MessagesSiteTest, TheScrollingTextIsReadAgainOnceYYaziTekrarPassesAreDone) {
    scrolling(QStringLiteral("Herkese"), 12);
    scrolling(QStringLiteral("Müşterilere"), 0, "M");
    scrolling(QStringLiteral("Başka müşteriye"), 5, "M", QStringLiteral("120.01.999"));
    scrolling(QStringLiteral("Plasiyerlere"), 7, "P");

    std::vector<ScrollingLine> forCustomer = readScrollingText(siteOf(kCustomer), kCustomer);
    ASSERT_EQ(forCustomer.size(), 2u);
    EXPECT_EQ(forCustomer[0].yazi, QStringLiteral("Herkese"));
    // A sure of 12 becomes 12000 ms. The second line has sure 0 and is raised to 1000.
    EXPECT_EQ(forCustomer[0].intervalMs(), 12000);
    EXPECT_EQ(forCustomer[1].intervalMs(), 1000) << "never less than a second";
    const std::vector<ScrollingLine> forRepresentative =
        readScrollingText(siteOf(kRepresentative), kRepresentative);
    ASSERT_EQ(forRepresentative.size(), 2u);
    EXPECT_EQ(forRepresentative[1].yazi, QStringLiteral("Plasiyerlere"));

    // Two passes through the customer's two texts, then the list is read again.
    ScrollingText text;
    // Each call reads through the customer workstation again, so reads() counts exactly how often
    // ScrollingText asked for the list.
    const auto read = [this] { return readScrollingText(siteOf(kCustomer), kCustomer); };
    QStringList shown;
    // With a repeat count of 2 and two lines, four ticks are two full passes. reads() staying at 1
    // shows that both passes reuse the list loaded on the first tick.
    for (int tick = 0; tick < 4; ++tick)
        shown << text.tick(2, read)->yazi;
    EXPECT_EQ(text.reads(), 1);
    // The row is changed between passes so the fifth tick can show that it reloads: it displays
    // "Yeni" and reads() becomes 2.
    db->exec(QStringLiteral("UPDATE TB_YURUYENYAZI SET yazi = 'Yeni' WHERE yazi = 'Herkese'"));
    shown << text.tick(2, read)->yazi;
    EXPECT_EQ(text.reads(), 2);
    EXPECT_EQ(shown, (QStringList{"Herkese", "Müşterilere", "Herkese", "Müşterilere", "Yeni"}));

    // A repeat count of 1 reads after every pass; an error leaves the line blank and is retried.
    ScrollingText everyPass;
    everyPass.tick(1, read);
    everyPass.tick(1, read);
    everyPass.tick(1, read);
    EXPECT_EQ(everyPass.reads(), 2);
    ScrollingText failing;
    // The throwing reader leaves tick returning nullopt instead of the exception leaving the test.
    // A later tick with a working reader loads the list and shows its first line, "Yeni" after the
    // update above.
    EXPECT_EQ(
        failing.tick(
            1, []() -> std::vector<ScrollingLine> { throw std::runtime_error("bağlantı yok"); }),
        std::nullopt);
    EXPECT_EQ(failing.tick(1, read)->yazi, QStringLiteral("Yeni"));
}

TEST_P(MessagesSiteTest, OnlyTheFirstAnnouncementShowsAndOnlyThePeriodicChannelsRecordIt) {
    const int welcome = announcement("M", "A", QStringLiteral("Hoş geldiniz"));
    announcement("M", "A", QStringLiteral("İkinci karşılama"));
    // The size is given explicitly so that all nine bytes, including the non-ASCII first one, are
    // kept. The periodic fetch must return them unchanged in resim.
    const QByteArray png("\x89PNG-demo", 9);
    const int picture = announcement("R", "P", QStringLiteral("resim"), "M", png);
    const int text = announcement("M", "P", QStringLiteral("Depo cumartesi açık"), "T");
    const int daily = announcement("M", "T", QStringLiteral("Bölge toplantısı"), "T");

    // Start-up: the first of two, and no record.
    const std::optional<Announcement> first =
        fetchAnnouncement(siteOf(kCustomer), AnnouncementChannel::StartUp, kCustomer);
    // Two "A" announcements exist, and the one with the lower key, welcome, is returned. Recording
    // it leaves TB_REKLAMDETAY empty.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->finckeyno, welcome);
    EXPECT_EQ(first->fYeri, QStringLiteral("A"));
    recordAnnouncement(siteOf(kCustomer), *first, kCustomer);
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(
        fetchAnnouncement(siteOf(kCustomer), AnnouncementChannel::StartUp, kCustomer)->finckeyno,
        welcome)
        << "start-up announcements come at every start";

    // tmrReklam: the picture (customers only) first; closing INSERTs, so the next one follows.
    std::optional<Announcement> periodic =
        fetchAnnouncement(siteOf(kCustomer), AnnouncementChannel::Periodic, kCustomer);
    // Among the "P" announcements, the "M"-targeted picture has the lowest key and is served first
    // to the customer. Its fIslem is INSERT, and recording it adds a row with the customer's
    // terminal and account and a set time.
    ASSERT_TRUE(periodic);
    EXPECT_EQ(periodic->finckeyno, picture);
    EXPECT_TRUE(periodic->isPicture());
    EXPECT_EQ(periodic->resim, png);
    EXPECT_EQ(periodic->fIslem, QStringLiteral("INSERT"));
    recordAnnouncement(siteOf(kCustomer), *periodic, kCustomer);
    EXPECT_EQ(records(), (QList<QVariantList>{{picture, 2, "120.01.001", true}}));
    // The next periodic fetch skips the recorded picture and returns text, the next live "P"
    // announcement.
    periodic = fetchAnnouncement(siteOf(kCustomer), AnnouncementChannel::Periodic, kCustomer);
    ASSERT_TRUE(periodic);
    EXPECT_EQ(periodic->finckeyno, text);
    EXPECT_EQ(
        fetchAnnouncement(siteOf(kRepresentative), AnnouncementChannel::Periodic, kRepresentative)
            ->finckeyno,
        text)
        << "the representative has seen nothing yet, and the picture is for customers";

    // tmrReklam2: handed out with its record, whose time the closing UPDATE sets; then not again
    // today.
    db->exec(QStringLiteral("DELETE FROM TB_REKLAMDETAY"));
    // The records were cleared just before, so the "T" announcement is offered as new. The fetch
    // itself writes a record with no time, so records() already holds {daily, 1, "P07", false}
    // before recordAnnouncement fills the time.
    const std::optional<Announcement> second =
        fetchAnnouncement(siteOf(kRepresentative), AnnouncementChannel::Second, kRepresentative);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->finckeyno, daily);
    EXPECT_EQ(second->fYeri, QStringLiteral("P"));
    EXPECT_EQ(second->fIslem, QStringLiteral("UPDATE"));
    EXPECT_EQ(records(), (QList<QVariantList>{{daily, 1, "P07", false}}));
    recordAnnouncement(siteOf(kRepresentative), *second, kRepresentative);
    EXPECT_EQ(records(), (QList<QVariantList>{{daily, 1, "P07", true}}));
    // Once the record has a time, a second fetch on the same channel returns nothing.
    EXPECT_FALSE(
        fetchAnnouncement(siteOf(kRepresentative), AnnouncementChannel::Second, kRepresentative));
}

TEST_P(MessagesSiteTest, RepresentativesSeeTheNoticesForAllAndTheirOwn) {
    // Every notice starts two days ago. endDay -1 ends it yesterday, so "Bitmiş" is the expired
    // case. A null code makes a notice for everyone.
    const auto notice = [this](const char* title, const QVariant& code, int endDay) {
        db->exec(QStringLiteral("INSERT INTO TB_PLASIYERBILDIRIM (BASLIK, ACIKLAMA, "
                                "BASLAMA_ZAMANI, BITIS_ZAMANI, PLASIYER_KODU) VALUES (:B, 'a', "
                                ":F, :U, :P)"),
                 {{QStringLiteral("B"), QString::fromUtf8(title)},
                  {QStringLiteral("F"), dayStart(-2)},
                  {QStringLiteral("U"), dayEnd(endDay)},
                  {QStringLiteral("P"), code}});
    };
    notice("Herkese", QVariant(), 1);
    notice("P07'ye", QStringLiteral("P07"), 1);
    notice("P09'a", QStringLiteral("P09"), 1);
    notice("Bitmiş", QVariant(), -1);
    // Sorting makes the comparison independent of the order in which the procedure returns its
    // rows.
    const auto titles = [](db::Database& site, const db::Params& params) {
        QStringList out;
        for (const db::Row& row : site.call(QStringLiteral("ap_PlasiyerBildirim"), params).rows)
            out << row.text(QStringLiteral("BASLIK"));
        out.sort();
        return out;
    };
    // P07 gets the shared notice and his own, not P09's or the expired one. clientAs() with no
    // PLAKODU gets only the shared one.
    EXPECT_EQ(titles(siteOf(kRepresentative), {{QStringLiteral("PLAKODU"), QStringLiteral("P07")}}),
              (QStringList{"Herkese", "P07'ye"}));
    EXPECT_EQ(titles(clientAs(), {}), QStringList{"Herkese"});
}

TEST_P(MessagesSiteTest, AnEmptyRequestIsRefusedAndOthersAreWrittenForTheUser) {
    ScriptedInteraction interaction;
    shell::TProgramUser customer;
    customer.Plasiyermi = QStringLiteral("H");
    customer.CariKodu = QStringLiteral("120.01.001");
    shell::TProgramUser representative;
    representative.Plasiyermi = QStringLiteral("E");
    representative.PlasiyerKodu = QStringLiteral("P07");
    representative.CariKodu = QStringLiteral("120.01.005");

    // A null string and a whitespace-only string are both refused with the same caution. The row
    // count afterwards shows neither was written.
    for (const QString& empty : {QString(), QStringLiteral("  \n ")}) {
        EXPECT_FALSE(sendRequest(siteOf(kCustomer), customer, empty, interaction));
        EXPECT_EQ(interaction.messages.last(),
                  (ScriptedInteraction::Message{MessageKind::Caution,
                                                QStringLiteral("Mesaj Boş geçilemez")}));
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ISTEKSIKAYET")).toInt(), 0);

    // The embedded quotes must reach MESSAGE verbatim, which the written list below checks.
    EXPECT_TRUE(sendRequest(siteOf(kCustomer), customer, QStringLiteral("Katalog 'yeni' gelsin"),
                            interaction));
    EXPECT_TRUE(sendRequest(siteOf(kRepresentative), representative,
                            QStringLiteral("Fiyat listesi"), interaction));
    QStringList written;
    for (const db::Row& row : db->query(QStringLiteral(
             "SELECT CARI_KOD, KAYITID, MESSAGE FROM TB_ISTEKSIKAYET ORDER BY INCKEYNO")))
        written << row.text(QStringLiteral("CARI_KOD")) + QLatin1Char('|') +
                       row.text(QStringLiteral("KAYITID")) + QLatin1Char('|') +
                       row.text(QStringLiteral("MESSAGE"));
    // The customer's row has his account in both CARI_KOD and KAYITID. The representative's row
    // has his customer's account in CARI_KOD and his own code in KAYITID.
    EXPECT_EQ(written, (QStringList{"120.01.001|120.01.001|Katalog 'yeni' gelsin",
                                    "120.01.005|P07|Fiyat listesi"}));
}

// Runs every MessagesSiteTest once per backend from testBackends(), with BackendParamName naming
// each run.
INSTANTIATE_TEST_SUITE_P(Backends, MessagesSiteTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

TEST(PendingOrderNoticeTest, SilentOnTheApprovalPageInTheForegroundOrWithoutOrders) {
    db::RecordSet waiting({QStringLiteral("cari_kodu"), QStringLiteral("cari_isim")});
    waiting.appendRow({QStringLiteral("120.01.001"), QStringLiteral("Yıldız Oto")});
    waiting.appendRow({QStringLiteral("120.01.005"), QStringLiteral("Ünlü Oto Yedek Parça")});
    // Each row lists whether the approval page is in view, whether the program is in front,
    // whether the list is empty, and whether an alert is expected. Only in view and in front
    // together, or an empty list, stay silent.
    const struct {
        bool inView;
        bool foreground;
        bool empty;
        bool alerted;
    } cases[] = {
        {true, true, false, false},  {true, false, false, true},  {false, true, false, true},
        {false, false, false, true}, {false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inView << c.foreground << c.empty);
        // The empty case keeps the column layout but has no rows. With the last two arguments true
        // and false, every alert here has sound set and message clear.
        const auto alert = pendingOrderAlert(c.empty ? db::RecordSet(waiting.columns()) : waiting,
                                             c.inView, c.foreground, true, false);
        ASSERT_EQ(alert.has_value(), c.alerted);
        if (alert) {
            // With two waiting rows the alert points at index 1, the last row. Its text is that
            // row's code and name joined by a space, and the count is "2".
            EXPECT_EQ(alert->lastRow, 1);
            EXPECT_TRUE(alert->sound);
            EXPECT_FALSE(alert->message);
            EXPECT_EQ(alert->text, QStringLiteral("120.01.005 Ünlü Oto Yedek Parça"));
            EXPECT_EQ(alert->count, QStringLiteral("2"));
        }
    }
}

TEST(PendingOrderNoticeTest, KilitlilerGelmesinUncheckedPassesNoValue) {
    // A registry with only this stub records the KILIT parameter of each ap_BekleyenSiparis call,
    // so the test sees what loadApprovalList binds.
    auto procedures = std::make_shared<db::ProcedureRegistry>();
    QList<QVariant> passed;
    procedures->add(QStringLiteral("ap_BekleyenSiparis"),
                    [&passed](db::Database&, const db::Params& params) {
                        passed << params.value(QStringLiteral("KILIT"));
                        return db::ProcResult{};
                    });
    auto site = openFreshDatabase(db::Backend::SQLite, procedures);
    orders::loadApprovalList(*site, true);
    orders::loadApprovalList(*site, false);
    ASSERT_EQ(passed.size(), 2);
    // true binds "H", and false binds no value at all (a null QVariant) rather than another
    // letter.
    EXPECT_EQ(passed[0], QVariant(QStringLiteral("H")));
    EXPECT_TRUE(passed[1].isNull());
}

TEST(NotificationSoundTest, TheChimeIsAPlayableWave) {
    const QByteArray wave = notificationWave();
    // A wave with data must exceed the 44-byte header that is parsed below.
    ASSERT_GT(wave.size(), 44);
    QDataStream in(wave);
    // WAV header fields are little-endian, so the stream must be set that way before reading the
    // integers.
    in.setByteOrder(QDataStream::LittleEndian);
    char riff[4], format[8], data[4];
    quint32 riffSize, fmtSize, rate, byteRate, dataSize;
    quint16 pcm, channels, align, bits;
    in.readRawData(riff, 4);
    in >> riffSize;
    in.readRawData(format, 8);
    in >> fmtSize >> pcm >> channels >> rate >> byteRate >> align >> bits;
    in.readRawData(data, 4);
    in >> dataSize;
    EXPECT_EQ(QByteArray(riff, 4), QByteArray("RIFF"));
    EXPECT_EQ(QByteArray(format, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(QByteArray(data, 4), QByteArray("data"));
    // The RIFF size counts everything after its own 8 bytes, and the data size everything after
    // the 44-byte header. A 1044-byte wave, for example, gives 1036 and 1000.
    EXPECT_EQ(riffSize, static_cast<quint32>(wave.size() - 8));
    EXPECT_EQ(dataSize, static_cast<quint32>(wave.size() - 44));
    EXPECT_EQ(pcm, 1);
    EXPECT_EQ(channels, 1);
    // Mono 16-bit PCM uses 2 bytes per sample, so the byte rate is twice the sample rate.
    EXPECT_EQ(byteRate, rate * 2);
    EXPECT_EQ(bits, 16);
}

} // namespace
} // namespace trelvanto::notices_test
