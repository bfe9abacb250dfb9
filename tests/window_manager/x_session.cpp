#include "window_manager/x_session.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <X11/Xlib.h>

#include "foundations/globals.h"
#include "window_manager/x_keys.h"

extern char** environ;

namespace Session_X {

namespace {

pid_t serveur_ = 0;
pid_t bus_ = 0;
pid_t gestionnaire_ = 0;
QByteArray adresse_bus_;
QString affichage_;
QString nom_gestionnaire_;
QString raison_;

// How each window manager is started alone, without a desktop session around it, and the
// package it comes in.
struct Gestionnaire_Connu {
    const char* nom;
    QStringList commande;
    const char* paquet;
    // Its own panel reserves part of the screen: the session is ready once the free area
    // says so, so that the programs read their free area whole as they start.
    bool panneau = false;
};
const QList<Gestionnaire_Connu>& Gestionnaires() {
    static const QList<Gestionnaire_Connu> liste = {
        {"openbox", {QStringLiteral("openbox"), QStringLiteral("--sm-disable")}, "openbox"},
        // icewm alone, with its task bar (which reserves the bottom of the screen).
        {"icewm", {QStringLiteral("icewm")}, "icewm", true},
        {"xfwm4",
         {QStringLiteral("xfwm4"), QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")},
         "xfwm4"},
    };
    return liste;
}

// The environment of what the session starts: the test program's, with `ajouts` ("NAME=value")
// in place of the variables of the same names.
QList<QByteArray> Environnement(const QList<QByteArray>& ajouts) {
    QList<QByteArray> variables = ajouts;
    auto nom = [](const QByteArray& v) { return v.left(v.indexOf('=') + 1); };
    for (char** e = environ; *e; ++e) {
        const QByteArray v(*e);
        bool remplacee = false;
        for (const QByteArray& a : variables) remplacee = remplacee || nom(v) == nom(a);
        if (!remplacee) variables << v;
    }
    return variables;
}

// Starts the program, with the session's environment and `ajouts` in it. The program is
// ended when this test program ends, however it ends (a test killed at its time-out leaves no
// X server behind); with `groupe`, it runs in a process group of its own, which what it starts
// in turn joins.
pid_t Lancer(const QStringList& arguments, const QList<QByteArray>& ajouts = {}, bool groupe = false) {
    QList<QByteArray> octets;
    for (const QString& a : arguments) octets << a.toLocal8Bit();
    QList<char*> argv;
    for (QByteArray& a : octets) argv << a.data();
    argv << nullptr;
    QList<QByteArray> variables = Environnement(ajouts);
    QList<char*> envp;
    for (QByteArray& v : variables) envp << v.data();
    envp << nullptr;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        if (groupe) setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid > 0 && groupe) setpgid(pid, pid);  // also here, before anyone signals the group
    return pid > 0 ? pid : 0;
}

// Whether the child has ended (it is then reaped).
bool Termine(pid_t pid) {
    int etat = 0;
    return waitpid(pid, &etat, WNOHANG) == pid;
}

void Arreter_Processus(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    const QDeadlineTimer limite(5000);
    while (!Termine(pid)) {
        if (limite.hasExpired()) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        QThread::msleep(10);
    }
    pid = 0;
}

// Whether a process of the group still runs: one that has ended but waits for its parent to
// collect it (a zombie, which a container's first process may never collect) does not count.
bool Groupe_Actif(pid_t groupe) {
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile etat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!etat.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid pgrp ...": the name may hold blanks and brackets.
        const QByteArray ligne = etat.readAll();
        const QList<QByteArray> champs = ligne.mid(ligne.lastIndexOf(')') + 2).split(' ');
        if (champs.size() > 2 && champs[0] != "Z" && champs[2].toInt() == groupe) return true;
    }
    return false;
}

// Ends the session's bus with what it started for the window manager (its settings daemon):
// they share the bus's process group.
void Arreter_Bus() {
    if (bus_ <= 0) return;
    const pid_t groupe = bus_;
    kill(-groupe, SIGTERM);
    Arreter_Processus(bus_);
    const QDeadlineTimer limite(5000);
    while (Groupe_Actif(groupe) && !limite.hasExpired()) QThread::msleep(10);
    kill(-groupe, SIGKILL);
    adresse_bus_.clear();
}

// Starts the session's own D-Bus session bus, which the window manager alone is given (xfwm4
// reads its settings through it). False, with the reason, when it cannot be started.
bool Demarrer_Bus() {
    int tube[2];
    if (pipe(tube) != 0) {
        raison_ = QStringLiteral("no pipe for the session bus");
        return false;
    }
    bus_ = Lancer({QStringLiteral("dbus-daemon"), QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=%1").arg(tube[1])},
                  {}, true);
    close(tube[1]);
    QByteArray adresse;
    char c = 0;
    // Ends when the bus listens, or is gone.
    while (bus_ && read(tube[0], &c, 1) == 1 && c != '\n') adresse += c;
    close(tube[0]);
    if (adresse.isEmpty()) {
        Arreter_Bus();
        raison_ = QStringLiteral("the session bus (dbus-daemon, package dbus-daemon) did not start");
        return false;
    }
    adresse_bus_ = adresse;
    return true;
}

QString Sortie(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(10000)) return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QList<int> Nombres(const QString& texte) {
    QList<int> nombres;
    static const QRegularExpression nombre(QStringLiteral("-?\\d+"));
    for (const QRegularExpressionMatch& m : nombre.globalMatch(texte)) nombres << m.captured().toInt();
    return nombres;
}

// One try at the screen and its window manager.
// Whether the window manager takes the windows mapped on its screen: a probe window is
// mapped, and mapped again every half second, until the manager has taken it (set its
// WM_STATE) or `limite` expires; then it goes. A manager that names its check window may
// still be starting: openbox drops a map request that comes in that while, and the window
// would then wait unmapped for ever.
bool Gestionnaire_Prend_Les_Fenetres(const QDeadlineTimer& limite) {
    Display* x = XOpenDisplay(affichage_.toLocal8Bit().constData());
    if (!x) return false;
    const Window sonde = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 16, 16, 0, 0, 0);
    XStoreName(x, sonde, "pivex-session-probe");
    const Atom wm_state = XInternAtom(x, "WM_STATE", False);
    bool prise = false;
    QDeadlineTimer prochaine_demande(0);
    while (!prise && !limite.hasExpired()) {
        if (prochaine_demande.hasExpired()) {
            XMapWindow(x, sonde);
            XFlush(x);
            prochaine_demande.setRemainingTime(500);
        }
        QThread::msleep(20);
        Atom type = None;
        int format = 0;
        unsigned long n = 0, reste = 0;
        unsigned char* donnees = nullptr;
        if (XGetWindowProperty(x, sonde, wm_state, 0, 2, False, AnyPropertyType, &type, &format, &n, &reste,
                               &donnees) == Success) {
            prise = type != None && n > 0;
            if (donnees) XFree(donnees);
        }
    }
    XDestroyWindow(x, sonde);
    XSync(x, False);
    XCloseDisplay(x);
    return prise;
}

bool Essayer_Demarrer(const QString& ecran, const Gestionnaire_Connu& wm) {
    for (const QString& programme :
         {QStringLiteral("Xvfb"), wm.commande.first(), QStringLiteral("xprop"), QStringLiteral("xwininfo")}) {
        if (QStandardPaths::findExecutable(programme).isEmpty()) {
            raison_ =
                QStringLiteral("%1 not found (packages xvfb, %2, x11-utils)").arg(programme, QLatin1String(wm.paquet));
            return false;
        }
    }
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
        raison_ = QStringLiteral("dbus-daemon not found, for the window manager's session bus (package %1)")
                      .arg(QStringLiteral("dbus-daemon"));
        return false;
    }
    // Xvfb picks a free display itself and writes its number on the pipe once it listens.
    int tube[2];
    if (pipe(tube) != 0) {
        raison_ = QStringLiteral("no pipe for Xvfb");
        return false;
    }
    serveur_ = Lancer({QStringLiteral("Xvfb"), QStringLiteral("-displayfd"), QString::number(tube[1]),
                       QStringLiteral("-screen"), QStringLiteral("0"), ecran + QStringLiteral("x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    close(tube[1]);
    if (!serveur_) {
        close(tube[0]);
        raison_ = QStringLiteral("Xvfb cannot be started (package xvfb)");
        return false;
    }
    QByteArray numero;
    char c = 0;
    while (read(tube[0], &c, 1) == 1 && c != '\n') numero += c;  // ends when Xvfb is up or gone
    close(tube[0]);
    if (numero.isEmpty()) {
        Arreter_Processus(serveur_);
        raison_ = QStringLiteral("Xvfb did not start");
        return false;
    }
    affichage_ = QLatin1Char(':') + QString::fromLatin1(numero);
    qputenv("DISPLAY", affichage_.toLocal8Bit());
    // The test program and what it starts use no session bus: none of the desktop's, and none
    // started on their own (on a display of their own, the D-Bus libraries would otherwise
    // start one that outlives the tests).
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");

    if (!Demarrer_Bus()) {
        Arreter();
        return false;
    }
    // The window manager gets the session's bus, and the desktop's accessibility stays off:
    // it would start a bus of its own.
    gestionnaire_ = Lancer(wm.commande, {"DBUS_SESSION_BUS_ADDRESS=" + adresse_bus_, "NO_AT_BRIDGE=1"});
    if (!gestionnaire_) {
        Arreter();
        raison_ =
            QStringLiteral("%1 cannot be started (package %2)").arg(QLatin1String(wm.nom), QLatin1String(wm.paquet));
        return false;
    }
    // The window manager is up once it names its check window on the root window.
    const QDeadlineTimer limite(20000);
    const QSize taille_ecran(ecran.section(QLatin1Char('x'), 0, 0).toInt(),
                             ecran.section(QLatin1Char('x'), 1, 1).toInt());
    auto pret = [&] {
        if (!Sortie(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                 .contains(QStringLiteral("window id")))
            return false;
        if (!wm.panneau) return true;
        const QRect libre = Zone_Libre();
        return libre.isValid() && libre.size() != taille_ecran;
    };
    while (!pret()) {
        if (Termine(gestionnaire_) || limite.hasExpired()) {
            gestionnaire_ = 0;
            Arreter();
            raison_ = QStringLiteral("%1 did not start managing the screen (packages %2, x11-utils)")
                          .arg(QLatin1String(wm.nom), QLatin1String(wm.paquet));
            return false;
        }
        QThread::msleep(20);
    }
    if (!Gestionnaire_Prend_Les_Fenetres(limite)) {
        Arreter();
        raison_ = QStringLiteral("%1 does not take the windows mapped on its screen (packages %2, x11-utils)")
                      .arg(QLatin1String(wm.nom), QLatin1String(wm.paquet));
        return false;
    }
    nom_gestionnaire_ = QLatin1String(wm.nom);
    return true;
}

}  // namespace

bool Demarrer(const QString& ecran, const QString& gestionnaire) {
    const Gestionnaire_Connu* wm = nullptr;
    for (const Gestionnaire_Connu& g : Gestionnaires())
        if (gestionnaire == QLatin1String(g.nom)) wm = &g;
    if (!wm) {
        raison_ = QStringLiteral("unknown window manager %1").arg(gestionnaire);
        return false;
    }
    // What the session starts, and what those start, carry the mark; so does what the test
    // program starts on its own.
    qputenv(VARIABLE_MARQUE, Marque());
    // Test programs start their screens side by side: a display that another Xvfb was just
    // leaving may be handed out and then refuse the window manager. A new screen is tried
    // then, twice at most; a missing program fails at once.
    for (int essai = 0; essai < 3; ++essai) {
        if (Essayer_Demarrer(ecran, *wm)) return true;
        if (raison_.contains(QLatin1String("not found"))) return false;
    }
    return false;
}

void Arreter() {
    Arreter_Processus(gestionnaire_);
    Arreter_Bus();
    Arreter_Processus(serveur_);
    affichage_.clear();
    nom_gestionnaire_.clear();
}

QString Raison() { return raison_; }
QByteArray Marque() {
    static const QByteArray marque = QByteArray::number(getpid());
    return marque;
}
QString Affichage() { return affichage_; }
QString Gestionnaire() { return nom_gestionnaire_; }

QRect Zone_Libre() {
    const QList<int> n =
        Nombres(Sortie(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")})
                    .section(QLatin1Char('='), 1));
    return n.size() >= 4 ? QRect(n[0], n[1], n[2], n[3]) : QRect();
}

namespace {

// The frame's extents (left, right, top, bottom) that the window manager gives the window.
QList<int> Marges(WId fenetre) {
    return Nombres(
        Sortie(QStringLiteral("xprop"), {QStringLiteral("-id"), QStringLiteral("0x") + QString::number(fenetre, 16),
                                         QStringLiteral("_NET_FRAME_EXTENTS")})
            .section(QLatin1Char('='), 1));
}

}  // namespace

QRect Cadre(WId fenetre) {
    const QString id = QStringLiteral("0x") + QString::number(fenetre, 16);
    const QList<int> marges = Marges(fenetre);
    if (marges.size() != 4 || marges[2] <= 0) return QRect();  // left, right, top, bottom
    const QString info = Sortie(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    auto valeur = [&info](const char* nom) {
        const QRegularExpression re(QString::fromLatin1(nom) + QStringLiteral(":\\s*(-?\\d+)"));
        const QRegularExpressionMatch m = re.match(info);
        return m.hasMatch() ? m.captured(1).toInt() : INT_MIN;
    };
    const int x = valeur("Absolute upper-left X"), y = valeur("Absolute upper-left Y");
    const int largeur = valeur("Width"), hauteur = valeur("Height");
    if (x == INT_MIN || y == INT_MIN || largeur <= 0 || hauteur <= 0) return QRect();
    return QRect(x - marges[0], y - marges[2], largeur + marges[0] + marges[1], hauteur + marges[2] + marges[3]);
}

QPoint Case_De_Fermeture(WId fenetre) {
    const QRect cadre = Cadre(fenetre);
    const QList<int> marges = Marges(fenetre);
    if (!cadre.isValid() || marges.size() != 4) return QPoint();
    const int titre = marges[2] - marges[3];  // the title bar, without the border under it
    return QPoint(cadre.right() - marges[1] - titre / 2, cadre.top() + marges[3] + titre / 2);
}

::testing::AssertionResult Fenetre_Principale_Au_Repos(const QProcess& pivex, WId& fenetre) {
    fenetre = 0;
    const auto titre = QStringLiteral("Pivex ") + Version_Application;
    const bool montree = QTest::qWaitFor(
        [&] {
            if (pivex.state() == QProcess::NotRunning) return true;
            fenetre = Touches_X::Fenetre_Du_Processus(pivex.processId(), titre);
            return fenetre && Touches_X::Visible(fenetre) && Cadre(fenetre).isValid() &&
                   !Touches_X::Fenetre_Du_Processus(pivex.processId(), QStringLiteral("Démarrage de Pivex"));
        },
        60000);
    if (pivex.state() == QProcess::NotRunning)
        return ::testing::AssertionFailure()
               << "the program ended before its main window; " << Fenetres().toStdString();
    if (!montree) return ::testing::AssertionFailure() << "no main window; " << Fenetres().toStdString();
    QRect cadre = Cadre(fenetre);
    QDeadlineTimer repos(500);
    const bool au_repos = QTest::qWaitFor(
        [&] {
            const QRect maintenant = Cadre(fenetre);
            if (maintenant != cadre) {
                cadre = maintenant;
                repos.setRemainingTime(500);
            }
            return cadre.isValid() && repos.hasExpired();
        },
        20000);
    if (!au_repos)
        return ::testing::AssertionFailure()
               << "the main window's frame never came to rest; " << Fenetres().toStdString();
    return ::testing::AssertionSuccess();
}

QString Fenetres() {
    QString texte = QStringLiteral("windows:");
    for (const WId w : Touches_X::Pile()) texte += QStringLiteral("\n  ") + Touches_X::Decrire(w);
    return texte;
}

}  // namespace Session_X
