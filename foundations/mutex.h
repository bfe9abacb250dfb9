#pragma once
// The single-instance guard.
//
// A named mutex is a lock file "<name>.lock" in the lock folder ($XDG_RUNTIME_DIR, or the
// temporary folder), held with an exclusive flock. The kernel drops the lock when the
// process ends, however it ends, so a crashed copy never blocks the next start. The file
// itself stays: only the lock on it says that a copy runs.
#include <QString>
#include <QtGlobal>

class Class_Mutex {
public:
    // Opens (creating it when needed) the named mutex and returns its handle, 0 on failure.
    // With OwnMutex it also tries to take the lock; when another holder has it, the handle
    // is returned without ownership.
    qint32 CreateMutex(const QString& Name, bool OwnMutex = false);
    // True when some handle (of this or another process) holds the named mutex. Leaves no
    // handle open.
    bool MutexExists(const QString& Name);
    // Gives up this handle's ownership; the handle stays open.
    void ReleaseMutex(qint32 hMutex);
    // Releases and closes a non-zero handle and sets it to 0; nothing for 0.
    void ReleaseAndCloseMutex(qint32& hMutex);
    // The handle of a named mutex that is held, 0 when none is. The handle does not own it.
    qint32 OpenMutex(const QString& Name);
    // Closes the handle (ownership ends with it) and sets it to 0.
    void CloseMutex(qint32& hMutex);

    // Opens and takes the named mutex in one step, so that two copies started at the same
    // instant cannot both get it. Returns the owning handle; 0 with AlreadyHeld set when
    // another holder has it; 0 with AlreadyHeld clear when the lock file cannot be opened.
    qint32 CreateOwnedMutex(const QString& Name, bool& AlreadyHeld);

    // The folder of the lock files. Tests point it elsewhere; empty restores the default.
    static QString Dossier_Verrous();
    static void Definir_Dossier_Verrous(const QString& dossier);
};

// The program's guard, kept from start-up to quit (used by the main window and the tray
// window).
namespace Gestion_Mutex {

inline const QString Nom_Mutex_Application = QStringLiteral("Appli_Pivex");

extern qint32 Handle_Mutex;
extern bool Mutex_Libere;

enum class Resultat_Instance {
    Seule,        // this copy now holds the guard
    Deja_Lancee,  // another copy runs: tell the user and stop
    Sans_Verrou,  // the lock file could not be opened: run without the guard
};

// The single-instance check and the taking of the guard, in one atomic step. Made once a
// run: a later call while this copy holds the guard answers Seule and keeps the handle.
Resultat_Instance Verifier_Instance_Unique();

// Called by each of the two windows when it unloads: the first call releases the guard,
// the later ones do nothing.
void Liberer_Mutex_Application();

}  // namespace Gestion_Mutex
