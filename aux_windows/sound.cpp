#include "aux_windows/sound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include "foundations/globals.h"

namespace ui {

std::function<void(const QString& fichier)> Lecteur_Son = Lecteur_Son_Systeme;

QString Fichier_Son_Notification() { return Dossier_Application() + QStringLiteral("/Pivex.wav"); }

void Jouer_Son_Notification() {
    if (Lecteur_Son) Lecteur_Son(Fichier_Son_Notification());
}

Son_Pcm Lire_Wav(const QByteArray& d) {
    Son_Pcm son;
    if (d.size() < 12 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE") return son;
    const auto u16 = [&d](qsizetype i) { return qFromLittleEndian<quint16>(d.constData() + i); };
    const auto u32 = [&d](qsizetype i) { return qFromLittleEndian<quint32>(d.constData() + i); };
    QAudioFormat format;
    qsizetype i = 12;
    while (i + 8 <= d.size()) {
        const QByteArray nom = d.mid(i, 4);
        const qsizetype taille = u32(i + 4);
        const qsizetype debut = i + 8;
        if (nom == "fmt " && taille >= 16 && debut + 16 <= d.size()) {
            quint16 codage = u16(debut);
            const int canaux = u16(debut + 2);
            const int frequence = int(u32(debut + 4));
            const int bits = u16(debut + 14);
            // WAVE_FORMAT_EXTENSIBLE names its coding in the first two bytes of its sub-format.
            if (codage == 0xFFFE && taille >= 40 && debut + 26 <= d.size()) codage = u16(debut + 24);
            QAudioFormat::SampleFormat sorte = QAudioFormat::Unknown;
            if (codage == 1 && bits == 8) sorte = QAudioFormat::UInt8;
            else if (codage == 1 && bits == 16) sorte = QAudioFormat::Int16;
            else if (codage == 1 && bits == 32) sorte = QAudioFormat::Int32;
            else if (codage == 3 && bits == 32) sorte = QAudioFormat::Float;
            if (sorte == QAudioFormat::Unknown || canaux < 1 || canaux > 8 || frequence < 1000 || frequence > 384000)
                return son;
            format.setSampleFormat(sorte);
            format.setChannelCount(canaux);
            format.setSampleRate(frequence);
        } else if (nom == "data") {
            if (!format.isValid()) return son;
            // A file cut short keeps the whole frames it holds.
            qsizetype octets = std::min(taille, d.size() - debut);
            octets -= octets % format.bytesPerFrame();
            son.Format = format;
            son.Echantillons = d.mid(debut, octets);
            return son;
        }
        i = debut + taille + (taille & 1);  // chunks are word-aligned
    }
    return son;
}

namespace {

// After the stream has played its last byte the server may still hold what it mixed from
// it; closing the stream at once would take that back, so it stays open a while longer.
constexpr int Attente_Apres_Fin_Ms = 2000;
// Silence before the sound: a server may drop the first moments of a new stream, up to
// what its sink has already mixed ahead (10 ms and more on a null sink), so those are
// silent and the sound itself is played from its first sample.
constexpr int Silence_Avant_Ms = 30;
// Silence after the sound, so that the stream's end comes after the sound's own end.
constexpr int Silence_Apres_Ms = 200;

// The application owns every play under way, so that each goes before the audio back end.
QPointer<QObject>& Lectures() {
    static QPointer<QObject> lectures;
    return lectures;
}

// One play: an output stream of its own, fed with the whole sound at once and closed
// once the server has played all of it.
class Lecture : public QObject {
public:
    Lecture(const QAudioDevice& sortie, const Son_Pcm& son, QObject* parent)
        : QObject(parent), format_(son.Format) {
        const char silence = format_.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0);
        donnees_ = QByteArray(format_.bytesForDuration(Silence_Avant_Ms * 1000), silence) + son.Echantillons;
        donnees_.append(QByteArray(format_.bytesForDuration(Silence_Apres_Ms * 1000), silence));
        sortie_ = new QAudioSink(sortie, format_, this);
        // A buffer that holds the whole sound: the server has it all from the start, so
        // nothing this program's thread does later can make it wait for data.
        sortie_->setBufferSize(donnees_.size());
        flux_ = sortie_->start();
        if (!flux_) return;
        // The server starts a stream once its buffer is full: a sound shorter than the
        // buffer it granted is made up to it with silence.
        const qsizetype tampon = sortie_->bufferSize();
        if (donnees_.size() < tampon) donnees_.append(QByteArray(tampon - donnees_.size(), silence));
        connect(sortie_, &QAudioSink::stateChanged, this, [this](QAudio::State etat) { Suivre(etat); });
        Ecrire();
        if (position_ < donnees_.size()) {
            // A sound longer than the buffer: the rest as the server asks for it.
            auto* suite = new QTimer(this);
            connect(suite, &QTimer::timeout, this, [this, suite] {
                Ecrire();
                if (position_ >= donnees_.size()) suite->stop();
            });
            suite->start(20);
        }
        // However the stream behaves, it is closed some time after the sound's length.
        QTimer::singleShot(int(format_.durationForBytes(donnees_.size()) / 1000) + Attente_Apres_Fin_Ms + 3000, this,
                           [this] { Terminer(); });
    }

    bool Demarree() const { return flux_ != nullptr; }

private:
    void Ecrire() {
        const qint64 n = flux_->write(donnees_.constData() + position_, donnees_.size() - position_);
        if (n > 0) position_ += n;
    }

    void Suivre(QAudio::State etat) {
        if (etat == QAudio::StoppedState) {
            Terminer();
        } else if (etat == QAudio::IdleState && position_ >= donnees_.size() && !fin_) {
            fin_ = true;
            QTimer::singleShot(Attente_Apres_Fin_Ms, this, [this] { Terminer(); });
        }
    }

    void Terminer() {
        if (termine_) return;
        termine_ = true;
        sortie_->disconnect(this);
        sortie_->stop();
        deleteLater();
    }

    QAudioFormat format_;
    QByteArray donnees_;
    qsizetype position_ = 0;
    QAudioSink* sortie_ = nullptr;
    QIODevice* flux_ = nullptr;
    bool fin_ = false;
    bool termine_ = false;
};

void Taire(QtMsgType, const QMessageLogContext&, const QString&) {}

// The default output; none without a sound server or a device. The library writes its
// failure to reach the server on the error output: for this program that is no error.
QAudioDevice Sortie_Par_Defaut() {
    const QtMessageHandler precedent = qInstallMessageHandler(Taire);
    const QAudioDevice sortie = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(precedent);
    return sortie;
}

}  // namespace

bool Son_En_Cours() {
    const QPointer<QObject>& lectures = Lectures();
    return lectures && !lectures->children().isEmpty();
}

void Lecteur_Son_Systeme(const QString& fichier) {
    if (!QCoreApplication::instance() || !QFileInfo(fichier).isFile()) return;
    // The file is read at each play, so that the sound played is the file as it is now.
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) return;
    const Son_Pcm son = Lire_Wav(f.readAll());
    if (!son.Format.isValid() || son.Echantillons.isEmpty()) return;
    const QAudioDevice sortie = Sortie_Par_Defaut();
    if (sortie.isNull()) return;
    QPointer<QObject>& lectures = Lectures();
    if (!lectures) lectures = new QObject(QCoreApplication::instance());
    // A fresh stream for each play: a stream reused from one play to the next is given a
    // smaller buffer each time until it starves.
    auto* lecture = new Lecture(sortie, son, lectures);
    if (!lecture->Demarree()) delete lecture;
}

}  // namespace ui
