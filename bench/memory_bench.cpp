// Resident memory of the real program once idle: Pivex started (offscreen, unless a
// platform is named) against the fake site on loopback, on a copy of the database holding
// 10,000 running and 10,000 finished auctions; beside it, the reference: the same program
// on the empty database. The program is idle when its resident size has held still for
// two seconds after its start-up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "bench_main.h"
#include "bench_window.h"
#include "fake_ebay/fake_ebay.h"

namespace {

// VmRSS of a process in kB; 0 when it cannot be read.
qint64 Memoire_Residente(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith("VmRSS:")) return ligne.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The program and a database of `nombre` running and `nombre` finished auctions in a folder.
void Preparer_Dossier(const QString& dossier, int nombre) {
    Preparer_Base_Banc(dossier);
    if (nombre > 0) {
        // Ends from a month after today: none ends while the program is measured.
        const qint64 depuis = Dates::Secondes_Entre(Banc::kMaintenant, Dates::Maintenant()) + 30 * 86400LL;
        Banc::Ajouter_Encheres_En_Cours(nombre, depuis, 250);
        Banc::Ajouter_Encheres_Terminees(nombre);
    }
    // No refresh of every auction at start-up nor later: the program stays idle.
    Gestion_BDD::Base().Execute(
        QStringLiteral("UPDATE Config SET Rafraichir_Encheres_Au_Demarrage = 0, Secondes_Avant_Rafraichir = -1"));
    Gestion_BDD::Fermer_Base_De_Donnees();
    // PIVEX_BANC_PROGRAMME names another build of the program to measure (an earlier one).
    const QString programme = qEnvironmentVariableIsEmpty("PIVEX_BANC_PROGRAMME")
                                  ? QStringLiteral(PIVEX_BIN_DIR "/pivex")
                                  : qEnvironmentVariable("PIVEX_BANC_PROGRAMME");
    if (!QFile::copy(programme, dossier + QStringLiteral("/pivex")) ||
        !QFile::copy(QStringLiteral(PIVEX_BIN_DIR "/Pivex.wav"), dossier + QStringLiteral("/Pivex.wav")))
        qFatal("cannot copy the program");
    QFile::setPermissions(dossier + QStringLiteral("/pivex"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void BM_Memoire_Au_Repos(benchmark::State& state) {
    const int nombre = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dossier;
        Preparer_Dossier(dossier.path(), nombre);
        Faux_Ebay::Serveur site;
        site.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        if (!site.Demarrer()) qFatal("cannot start the fake site");

        QProcess pivex;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PIVEX_HOSTS"), site.Correspondances());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier.path());
        if (!env.contains(QStringLiteral("DISPLAY")) ||
            qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen"))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        pivex.setProcessEnvironment(env);
        pivex.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        pivex.start(dossier.path() + QStringLiteral("/pivex"), {});
        if (!pivex.waitForStarted()) qFatal("cannot start pivex");

        QElapsedTimer horloge;
        horloge.start();
        QList<qint64> mesures;
        qint64 rss = 0;
        while (horloge.elapsed() < 120000 && pivex.state() == QProcess::Running) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);  // the fake site answers
            QThread::msleep(50);
            if (horloge.elapsed() < mesures.size() * 250LL) continue;
            mesures << Memoire_Residente(pivex.processId());
            // Idle: eight readings (two seconds) within 1 % of each other, ten seconds after the
            // start (the start-up against the fake site takes one or two).
            if (horloge.elapsed() > 10000 && mesures.size() >= 8) {
                const auto fin = mesures.mid(mesures.size() - 8);
                const qint64 plus = *std::max_element(fin.begin(), fin.end());
                const qint64 moins = *std::min_element(fin.begin(), fin.end());
                if (moins > 0 && plus - moins <= plus / 100) {
                    rss = plus;
                    break;
                }
            }
        }
        pivex.kill();
        pivex.waitForFinished();
        if (rss == 0) state.SkipWithError("the program did not settle");
        state.counters["rss_MB"] = static_cast<double>(rss) / 1024.0;
        state.counters["startup_s"] = static_cast<double>(horloge.elapsed()) / 1000.0;
    }
}
BENCHMARK(BM_Memoire_Au_Repos)
    ->ArgName("auctions")
    ->Arg(0)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return Executer_Bancs<QApplication>(argc, argv); }
