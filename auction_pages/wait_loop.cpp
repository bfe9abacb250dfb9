#include "auction_pages/wait_loop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QThread>
#include <memory>
#include <utility>
#include <vector>

#include "foundations/globals.h"

namespace Gestion_Application {

std::function<bool(QObject*, QEvent*)> Saisie_Pour_Quitter;

namespace {
int Profondeur = 0;
QList<Veille_Fermeture*> Veilles;
struct Compter_Attente {
    Compter_Attente() { ++Profondeur; }
    ~Compter_Attente() { --Profondeur; }
};

// The user's input as the windows get it from the window system: spontaneous events sent to
// a window (a QWindow, which hands them on to its widgets).
bool Saisie_Utilisateur(const QObject* cible, const QEvent* e) {
    if (!e->spontaneous() || !cible->isWindowType()) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The holder of the input, on the application while a hold lives and until what it held has
// been given back.
class Retenue final : public QObject {
public:
    explicit Retenue(QObject* parent) : QObject(parent) {}

    void Commencer() {
        if (tenues_++ == 0 && !installe_) {
            QCoreApplication::instance()->installEventFilter(this);
            installe_ = true;
        }
    }
    void Finir() {
        if (--tenues_ > 0) return;
        // Given back from the event loop: until then, input that comes is held after it.
        QCoreApplication::postEvent(this, new QEvent(Type_Rendre()));
    }

protected:
    bool eventFilter(QObject* cible, QEvent* e) override {
        if (!Saisie_Utilisateur(cible, e)) return false;
        if (Saisie_Pour_Quitter && Saisie_Pour_Quitter(cible, e)) return false;
        if (e->type() == QEvent::ShortcutOverride) {
            // Taken by the window: no shortcut acts now. The key itself is held, and meets its
            // shortcuts when it is given back.
            e->accept();
            return true;
        }
        saisies_.emplace_back(cible, std::unique_ptr<QEvent>(e->clone()));
        return true;
    }

    bool event(QEvent* e) override {
        if (e->type() != Type_Rendre()) return QObject::event(e);
        // Another hold began meanwhile: it gives everything back when it ends.
        if (tenues_ > 0) return true;
        QCoreApplication::instance()->removeEventFilter(this);
        installe_ = false;
        std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> saisies;
        saisies.swap(saisies_);
        if (Application_En_Fermeture) return true;
        for (auto& [fenetre, saisie] : saisies)
            if (fenetre) QCoreApplication::postEvent(fenetre, saisie.release());
        return true;
    }

private:
    static QEvent::Type Type_Rendre() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    int tenues_ = 0;
    bool installe_ = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> saisies_;
};

QPointer<Retenue> Retenue_Courante;

}  // namespace

Retenue_Saisie::Retenue_Saisie() {
    if (!QCoreApplication::instance()) return;
    if (!Retenue_Courante) Retenue_Courante = new Retenue(QCoreApplication::instance());
    Retenue_Courante->Commencer();
    tenue_ = true;
}

Retenue_Saisie::~Retenue_Saisie() {
    if (tenue_ && Retenue_Courante) Retenue_Courante->Finir();
}

int Profondeur_Attente() { return Profondeur; }

bool Aucune_Attente() { return Profondeur == 0 && QThread::currentThread()->loopLevel() <= 1; }

void Annoncer_Fermeture() {
    Application_En_Fermeture = true;
    // A wait told to end may end another as it goes: each is looked up again before its turn.
    const QList<Veille_Fermeture*> veilles = Veilles;
    for (Veille_Fermeture* veille : veilles)
        if (Veilles.contains(veille)) veille->arreter_();
}

Veille_Fermeture::Veille_Fermeture(std::function<void()> arreter) : arreter_(std::move(arreter)) {
    Veilles.append(this);
    if (Application_En_Fermeture) arreter_();
}

Veille_Fermeture::~Veille_Fermeture() { Veilles.removeOne(this); }

bool Attendre_Avec_DoEvents(const std::function<bool()>& condition) {
    const Compter_Attente compteur;
    for (;;) {
        if (Application_En_Fermeture) return false;
        if (condition()) return true;
        // Sleeps until something happens; every change that can end the wait is an event.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace Gestion_Application
