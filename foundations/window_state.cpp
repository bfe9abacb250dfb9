#include "foundations/window_state.h"

#include <QTimer>

#include "foundations/globals.h"

namespace {
QTimer& Creer_Timer(QTimer*& t, int intervalle) {
    if (!t) {
        t = new QTimer();
        t->setInterval(intervalle);
        t->setSingleShot(false);
        t->setTimerType(Qt::PreciseTimer);
    }
    return *t;
}
void Appeler(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

namespace Application {

QString T_Adresse;
std::function<void()> T_Adresse_Change;
QString T_Statut;
int T_Statut_SelStart = 0;
bool Enabled = true;
std::function<void()> Apres_Reactivation;
QString Label_Encheres_En_Cours;
QString Label_Encheres_Terminees;
std::function<void()> Grille_1_Click;
std::function<void()> Desactiver_Photo_Ajouter;
std::function<void()> Sur_Changement;

void Signaler_Changement() { Appeler(Sur_Changement); }

void Definir_T_Adresse(const QString& texte) {
    const bool change = (texte != T_Adresse);
    T_Adresse = texte;
    if (change) Appeler(T_Adresse_Change);
    Signaler_Changement();
}

void Definir_Enabled(bool actif) {
    Enabled = actif;
    Signaler_Changement();
}

QTimer& Timer_Gestion_Connexion() { static QTimer* t = nullptr; return Creer_Timer(t, 1); }
QTimer& Timer_Compteur_Milisecondes() { static QTimer* t = nullptr; return Creer_Timer(t, 1); }
QTimer& Timer_Gestion_Heure() { static QTimer* t = nullptr; return Creer_Timer(t, 1000); }
QTimer& Timer_Telechargement_MAJ() { static QTimer* t = nullptr; return Creer_Timer(t, 100); }

}  // namespace Application

namespace Progression {

bool Charge = false;
bool Progression_Affichee = false;
bool Autoriser_Fermeture = false;
QString Caption;
QString Label_Progression;
long Label_Progression_Couleur = -1;
std::function<void()> Sur_Changement;

void Load() {
    if (Charge) return;
    Charge = true;
    Autoriser_Fermeture = false;
    Label_Progression.clear();
    Label_Progression_Couleur = -1;
    Fenetre_Attente_Active = 2;
    Appeler(Sur_Changement);
}

void Show() {
    Load();
    Progression_Affichee = true;
    Appeler(Sur_Changement);
}

void Unload() {
    if (!Charge) return;
    Charge = false;
    Fenetre_Attente_Active = 0;
    Application::Definir_Enabled(true);
    Appeler(Application::Apres_Reactivation);
    Progression_Affichee = false;
    Appeler(Sur_Changement);
}

void Afficher_Message(const QString& S_Message, bool B_Alerte) {
    Load();
    if (B_Alerte) {
        Autoriser_Fermeture = true;
        Label_Progression_Couleur = 255;
    } else {
        Label_Progression_Couleur = -1;
    }
    Label_Progression = S_Message;
    Appeler(Sur_Changement);
}

}  // namespace Progression

namespace Demarrage {

bool Charge = false;
QString T_Message;
int T_Message_SelStart = 0;
std::function<void()> Sur_Changement;

void Load() {
    Charge = true;
    Fenetre_Attente_Active = 1;
    Appeler(Sur_Changement);
}

void Unload() {
    if (!Charge) return;
    Charge = false;
    Fenetre_Attente_Active = 0;
    Appeler(Sur_Changement);
}

void Afficher_Message(const QString& V_Message) {
    T_Message += V_Message + QStringLiteral("\r\n");
    T_Message_SelStart = static_cast<int>(T_Message.size()) - 2;
    Appeler(Sur_Changement);
}

}  // namespace Demarrage
