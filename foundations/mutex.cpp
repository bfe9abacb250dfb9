#include "foundations/mutex.h"

#include <QDir>
#include <QFile>
#include <map>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString& Dossier_Force() {
    static QString dossier;
    return dossier;
}

// Open handles: handle -> file descriptor. Handles count from 1 so that 0 stays "none".
std::map<qint32, int>& Handles() {
    static std::map<qint32, int> handles;
    return handles;
}
qint32 Prochain_Handle = 1;

QByteArray Chemin_Verrou(const QString& nom) {
    return QFile::encodeName(QDir(Class_Mutex::Dossier_Verrous()).filePath(nom + QStringLiteral(".lock")));
}

// O_CLOEXEC: a program we start (a browser, say) must not inherit the lock and keep it
// after we quit. O_NOFOLLOW: the temporary folder is shared; never follow a planted link.
int Ouvrir(const QString& nom, bool creer) {
    if (nom.isEmpty() || nom.contains(QLatin1Char('/'))) return -1;
    int drapeaux = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
    if (creer) drapeaux |= O_CREAT;
    int fd;
    do {
        fd = ::open(Chemin_Verrou(nom).constData(), drapeaux, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// 0 taken, EWOULDBLOCK held elsewhere, other errno on failure.
int Verrouiller(int fd) {
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : errno;
}

qint32 Enregistrer(int fd) {
    const qint32 h = Prochain_Handle++;
    if (Prochain_Handle <= 0) Prochain_Handle = 1;
    Handles()[h] = fd;
    return h;
}

int Descripteur(qint32 h) {
    const auto it = Handles().find(h);
    return it == Handles().end() ? -1 : it->second;
}

// Whether someone holds the named lock. The lock is tried and given back at once.
bool Verrou_Tenu(int fd) {
    const int r = Verrouiller(fd);
    if (r == 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    return r == EWOULDBLOCK;
}

}  // namespace

QString Class_Mutex::Dossier_Verrous() {
    if (!Dossier_Force().isEmpty()) return Dossier_Force();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
    return QDir::tempPath();
}

void Class_Mutex::Definir_Dossier_Verrous(const QString& dossier) { Dossier_Force() = dossier; }

qint32 Class_Mutex::CreateMutex(const QString& Name, bool OwnMutex) {
    const int fd = Ouvrir(Name, true);
    if (fd < 0) return 0;
    if (OwnMutex) Verrouiller(fd);
    return Enregistrer(fd);
}

qint32 Class_Mutex::CreateOwnedMutex(const QString& Name, bool& AlreadyHeld) {
    AlreadyHeld = false;
    const int fd = Ouvrir(Name, true);
    if (fd < 0) return 0;
    const int r = Verrouiller(fd);
    if (r != 0) {
        AlreadyHeld = (r == EWOULDBLOCK);
        ::close(fd);
        return 0;
    }
    return Enregistrer(fd);
}

bool Class_Mutex::MutexExists(const QString& Name) {
    const int fd = Ouvrir(Name, false);
    if (fd < 0) return false;  // never created: nobody holds it
    const bool tenu = Verrou_Tenu(fd);
    ::close(fd);
    return tenu;
}

qint32 Class_Mutex::OpenMutex(const QString& Name) {
    const int fd = Ouvrir(Name, false);
    if (fd < 0) return 0;
    if (!Verrou_Tenu(fd)) {
        ::close(fd);
        return 0;
    }
    return Enregistrer(fd);
}

void Class_Mutex::ReleaseMutex(qint32 hMutex) {
    const int fd = Descripteur(hMutex);
    if (fd >= 0) ::flock(fd, LOCK_UN);
}

void Class_Mutex::ReleaseAndCloseMutex(qint32& hMutex) {
    if (hMutex == 0) return;
    ReleaseMutex(hMutex);
    CloseMutex(hMutex);
}

void Class_Mutex::CloseMutex(qint32& hMutex) {
    const auto it = Handles().find(hMutex);
    if (it != Handles().end()) {
        ::close(it->second);
        Handles().erase(it);
    }
    hMutex = 0;
}

namespace Gestion_Mutex {

qint32 Handle_Mutex = 0;
bool Mutex_Libere = false;

Resultat_Instance Verifier_Instance_Unique() {
    // The check is made once a run: when this copy already holds the guard (the main window
    // checked before the tray window), it is this copy that runs.
    if (Handle_Mutex != 0 && !Mutex_Libere) return Resultat_Instance::Seule;
    Class_Mutex Objet_Mutex;
    bool deja_tenu = false;
    Handle_Mutex = Objet_Mutex.CreateOwnedMutex(Nom_Mutex_Application, deja_tenu);
    Mutex_Libere = false;
    if (Handle_Mutex != 0) return Resultat_Instance::Seule;
    return deja_tenu ? Resultat_Instance::Deja_Lancee : Resultat_Instance::Sans_Verrou;
}

void Liberer_Mutex_Application() {
    if (Mutex_Libere) return;
    Mutex_Libere = true;
    Class_Mutex Objet_Mutex;
    Objet_Mutex.ReleaseAndCloseMutex(Handle_Mutex);
}

}  // namespace Gestion_Mutex
