// fake-ebay: the fake eBay site as a program, for watching Pivex work without the
// Internet. See README.md, "Run against a local fake eBay site".
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <cstdio>

#include "support/fake_ebay.h"

namespace {
// PATH=KIND[:ARG], KIND one of delay, split, close, reset, hold, 404, nohtmlend, chunked.
bool Lire_Panne(const QString& texte, Faux_Ebay::Serveur& serveur) {
    // The last '=' splits the text, because a path may hold '=' itself. For example,
    // "/ws/eBayISAPI.dll?EbayTime=delay:1500" gives path "/ws/eBayISAPI.dll?EbayTime", kind
    // "delay" and argument "1500". No '=' at all (-1), or one in first place (an empty path),
    // rejects the fault.
    const qsizetype egal = texte.lastIndexOf(QLatin1Char('='));
    if (egal <= 0) return false;
    const QString chemin = texte.left(egal);
    const QString sorte = texte.mid(egal + 1).section(QLatin1Char(':'), 0, 0);
    // Everything after the first ':' is the argument, so "split:10,20" gives "10,20". Without a
    // ':' the argument is empty, and toInt() turns it into 0.
    const QString argument = texte.mid(egal + 1).section(QLatin1Char(':'), 1);
    // Each kind starts from this plain page and changes one part of it; only 404 replaces the
    // whole answer.
    Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page("<html><body>Page de test</body></html>");
    if (sorte == QLatin1String("delay")) r.Delai_Ms = argument.toInt();
    else if (sorte == QLatin1String("split")) {
        // Empty pieces such as the one in "10,,20" are skipped; a piece that is not a number
        // becomes offset 0.
        for (const QString& n : argument.split(QLatin1Char(','), Qt::SkipEmptyParts)) r.Coupures.append(n.toInt());
        // The pause between the pieces is fixed and cannot be set from the command line.
        r.Pause_Ms = 500;
    } else if (sorte == QLatin1String("close")) r.Couper_Apres = argument.toInt();
    else if (sorte == QLatin1String("reset")) r.Apres_Envoi = Faux_Ebay::Reponse::Reinitialiser;
    else if (sorte == QLatin1String("hold")) { r.Corps = "<html><body>..."; r.Apres_Envoi = Faux_Ebay::Reponse::Garder; }
    else if (sorte == QLatin1String("404")) r = Faux_Ebay::Reponse::Page("<html><body>Introuvable</body></html>", 404);
    else if (sorte == QLatin1String("nohtmlend")) r.Corps = "<html><body>Page sans fin";
    else if (sorte == QLatin1String("chunked")) r.Fragmente = true;
    else return false;
    // The scripted answer is tied to the exact path text taken from the option.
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
    options.addOption({QStringLiteral("port"), QStringLiteral("Port to listen on (default 8080)."), QStringLiteral("port"), QStringLiteral("8080")});
    options.addOption({QStringLiteral("fixtures"), QStringLiteral("Folder of item pages, found by item number."), QStringLiteral("folder"), QStringLiteral(PIVEX_FIXTURES_DIR)});
    options.addOption({QStringLiteral("time"), QStringLiteral("Official time text (default: now)."), QStringLiteral("text")});
    options.addOption({QStringLiteral("update"), QStringLiteral("Announce an update at this address."), QStringLiteral("address")});
    options.addOption({QStringLiteral("fault"), QStringLiteral("Scripted fault PATH=KIND[:ARG] (delay:ms, split:offsets, close:bytes, reset, hold, 404, nohtmlend, chunked)."), QStringLiteral("fault")});
    options.process(app);

    Faux_Ebay::Serveur serveur;
    serveur.Journal = true;
    serveur.Dossier_Annonces = options.value(QStringLiteral("fixtures"));
    if (options.isSet(QStringLiteral("update")))
        serveur.Reponse_MAJ = Faux_Ebay::Reponse_MAJ_Disponible(options.value(QStringLiteral("update")).toLatin1());
    // One unknown fault stops the program with code 2 before it listens, so a mistyped option
    // never runs half-set.
    for (const QString& panne : options.values(QStringLiteral("fault"))) {
        if (!Lire_Panne(panne, serveur)) {
            std::fprintf(stderr, "fake-ebay: unknown fault '%s'\n", qPrintable(panne));
            return 2;
        }
    }
    // A --time text is passed through as written, and the same text is set again on each tick.
    // Otherwise the machine's local time is written as, for example, "5 mar 2026 09:07:03 CET":
    // day without a leading zero, lowercase month, and always the " CET" suffix.
    const bool heure_fixe = options.isSet(QStringLiteral("time"));
    auto Heure = [&] {
        if (heure_fixe) return options.value(QStringLiteral("time")).toLatin1();
        const QDateTime maintenant = QDateTime::currentDateTime();
        // month() runs 1..12, hence the -1 to index this 12-entry table.
        static const char* mois[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
        return QByteArray::number(maintenant.date().day()) + ' ' + mois[maintenant.date().month() - 1] + ' ' +
               QByteArray::number(maintenant.date().year()) + ' ' + maintenant.time().toString(QStringLiteral("hh:mm:ss")).toLatin1() + " CET";
    };
    // Set once before the timer starts, so a request answered within the first second already gets
    // a time.
    serveur.Heure_Officielle = Heure();
    QTimer horloge;
    // The server is the context object, so the lambda stops being called once the server is
    // destroyed.
    QObject::connect(&horloge, &QTimer::timeout, &serveur, [&] { serveur.Heure_Officielle = Heure(); });
    horloge.start(1000);

    // A port text that is not a number turns into 0 through toUInt(); failing to listen ends with
    // code 1, unlike the code 2 of a bad fault.
    if (!serveur.Demarrer(static_cast<quint16>(options.value(QStringLiteral("port")).toUInt()))) {
        std::fprintf(stderr, "fake-ebay: cannot listen on 127.0.0.1:%s\n", qPrintable(options.value(QStringLiteral("port"))));
        return 1;
    }
    std::fprintf(stderr, "fake-ebay listening on 127.0.0.1:%u\nStart Pivex with PIVEX_HOSTS='%s'\n", serveur.Port(),
                 qPrintable(serveur.Correspondances()));
    // Runs until the process is stopped; the timer keeps the official time current meanwhile.
    return app.exec();
}
