#include "aux_windows/sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "foundations/globals.h"

namespace ui {

std::function<void(const QString& fichier)> Lecteur_Son = Lecteur_Son_Systeme;

QString Fichier_Son_Notification() { return Dossier_Application() + QStringLiteral("/Pivex.wav"); }

void Jouer_Son_Notification() {
    if (Lecteur_Son) Lecteur_Son(Fichier_Son_Notification());
}

namespace {
QPointer<QSoundEffect>& Effet_Son() {
    static QPointer<QSoundEffect> effet;
    return effet;
}
}  // namespace

bool Son_En_Chargement() {
    const QPointer<QSoundEffect>& effet = Effet_Son();
    return effet && effet->status() == QSoundEffect::Loading;
}

void Lecteur_Son_Systeme(const QString& fichier) {
    if (!QCoreApplication::instance() || !QFileInfo(fichier).isFile()) return;
    // One effect for the run, owned by the application so that it goes before the audio
    // back end does. A sound asked for while the file is still being read plays once it
    // is ready; a file that cannot be read, or no audio device, stays silent.
    QPointer<QSoundEffect>& effet = Effet_Son();
    static bool en_attente = false;
    if (!effet) {
        effet = new QSoundEffect(QCoreApplication::instance());
        QObject::connect(effet, &QSoundEffect::statusChanged, effet, [] {
            const QPointer<QSoundEffect>& effet = Effet_Son();
            if (!effet || !en_attente) return;
            if (effet->status() == QSoundEffect::Ready) {
                en_attente = false;
                effet->play();
            } else if (effet->status() == QSoundEffect::Error) {
                en_attente = false;
            }
        });
    }
    const QUrl source = QUrl::fromLocalFile(fichier);
    if (effet->source() != source) effet->setSource(source);
    if (effet->status() == QSoundEffect::Ready) {
        effet->play();
    } else {
        en_attente = true;
    }
}

}  // namespace ui
