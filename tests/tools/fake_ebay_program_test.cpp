// The fake eBay site as the program a person starts: item ends that follow its clock in
// every site's date form, drawn item pictures, its clock option, and faults.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QProcessEnvironment>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "foundations/date_time.h"
#include "foundations/globals.h"
#include "fake_ebay/demo_items.h"
#include "support/item_pages.h"

namespace {

// Each test starts its own fake-ebay child, and TearDown kills it if it still runs, so no server
// outlives a test that failed.
class FakeEbayProgram : public ::testing::Test {
protected:
    void TearDown() override {
        if (programme_.state() != QProcess::NotRunning) {
            programme_.kill();
            programme_.waitForFinished(3000);
        }
    }

    // Starts the program on a free port; false when it does not listen.
    bool Lancer(const QStringList& options) {
        // stderr is kept apart because only stderr is read: that is where the program writes its
        // listening line and its refusals.
        programme_.setProcessChannelMode(QProcess::SeparateChannels);
        // The options come after "--port 0", so the real port is learned from the printed line,
        // never from the command.
        programme_.start(QStringLiteral(PIVEX_BIN_DIR "/fake-ebay"),
                         QStringList{QStringLiteral("--port"), QStringLiteral("0")} + options);
        if (!programme_.waitForStarted(5000)) return false;
        static const QRegularExpression ecoute(QStringLiteral("listening on 127\\.0\\.0\\.1:([0-9]+)"));
        QElapsedTimer t;
        t.start();
        // stderr arrives in pieces, so it is added to journal_ and the whole text is matched again
        // each round. If the child exits (for instance code 2 on a bad option), the loop stops
        // early, and journal_ keeps its message for the failing assertion.
        while (t.elapsed() < 30000 && programme_.state() == QProcess::Running) {
            programme_.waitForReadyRead(100);
            journal_ += programme_.readAllStandardError();
            const QRegularExpressionMatch m = ecoute.match(QString::fromLocal8Bit(journal_));
            if (m.hasMatch()) {
                port_ = quint16(m.captured(1).toUInt());
                return true;
            }
        }
        return false;
    }

    // One request; the body of the reply. `attente_ms` is how long the first byte took.
    QByteArray Obtenir(const QString& chemin, const QString& hote = QStringLiteral("www.ebay.fr"),
                       qint64* attente_ms = nullptr) {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), port_);
        if (!s.waitForConnected(5000)) return {};
        s.write("GET " + chemin.toLatin1() + " HTTP/1.1\r\nHost: " + hote.toLatin1() + "\r\n\r\n");
        QElapsedTimer t;
        t.start();
        QByteArray reponse;
        while (s.state() != QAbstractSocket::UnconnectedState && t.elapsed() < 20000) {
            if (s.waitForReadyRead(50)) {
                // Set only on the first data and measured from just after the request was written.
                // With a 1500 ms delay it reads about 1500.
                if (reponse.isEmpty() && attente_ms) *attente_ms = t.elapsed();
                reponse += s.readAll();
            }
        }
        // Picks up any bytes that came in together with the disconnect.
        reponse += s.readAll();
        // The body is what follows the first blank line, taken as received (a chunked body keeps
        // its chunk sizes). A reply without a blank line, or no reply at all, gives an empty body.
        const qsizetype corps = reponse.indexOf("\r\n\r\n");
        return corps < 0 ? QByteArray() : reponse.mid(corps + 4);
    }

    QProcess programme_;
    QByteArray journal_;
    quint16 port_ = 0;
};

// Searches the demo list by item number; nullptr when the number is not a demo item.
const Demo_Ebay::Annonce* Annonce_Demo(const QString& numero) {
    for (const Demo_Ebay::Annonce& a : Demo_Ebay::Annonces())
        if (a.Numero == numero) return &a;
    return nullptr;
}

TEST_F(FakeEbayProgram, ItemsEndTheirTimeAfterTheClockStartsWithTheirPictures) {
    // A start two minutes before a new year: the first ends cross into January, so every
    // site's form writes a new month and year.
    ASSERT_TRUE(Lancer({QStringLiteral("--time"), QStringLiteral("31 dec 2026 23:58:00 CET")}))
        << journal_.toStdString();
    // Matches "23:5" so the check holds whether the reply came at 23:58 or, after a slow start, at
    // 23:59.
    EXPECT_TRUE(Obtenir(QStringLiteral("/ws/eBayISAPI.dll?EbayTime")).contains("31 dec 2026 23:5"));

    // The same instant as the --time text, for the test's own date arithmetic below.
    const QDateTime depart(QDate(2026, 12, 31), QTime(23, 58, 0));
    struct Cas {
        const char* numero;
        const char* hote;
        int decalage;  // the site's hours from France time
    } cas[] = {
        {"110000000101", "www.ebay.fr", 0},   {"110000000102", "www.ebay.fr", 0},
        {"110000000103", "befr.ebay.be", 0},  {"110000000104", "cafr.ebay.ca", -6},
        {"220000000201", "www.ebay.de", 0},   {"220000000202", "www.ebay.at", 0},
        {"220000000203", "www.ebay.ch", 0},   {"330000000301", "www.ebay.co.uk", -1},
        {"330000000302", "www.ebay.com", -9}, {"440000000401", "www.ebay.nl", 0},
        {"440000000402", "benl.ebay.be", 0},  {"550000000501", "www.ebay.es", 0},
        {"550000000502", "www.ebay.es", 0},   {"660000000601", "www.ebay.it", 0},
        {"660000000602", "www.ebay.it", 0},
    };
    Compte_Ebay_Utilisateur = QStringLiteral("someone_else");
    int dans_cinq_minutes = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        const Demo_Ebay::Annonce* a = Annonce_Demo(QString::fromLatin1(c.numero));
        ASSERT_NE(a, nullptr);
        // Items ending within five minutes of the start are counted for the final check.
        if (a->Minutes <= 5) ++dans_cinq_minutes;
        const QByteArray page = Obtenir(QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=") + c.numero, c.hote);
        const auto r = Pages_Test::Lire(Pages_Test::Page_Recue(page), QString::fromLatin1(c.hote));
        ASSERT_FALSE(r.Refusee) << r.Message_Refus.toStdString();
        // Read as the program reads it, on the site's own clock.
        const QDateTime fin = depart.addSecs(qint64(c.decalage) * 3600 + qint64(a->Minutes) * 60);
        EXPECT_EQ(r.Fin_Enchere, Dates::De(fin.date().year(), fin.date().month(), fin.date().day(), fin.time().hour(),
                                           fin.time().minute(), fin.time().second()))
            << fin.toString(Qt::ISODate).toStdString();
        // An item without a picture is still checked for its end and still counted.
        if (r.Adresse_Image.isEmpty()) continue;
        // A drawn picture at a real item picture's size, not a flat fill.
        const QImage photo = QImage::fromData(Obtenir(QUrl(r.Adresse_Image).path()), "JPG");
        ASSERT_FALSE(photo.isNull());
        EXPECT_EQ(photo.size(), a->Photo);
        QSet<QRgb> couleurs;
        for (int y = 0; y < photo.height(); y += 4)
            for (int x = 0; x < photo.width(); x += 4) couleurs.insert(photo.pixel(x, y) & 0xF0F0F0);
        EXPECT_GT(couleurs.size(), 40);
    }
    EXPECT_GE(dans_cinq_minutes, 1);  // a person sees an end within five minutes
}

TEST_F(FakeEbayProgram, DelayHoldsBackThePathsOwnReply) {
    ASSERT_TRUE(Lancer({QStringLiteral("--fault"), QStringLiteral("/ws/eBayISAPI.dll?EbayTime=delay:1500")}));
    qint64 attente = 0;
    const QByteArray page =
        Obtenir(QStringLiteral("/ws/eBayISAPI.dll?EbayTime"), QStringLiteral("cgi1.ebay.fr"), &attente);
    EXPECT_TRUE(page.contains("Heure officielle")) << page.toStdString();
    // 1400 rather than 1500 leaves a margin for timer granularity.
    EXPECT_GE(attente, 1400);
    // Other paths keep their pace and their pages.
    EXPECT_TRUE(
        Obtenir(QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101")).contains("Lampe de bureau"));
}

// The fake clock is eBay France's: it starts at the France time, written with its zone,
// on a machine whose own clock is far from France (here UTC+14).
TEST_F(FakeEbayProgram, ClockStartsAtTheFranceTimeWhateverTheMachinesZone) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // In the POSIX TZ form "NAME-14", the minus means 14 hours east of UTC, so the child's local
    // clock is UTC+14.
    env.insert(QStringLiteral("TZ"), QStringLiteral("LOIN-14"));
    programme_.setProcessEnvironment(env);
    // Taken one second early, because the printed start has whole seconds. For example, a start at
    // 10:00:00.700 prints 10:00:00, which is still at or after an "avant" of 09:59:59.700.
    const QDateTime avant = Demo_Ebay::Heure_France(QDateTime::currentDateTimeUtc()).addSecs(-1);
    ASSERT_TRUE(Lancer({})) << journal_.toStdString();
    const QDateTime apres = Demo_Ebay::Heure_France(QDateTime::currentDateTimeUtc());
    static const QRegularExpression ligne(QStringLiteral("Clock starts at ([^\\n]*) \\(France time\\)"));
    const QRegularExpressionMatch m = ligne.match(QString::fromLocal8Bit(journal_));
    ASSERT_TRUE(m.hasMatch()) << journal_.toStdString();
    const QDateTime depart = Demo_Ebay::Lire_Heure(m.captured(1));
    EXPECT_GE(depart, avant) << m.captured(1).toStdString();
    EXPECT_LE(depart, apres) << m.captured(1).toStdString();
    // Formatting the parsed value again must give back the printed text exactly, so the program
    // writes the same form that Texte_Heure does.
    EXPECT_EQ(m.captured(1).toLatin1(), Demo_Ebay::Texte_Heure(depart));
}

// France time from any instant: CET in winter, CEST in summer, around both changes.
TEST(FranceTime, WinterAndSummerTimeAroundTheChanges) {
    struct Cas {
        QDateTime utc;
        const char* france;
    };
    const auto U = [](int a, int mo, int j, int h, int mi, int s) {
        return QDateTime(QDate(a, mo, j), QTime(h, mi, s), Qt::UTC);
    };
    // Both 29 mar and 25 oct 2026 are the changes at 01:00 UTC. In March, 00:59:59 UTC is 01:59:59
    // CET and one second later it is 03:00:00 CEST. In October, 00:59:59 UTC is 02:59:59 CEST and
    // 02:00 UTC is 03:00 CET. The last case crosses into a new year.
    const Cas cas[] = {
        {U(2026, 12, 12, 21, 0, 0), "12 dec 2026 22:00:00 CET"},
        {U(2026, 7, 1, 12, 0, 0), "1 jul 2026 14:00:00 CEST"},
        {U(2026, 3, 29, 0, 59, 59), "29 mar 2026 01:59:59 CET"},
        {U(2026, 3, 29, 1, 0, 0), "29 mar 2026 03:00:00 CEST"},
        {U(2026, 10, 25, 0, 59, 59), "25 oct 2026 02:59:59 CEST"},
        {U(2026, 10, 25, 2, 0, 0), "25 oct 2026 03:00:00 CET"},
        {U(2026, 12, 31, 23, 30, 0), "1 jan 2027 00:30:00 CET"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Demo_Ebay::Texte_Heure(Demo_Ebay::Heure_France(c.utc)), QByteArray(c.france)) << c.france;
}

TEST_F(FakeEbayProgram, FixedDatesTimeFormatAndItsHelp) {
    ASSERT_TRUE(Lancer({QStringLiteral("--fixed-dates")}));
    QFile fixture(QStringLiteral(PIVEX_FIXTURES_DIR "/items/fr_lampe_achat_immediat_110000000101.html"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // With --fixed-dates the item page must match the fixture byte for byte.
    EXPECT_EQ(Obtenir(QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=110000000101")), fixture.readAll());

    QProcess aide;
    aide.start(QStringLiteral(PIVEX_BIN_DIR "/fake-ebay"), {QStringLiteral("--help")});
    ASSERT_TRUE(aide.waitForFinished(10000));
    EXPECT_TRUE(aide.readAllStandardOutput().contains("'12 dec 2026 14:00:00 CET'"));

    // An ISO form, a month name that is not in the list, and a time without seconds. If one were
    // accepted, the program would listen instead of exiting, and waitForFinished would fail after
    // 10 s.
    for (const char* texte : {"2026-12-12 14:00:00", "12 dez 2026 14:00:00 CET", "12 dec 2026 14h00"}) {
        QProcess refus;
        refus.start(QStringLiteral(PIVEX_BIN_DIR "/fake-ebay"), {QStringLiteral("--port"), QStringLiteral("0"),
                                                                 QStringLiteral("--time"), QString::fromLatin1(texte)});
        ASSERT_TRUE(refus.waitForFinished(10000)) << texte;
        EXPECT_EQ(refus.exitCode(), 2) << texte;
        EXPECT_TRUE(refus.readAllStandardError().contains("--time wants")) << texte;
    }
}

// The start script runs the site built from its sources as they are now, not a copy left
// by an earlier build: here a stand-in build tool replaces the stale program it finds.
TEST(FakeEbayScript, BuildsTheSiteBeforeStartingAnExistingCopy) {
    QTemporaryDir arbre;
    ASSERT_TRUE(arbre.isValid());
    const QDir racine(arbre.path());
    ASSERT_TRUE(racine.mkpath(QStringLiteral("scripts")) && racine.mkpath(QStringLiteral("build/bin")) &&
                racine.mkpath(QStringLiteral("outils")));
    // Writes the file and marks it executable for its owner; false if the file cannot be opened or
    // its permissions cannot be set.
    const auto ecrire = [](const QString& chemin, const QByteArray& texte) {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(texte);
        f.close();
        return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    ASSERT_TRUE(QFile::copy(QStringLiteral(PIVEX_SOURCE_DIR "/scripts/fake-ebay"),
                            racine.filePath(QStringLiteral("scripts/fake-ebay"))));
    ASSERT_TRUE(ecrire(racine.filePath(QStringLiteral("build/build.ninja")), ""));
    // The stale program answers "stale" followed by its arguments, so its output shows which copy
    // ran.
    ASSERT_TRUE(ecrire(racine.filePath(QStringLiteral("build/bin/fake-ebay")), "#!/bin/sh\necho stale \"$@\"\n"));
    // The stand-in build tool: "cmake --build build ..." writes the program anew.
    ASSERT_TRUE(ecrire(racine.filePath(QStringLiteral("outils/cmake")),
                       "#!/bin/sh\nif [ \"$1\" = --build ]; then\n"
                       "  printf '#!/bin/sh\\necho fresh \"$@\"\\n' > \"$2/bin/fake-ebay\"\n"
                       "fi\n"));

    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"),
               racine.filePath(QStringLiteral("outils")) + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    script.setProcessEnvironment(env);
    script.start(QStringLiteral("bash"),
                 {racine.filePath(QStringLiteral("scripts/fake-ebay")), QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(script.waitForFinished(10000));
    EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    // "fresh --port 0" shows both that the build ran before the program started and that the
    // script's arguments reached the program unchanged.
    EXPECT_EQ(script.readAllStandardOutput().trimmed(), QByteArray("fresh --port 0"));
}

}  // namespace
