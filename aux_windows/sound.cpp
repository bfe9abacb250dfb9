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

void Lecteur_Son_Systeme(const QString& fichier) {
    if (!QCoreApplication::instance() || !QFileInfo(fichier).isFile()) return;
    // One effect for the run, owned by the application so that it goes before the audio
    // back end does.
    static QPointer<QSoundEffect> effet;
    if (!effet) effet = new QSoundEffect(QCoreApplication::instance());
    const QUrl source = QUrl::fromLocalFile(fichier);
    if (effet->source() != source) effet->setSource(source);  // loads in the background
    // Still loading: the effect starts once the file is read. Without an audio device the
    // effect stays silent.
    effet->play();
}

}  // namespace ui
