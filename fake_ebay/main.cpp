// fake-ebay: the fake eBay site as a program, for watching Pivex work without the
// Internet. See README.md, "Run against a local fake eBay site".
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "fake_ebay/demo_items.h"
#include "fake_ebay/fake_ebay.h"

namespace {
// PATH=KIND[:ARG], KIND one of delay, split, close, reset, hold, drip, 404, nohtmlend, chunked.
// A delay holds back the path's own reply; the other faults answer with a test page.
bool Lire_Panne(const QString& texte, Faux_Ebay::Serveur& serveur) {
    // The last "=" splits, so a path whose query holds "=" keeps it: "/x?a=1=split:10,20" gives
    // path "/x?a=1", kind "split" and argument "10,20". No "=" or an empty path is rejected.
    const qsizetype egal = texte.lastIndexOf(QLatin1Char('='));
    if (egal <= 0) return false;
    const QString chemin = texte.left(egal);
    const QString sorte = texte.mid(egal + 1).section(QLatin1Char(':'), 0, 0);
    // Everything after the first colon, so an argument such as "10,-5" arrives whole; without a
    // colon it is empty.
    const QString argument = texte.mid(egal + 1).section(QLatin1Char(':'), 1);
    if (sorte == QLatin1String("delay")) {
        // An empty or non-numeric argument gives toInt's 0, so no delay is added.
        serveur.Retards.insert(chemin, argument.toInt());
        return true;
    }
    // Every other fault starts from the default test page (200, length sent, connection closed)
    // and changes only its own fields.
    Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page("<html><body>Page de test</body></html>");
    if (sorte == QLatin1String("split")) {
        // Empty pieces are skipped; negative offsets count from the end of the reply.
        for (const QString& n : argument.split(QLatin1Char(','), Qt::SkipEmptyParts)) r.Coupures.append(n.toInt());
        // A long pause makes each packet visible on its own.
        r.Pause_Ms = 500;
    } else if (sorte == QLatin1String("close"))
        r.Couper_Apres = argument.toInt();
    else if (sorte == QLatin1String("reset"))
        r.Apres_Envoi = Faux_Ebay::Reponse::Reinitialiser;
    else if (sorte == QLatin1String("hold")) {
        // An unfinished page: no length, no end, the connection kept open.
        r.Corps = "<html><body>...";
        // Without Content-Length and with the connection kept open, a client cannot tell the page
        // has ended.
        r.Longueur = false;
        r.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    } else if (sorte == QLatin1String("drip"))
        r.Goutte_Ms = argument.isEmpty() ? 1000 : argument.toInt();
    else if (sorte == QLatin1String("404"))
        r = Faux_Ebay::Reponse::Page("<html><body>Introuvable</body></html>", 404);
    else if (sorte == QLatin1String("nohtmlend"))
        r.Corps = "<html><body>Page sans fin";
    else if (sorte == QLatin1String("chunked"))
        r.Fragmente = true;
    else
        return false;
    // Stored as the path's script; a picture defined later at the same path goes through the same
    // call.
    serveur.Definir(chemin, r);
    return true;
}
}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral(
        "Fake eBay site on 127.0.0.1: official time, update answer, probe pages, item pages, pictures."));
    options.addHelpOption();
    options.addOption({QStringLiteral("port"), QStringLiteral("Port to listen on (default 8080)."),
                       QStringLiteral("port"), QStringLiteral("8080")});
    options.addOption({QStringLiteral("fixtures"), QStringLiteral("Folder of item pages, found by item number."),
                       QStringLiteral("folder"), QStringLiteral(PIVEX_FIXTURES_DIR)});
    options.addOption({QStringLiteral("time"),
                       QStringLiteral("Time the fake clock starts at, France time, as eBay's time page writes it: "
                                      "day, English month in three letters, year, hh:mm:ss, zone, e.g. "
                                      "'12 dec 2026 14:00:00 CET' (default: now). The clock runs on from there."),
                       QStringLiteral("text")});
    options.addOption({QStringLiteral("fixed-dates"),
                       QStringLiteral("Serve the item pages with the end dates written in them, instead of ends "
                                      "that follow the fake clock's start (see README.md).")});
    options.addOption(
        {QStringLiteral("update"), QStringLiteral("Announce an update at this address."), QStringLiteral("address")});
    options.addOption(
        {QStringLiteral("fault"),
         QStringLiteral(
             "Scripted fault PATH=KIND[:ARG]: delay:ms holds back the path's own reply; split:offsets, close:bytes, reset, hold, drip:ms (one byte every ms, 1000 by default), 404, nohtmlend and chunked answer with a test page."),
         QStringLiteral("fault")});
    // Answers --help or a bad option and ends the program before anything below runs.
    options.process(app);

    Faux_Ebay::Serveur serveur;
    // A standalone run prints each request on stderr.
    serveur.Journal = true;
    if (options.isSet(QStringLiteral("update")))
        serveur.Reponse_MAJ = Faux_Ebay::Reponse_MAJ_Disponible(options.value(QStringLiteral("update")).toLatin1());
    // --fault may be given many times; the first unknown one ends the program with status 2,
    // before the server listens.
    for (const QString& panne : options.values(QStringLiteral("fault"))) {
        if (!Lire_Panne(panne, serveur)) {
            std::fprintf(stderr, "fake-ebay: unknown fault '%s'\n", qPrintable(panne));
            return 2;
        }
    }

    // The fake clock: it starts at the present France time, eBay France's clock, whatever
    // this machine's time zone; from its start, it runs with the machine's clock.
    QDateTime depart = Demo_Ebay::Heure_France(QDateTime::currentDateTimeUtc());
    if (options.isSet(QStringLiteral("time"))) {
        // An unreadable text gives an invalid date-time, caught just below.
        depart = Demo_Ebay::Lire_Heure(options.value(QStringLiteral("time")));
        if (!depart.isValid()) {
            std::fprintf(stderr, "fake-ebay: --time wants a text like '12 dec 2026 14:00:00 CET', not '%s'\n",
                         qPrintable(options.value(QStringLiteral("time"))));
            return 2;
        }
    }
    // Milliseconds are dropped so the clock starts on a whole second.
    depart.setTime(QTime(depart.time().hour(), depart.time().minute(), depart.time().second()));
    QElapsedTimer ecoule;
    ecoule.start();
    // Whole seconds elapsed since start are added: after 2750 ms the page shows the start plus 2
    // s.
    auto Heure = [&] { return Demo_Ebay::Texte_Heure(depart.addSecs(ecoule.elapsed() / 1000)); };
    serveur.Heure_Officielle = Heure();
    std::fprintf(stderr, "Clock starts at %s (France time)\n", Heure().constData());
    QTimer horloge;
    // Refreshed every 250 ms, the page trails the running clock by at most a quarter second; the
    // server as context object stops the call once it is destroyed.
    QObject::connect(&horloge, &QTimer::timeout, &serveur, [&] { serveur.Heure_Officielle = Heure(); });
    horloge.start(250);

    // Item pages: by default copies whose ends follow the clock's start; pictures drawn.
    const QString fixtures = options.value(QStringLiteral("fixtures"));
    // The folder lives until main returns, so the served copies exist for the whole event loop.
    QTemporaryDir pages;
    QHash<QString, QByteArray> photos;
    // Fixed dates, or no usable temporary folder, serve the fixtures folder as it is.
    if (options.isSet(QStringLiteral("fixed-dates")) || !pages.isValid()) {
        serveur.Dossier_Annonces = fixtures;
        photos = Demo_Ebay::Photos_Des_Pages(fixtures);
    } else {
        serveur.Dossier_Annonces = pages.path();
        // Copies whose end dates follow depart are written into the temporary folder; the pictures
        // come back keyed by path.
        photos = Demo_Ebay::Preparer(fixtures, pages.path(), depart);
        std::fprintf(stderr, "The first items end (France time):\n");
        for (const Demo_Ebay::Annonce& a : Demo_Ebay::Annonces())
            if (a.Minutes <= 15)
                std::fprintf(stderr, "  %s at %s\n", qPrintable(a.Numero),
                             qPrintable(depart.addSecs(qint64(a.Minutes) * 60).toString(QStringLiteral("hh:mm:ss"))));
    }
    // Each picture becomes a script answering exactly at its path, sent as image/jpeg.
    for (auto it = photos.cbegin(); it != photos.cend(); ++it) {
        Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page(it.value());
        r.Type = "image/jpeg";
        serveur.Definir(it.key(), r);
    }

    // A port text that is not a number reads as 0.
    if (!serveur.Demarrer(static_cast<quint16>(options.value(QStringLiteral("port")).toUInt()))) {
        std::fprintf(stderr, "fake-ebay: cannot listen on 127.0.0.1:%s\n",
                     qPrintable(options.value(QStringLiteral("port"))));
        return 1;
    }
    // The port is read back from the server, not from the option.
    std::fprintf(stderr, "fake-ebay listening on 127.0.0.1:%u\nStart Pivex with PIVEX_HOSTS='%s'\n", serveur.Port(),
                 qPrintable(serveur.Correspondances()));
    // Runs the event loop that serves requests and moves the clock until the program is stopped.
    return app.exec();
}
