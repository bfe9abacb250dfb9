// The notification sound as it comes out of a sound server: a private PulseAudio daemon
// with a null sink, whose monitor is recorded while the program's player plays Pivex.wav
// several times; and the reading of WAV files.
#include "aux_windows/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

#include "foundations/globals.h"
#include "support/real_part.h"

namespace {

template <typename F>
bool Attendre_Que(F condition, int ms) {
    return QTest::qWaitFor(condition, ms);
}

// A PulseAudio daemon of the test's own: a null sink in the sound's format, and a socket
// in a private folder, the same through stops and starts. It needs no session bus and
// runs as root as well.
class Serveur_Pulse {
public:
    Serveur_Pulse() : dossier_(QStringLiteral("/tmp/pivex-son-XXXXXX")) {  // a socket path must stay short
        socket_ = dossier_.path() + QStringLiteral("/native");
        QObject::connect(&enregistreur_, &QProcess::readyReadStandardOutput, &enregistreur_,
                         [this] { enregistrement_ += enregistreur_.readAllStandardOutput(); });
    }
    ~Serveur_Pulse() { Arreter(); }

    // Empty when the daemon answers; otherwise why it could not start.
    QString Demarrer(const ui::Format_Son& format) {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
        if (pulseaudio.isEmpty() || parec.isEmpty() || pactl.isEmpty())
            return QStringLiteral(
                "pulseaudio, parec or pactl is not installed (packages pulseaudio, pulseaudio-utils)");
        if (!dossier_.isValid()) return QStringLiteral("no temporary folder");
        const QString d = dossier_.path();
        QFile script(d + QStringLiteral("/pivex.pa"));
        if (!script.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write the daemon's script");
        script.write(
            QStringLiteral("load-module module-null-sink sink_name=pivex_essai format=s16le rate=%1 channels=%2\n"
                           "set-default-sink pivex_essai\n"
                           "load-module module-native-protocol-unix auth-anonymous=1 socket=%3\n")
                .arg(format.Frequence)
                .arg(format.Canaux)
                .arg(socket_)
                .toUtf8());
        script.close();

        environnement_ = QProcessEnvironment::systemEnvironment();
        for (const char* nom : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            environnement_.insert(QString::fromLatin1(nom), d);
        environnement_.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environnement_.insert(QStringLiteral("PULSE_SERVER"), Adresse());
        demon_.setProcessEnvironment(environnement_);
        demon_.setWorkingDirectory(d);
        demon_.setProcessChannelMode(QProcess::MergedChannels);
        demon_.start(pulseaudio,
                     {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                      QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                      QStringLiteral("--log-target=stderr"), QStringLiteral("-F"), script.fileName()});
        if (!demon_.waitForStarted(5000)) return QStringLiteral("pulseaudio does not start: ") + demon_.errorString();
        if (!Attendre_Que([&] { return QFile::exists(socket_) && Repond(); }, 10000))
            return QStringLiteral("pulseaudio does not answer: ") + QString::fromLocal8Bit(demon_.readAll());

        // The sink's monitor, recorded as the sink plays it.
        enregistrement_.clear();
        enregistreur_.setProcessEnvironment(environnement_);
        enregistreur_.start(parec,
                            {QStringLiteral("--device=pivex_essai.monitor"), QStringLiteral("--raw"),
                             QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(format.Frequence),
                             QStringLiteral("--channels=%1").arg(format.Canaux), QStringLiteral("--latency-msec=10")});
        if (!enregistreur_.waitForStarted(5000)) return QStringLiteral("parec does not start");
        // The monitor runs steadily once it has given a good stretch of the sink's silence.
        const qsizetype regime = format.Octets_Pour_Duree(300);
        if (!Attendre_Que([&] { return enregistrement_.size() >= regime; }, 10000))
            return QStringLiteral("the sink's monitor gives no data");
        return {};
    }

    // The daemon answers a client: it has handled everything sent to it before.
    bool Repond() const {
        if (demon_.state() == QProcess::NotRunning) return false;
        QProcess info;
        info.setProcessEnvironment(environnement_);
        info.start(QStandardPaths::findExecutable(QStringLiteral("pactl")), {QStringLiteral("info")});
        return info.waitForFinished(3000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
    }

    // The daemon ends at once, as in a crash, leaving its socket file behind.
    void Arreter() {
        if (enregistreur_.state() != QProcess::NotRunning) {
            enregistreur_.kill();
            enregistreur_.waitForFinished(3000);
        }
        if (demon_.state() != QProcess::NotRunning) {
            Reprendre();
            demon_.kill();
            demon_.waitForFinished(3000);
        }
    }
    // The daemon stops answering, as when it hangs, until it is resumed.
    void Geler() { ::kill(pid_t(demon_.processId()), SIGSTOP); }
    void Reprendre() {
        if (demon_.state() != QProcess::NotRunning) ::kill(pid_t(demon_.processId()), SIGCONT);
    }

    QString Adresse() const { return QStringLiteral("unix:") + socket_; }
    // What the monitor gave so far.
    const QByteArray& Enregistrement() const { return enregistrement_; }

private:
    QTemporaryDir dossier_;
    QString socket_;
    QProcessEnvironment environnement_;
    QProcess demon_;
    QProcess enregistreur_;
    QByteArray enregistrement_;
};

qint16 Echantillon(const QByteArray& d, qsizetype i) { return qFromLittleEndian<qint16>(d.constData() + 2 * i); }

// Where one play of the sound lies in the recording, and how much of it came out.
struct Ecoute {
    qsizetype debut = -1;  // recording sample matching the file's first sample
    qsizetype justes = 0;  // the file's samples found in the recording, in place
    int crete = 0;         // the recording's peak over the play's stretch
};

// Looks for the sound in the recording between two sample indices.
Ecoute Chercher(const QByteArray& enregistrement, qsizetype de, qsizetype a, const QByteArray& son) {
    const qsizetype n = son.size() / 2;
    const qsizetype fin = std::min(a, enregistrement.size() / 2);
    Ecoute e;
    for (qsizetype i = de; i < fin; ++i) e.crete = std::max(e.crete, std::abs(int(Echantillon(enregistrement, i))));
    // A first guess from the loudest sample of each (a server may drop the first moments
    // of a stream), then the offset that puts most samples in place.
    const auto crete = [](const QByteArray& d, qsizetype de, qsizetype a) {
        qsizetype position = de;
        for (qsizetype i = de; i < a; ++i)
            if (std::abs(int(Echantillon(d, i))) > std::abs(int(Echantillon(d, position)))) position = i;
        return position;
    };
    if (fin - de < n || e.crete < 1000) return e;  // nothing heard
    const qsizetype estime = crete(enregistrement, de, fin) - crete(son, 0, n);
    for (qsizetype decalage = estime - 100; decalage <= estime + 100; ++decalage) {
        qsizetype justes = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype j = decalage + i;
            if (j >= 0 && j < fin && std::abs(Echantillon(enregistrement, j) - Echantillon(son, i)) <= 1) ++justes;
        }
        if (justes > e.justes) {
            e.justes = justes;
            e.debut = decalage;
        }
    }
    return e;
}

// Everything the process writes on its error output meanwhile, by whatever means.
class Erreurs_Captees {
public:
    Erreurs_Captees() {
        std::fflush(stderr);
        fichier_ = std::tmpfile();
        if (!fichier_) return;
        sauve_ = ::dup(2);
        ::dup2(::fileno(fichier_), 2);
    }
    ~Erreurs_Captees() {
        Rendre();
        if (fichier_) std::fclose(fichier_);
    }
    QByteArray Texte() {
        Rendre();
        QByteArray texte;
        if (!fichier_) return "(no temporary file)";
        std::fseek(fichier_, 0, SEEK_SET);
        char morceau[512];
        for (size_t n; (n = std::fread(morceau, 1, sizeof morceau, fichier_)) > 0;) texte.append(morceau, qsizetype(n));
        return texte;
    }

private:
    void Rendre() {
        if (sauve_ < 0) return;
        std::fflush(stderr);
        ::dup2(sauve_, 2);
        ::close(sauve_);
        sauve_ = -1;
    }
    std::FILE* fichier_ = nullptr;
    int sauve_ = -1;
};

// The server hangs until Reprendre(); a keeper resumes it after a while whatever becomes
// of the test, so that a play waiting on it cannot hold the test for ever.
class Gel {
public:
    explicit Gel(Serveur_Pulse& serveur) {
        serveur.Geler();
        gardien_ = std::thread([this, &serveur] {
            std::unique_lock<std::mutex> verrou(verrou_);
            fin_.wait_for(verrou, std::chrono::seconds(20), [this] { return repris_; });
            gele_ = false;
            serveur.Reprendre();
        });
    }
    ~Gel() { Reprendre(); }
    void Reprendre() {
        {
            const std::lock_guard<std::mutex> verrou(verrou_);
            repris_ = true;
        }
        fin_.notify_all();
        if (gardien_.joinable()) gardien_.join();
    }
    bool Gele() const { return gele_; }

private:
    std::atomic<bool> gele_{true};
    std::mutex verrou_;
    std::condition_variable fin_;
    bool repris_ = false;
    std::thread gardien_;
};

// The program's folder holding the built sound, the sound's samples, and a sound server of
// the test's own that the program's player is sent to.
class SoundServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(PIVEX_BIN_DIR "/Pivex.wav"), dossier_.path() + QStringLiteral("/Pivex.wav")));
        QFile fichier(dossier_.path() + QStringLiteral("/Pivex.wav"));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        son_ = ui::Lire_Wav(fichier.readAll());
        ASSERT_EQ(son_.Format.Sorte, ui::Format_Son::Entier_16);
        ASSERT_EQ(son_.Format.Canaux, 1);
        n_ = son_.Echantillons.size() / 2;
        serveur_precedent_ = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", serveur_.Adresse().toLocal8Bit());
        Definir_Dossier_Application(dossier_.path());
    }
    void TearDown() override {
        ui::Abandonner_Sons();
        if (serveur_precedent_.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", serveur_precedent_);
    }

    // Starts the server; where none can run, the test is skipped (failed under CI).
    void Demarrer() {
        const QString raison = serveur_.Demarrer(son_.Format);
        if (!raison.isEmpty())
            PIVEX_SANS_PARTIE_REELLE("no PulseAudio daemon could be started: " + raison.toStdString());
    }

    static bool Attendre_Fin_Des_Sons() {
        return Attendre_Que([] { return !ui::Son_En_Cours(); }, 15000);
    }

    // One play looked for in what the server played from recording sample `de` on, once the
    // recording holds it whole (or the time given to it has passed).
    Ecoute Ecouter(qsizetype de) {
        Ecoute e;
        Attendre_Que(
            [&] {
                e = Chercher(serveur_.Enregistrement(), de, serveur_.Enregistrement().size() / 2, son_.Echantillons);
                return e.justes == n_;
            },
            10000);
        return e;
    }

    // One play, looked for in what the server played from the call on.
    Ecoute Jouer_Et_Ecouter() {
        const qsizetype de = serveur_.Enregistrement().size() / 2;
        ui::Jouer_Son_Notification();
        EXPECT_TRUE(ui::Son_En_Cours()) << "the play is under way when the call returns";
        const Ecoute e = Ecouter(de);
        EXPECT_TRUE(Attendre_Fin_Des_Sons());
        return e;
    }

    QTemporaryDir dossier_;
    ui::Son_Pcm son_;
    qsizetype n_ = 0;
    Serveur_Pulse serveur_;
    QByteArray serveur_precedent_;
};

TEST_F(SoundServer, EveryPlayIsUnderWayAtTheCallAndComesOutWhole) {
    const qsizetype n = n_;
    int crete_fichier = 0;
    for (qsizetype i = 0; i < n; ++i)
        crete_fichier = std::max(crete_fichier, std::abs(int(Echantillon(son_.Echantillons, i))));
    Demarrer();
    if (IsSkipped() || HasFatalFailure()) return;

    // Each play is called as soon as the one before has come out whole, while the one before
    // still holds its stream open: the plays follow each other closely, each on its own.
    constexpr int Lectures = 7;
    const double par_ms = son_.Format.Frequence / 1000.0;
    QList<qsizetype> appels;
    for (int k = 0; k < Lectures; ++k) {
        SCOPED_TRACE(k + 1);
        appels.append(serveur_.Enregistrement().size() / 2);
        ui::Jouer_Son_Notification();
        EXPECT_TRUE(ui::Son_En_Cours()) << "the play is under way when the call returns";
        Ecouter(appels.last());
    }
    EXPECT_TRUE(Attendre_Fin_Des_Sons());
    const QByteArray enregistrement = serveur_.Enregistrement();

    int entendues = 0;
    for (int k = 0; k < Lectures; ++k) {
        SCOPED_TRACE(k + 1);
        const qsizetype de = appels[k];
        const qsizetype a = k + 1 < Lectures ? appels[k + 1] : enregistrement.size() / 2;
        const Ecoute e = Chercher(enregistrement, de, a, son_.Echantillons);
        const double delai = (e.debut - de) / par_ms;
        std::printf(
            "play %d: %lld of %lld samples, peak %d of %d, start %s\n", k + 1, static_cast<long long>(e.justes),
            static_cast<long long>(n), e.crete, crete_fichier,
            e.debut < 0 ? "not found" : qPrintable(QStringLiteral("%1 ms after the call").arg(delai, 0, 'f', 1)));
        if (e.justes == n) ++entendues;
        EXPECT_EQ(e.justes, n) << "every sample of the file, the fade included";
        EXPECT_EQ(e.crete, crete_fichier);
        // After the call, and within the stretch up to the next call; how soon after the call
        // depends on the server and the machine's load, and is printed only.
        EXPECT_GE(e.debut, de);
    }
    std::printf("plays heard whole: %d of %d\n", entendues, Lectures);
}

TEST_F(SoundServer, AHangingServerHoldsBackNeitherTheProgramNorALaterPlay) {
    Demarrer();
    if (IsSkipped() || HasFatalFailure()) return;
    Erreurs_Captees erreurs;
    EXPECT_EQ(Jouer_Et_Ecouter().justes, n_) << "the first play, before the server hangs";

    Gel gel(serveur_);
    int tops = 0;
    QTimer horloge;
    horloge.setInterval(10);
    QObject::connect(&horloge, &QTimer::timeout, [&] {
        if (gel.Gele()) ++tops;
    });
    horloge.start();
    ui::Jouer_Son_Notification();
    EXPECT_TRUE(gel.Gele()) << "the play returned only once the server answered again";
    EXPECT_TRUE(Attendre_Que([&] { return tops >= 20; }, 5000)) << "a 10 ms timer ticked " << tops << " times";

    // Quitting lets go of a play stuck on the server without waiting on the server.
    ui::Abandonner_Sons();
    EXPECT_TRUE(gel.Gele());
    EXPECT_FALSE(ui::Son_En_Cours());

    // A play the server never takes gives up by itself.
    ui::Jouer_Son_Notification();
    EXPECT_TRUE(Attendre_Fin_Des_Sons());
    EXPECT_TRUE(gel.Gele());

    // The server is back: the next play is heard whole.
    gel.Reprendre();
    horloge.stop();
    ASSERT_TRUE(Attendre_Que([&] { return serveur_.Repond(); }, 10000)) << "the server answers again";
    EXPECT_EQ(Jouer_Et_Ecouter().justes, n_) << "the play after the server came back";
    EXPECT_EQ(erreurs.Texte(), QByteArray());
}

TEST_F(SoundServer, AServerStartedLaterOrStartedAgainIsHeard) {
    Erreurs_Captees erreurs;
    // No server yet: nothing plays, and that is no error.
    ui::Jouer_Son_Notification();
    EXPECT_TRUE(Attendre_Fin_Des_Sons());
    Demarrer();
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_EQ(Jouer_Et_Ecouter().justes, n_) << "a server started after the program's first play";

    serveur_.Arreter();
    ui::Jouer_Son_Notification();
    EXPECT_TRUE(Attendre_Fin_Des_Sons());
    ASSERT_EQ(serveur_.Demarrer(son_.Format), QString());
    EXPECT_EQ(Jouer_Et_Ecouter().justes, n_) << "a server that ended and was started again";
    EXPECT_EQ(erreurs.Texte(), QByteArray());
}

// ---- WAV files ----

QByteArray Wav(quint16 codage, quint16 canaux, quint32 frequence, quint16 bits, const QByteArray& donnees,
               const QByteArray& avant_donnees = {}) {
    QByteArray b;
    auto u16 = [&b](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    b.append("RIFF");
    u32(0);
    b.append("WAVE");
    b.append("fmt ");
    if (codage == 0xFFFE) {
        u32(40);
        u16(codage);
        u16(canaux);
        u32(frequence);
        u32(frequence * canaux * bits / 8);
        u16(canaux * bits / 8);
        u16(bits);
        u16(22);
        u16(bits);
        u32(0);
        u16(1);  // extension: valid bits, channel mask, sub-format PCM
        b.append(14, '\0');
    } else {
        u32(16);
        u16(codage);
        u16(canaux);
        u32(frequence);
        u32(frequence * canaux * bits / 8);
        u16(canaux * bits / 8);
        u16(bits);
    }
    b.append(avant_donnees);
    b.append("data");
    u32(quint32(donnees.size()));
    b.append(donnees);
    qToLittleEndian<quint32>(quint32(b.size() - 8), b.data() + 4);
    return b;
}

TEST(WavFile, FormatsAndSamples) {
    const QByteArray quatre("\x01\x02\x03\x04", 4);
    // A LIST chunk of odd size (with its pad byte) before the samples.
    const QByteArray liste = QByteArray("LIST") + QByteArray("\x03\0\0\0", 4) + QByteArray("abc\0", 4);
    struct Cas {
        const char* nom;
        QByteArray fichier;
        ui::Format_Son::Sorte_Echantillon sorte;
        int canaux, frequence;
        QByteArray echantillons;
    } cas[] = {
        {"16-bit mono", Wav(1, 1, 44100, 16, quatre), ui::Format_Son::Entier_16, 1, 44100, quatre},
        {"8-bit stereo", Wav(1, 2, 22050, 8, quatre), ui::Format_Son::Entier_8_Non_Signe, 2, 22050, quatre},
        {"float", Wav(3, 1, 48000, 32, quatre), ui::Format_Son::Flottant_32, 1, 48000, quatre},
        {"extensible", Wav(0xFFFE, 2, 44100, 16, quatre), ui::Format_Son::Entier_16, 2, 44100, quatre},
        {"odd chunk before the data", Wav(1, 1, 44100, 16, quatre, liste), ui::Format_Son::Entier_16, 1, 44100, quatre},
        {"cut short: whole frames", Wav(1, 2, 44100, 16, quatre + quatre).chopped(1), ui::Format_Son::Entier_16, 2,
         44100, quatre},
        {"24-bit", Wav(1, 1, 44100, 24, quatre), ui::Format_Son::Inconnue, 0, 0, {}},
        {"compressed", Wav(2, 1, 44100, 4, quatre), ui::Format_Son::Inconnue, 0, 0, {}},
        {"no RIFF", QByteArray("RIFX") + Wav(1, 1, 44100, 16, quatre).mid(4), ui::Format_Son::Inconnue, 0, 0, {}},
        {"empty", QByteArray(), ui::Format_Son::Inconnue, 0, 0, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const ui::Son_Pcm son = ui::Lire_Wav(c.fichier);
        EXPECT_EQ(son.Echantillons, c.echantillons);
        if (c.sorte == ui::Format_Son::Inconnue) {
            EXPECT_FALSE(son.Format.Valide());
            continue;
        }
        EXPECT_EQ(son.Format.Sorte, c.sorte);
        EXPECT_EQ(son.Format.Canaux, c.canaux);
        EXPECT_EQ(son.Format.Frequence, c.frequence);
    }
}

}  // namespace
