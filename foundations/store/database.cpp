/*
 * Holds the program's single store connection and the procedures around it: opening and closing
 * it, reading and saving the Config row, and writing numbers and flags into statement text. Each
 * store procedure runs its body through Avec_Gestionnaire, which reports a thrown error to a named
 * diagnostic file and returns false rather than letting it escape. Writes can be grouped into
 * lots. Lots_Ecritures registers itself as the running lot task. Each Ecriture scope opens a
 * Lot_Ecritures transaction when none is open. Base() commits that pending lot whenever it is
 * reached outside any Ecriture scope.
 */
#include "foundations/store/database.h"

#include <QDir>
#include <cmath>

#include "foundations/diagnostics.h"
#include "foundations/globals.h"
#include "foundations/store/schema_growth.h"

namespace Gestion_BDD {

// Stays null until Ouvrir_Base_De_Donnees has opened, checked and upgraded a database.
std::unique_ptr<Dao::Database> Base_Encheres;

QString Fichier_Base_De_Donnees() {
    return QDir(Dossier_Application()).filePath(QStringLiteral("Pivex") + QLatin1Char('.') + QStringLiteral("pvx"));
}

namespace {
// The task writing in lots that runs now, and whether its own writes are under way.
Lots_Ecritures* g_lots_en_cours = nullptr;
// Counts the Ecriture scopes now alive; while it is nonzero, Base() leaves the running lot open.
int g_ecritures_du_lot = 0;
}  // namespace

// Any store access made outside a write scope first commits the pending lot, so the lot never
// outlasts the writes that opened it.
Dao::Database& Base() {
    if (!Base_Encheres || !Base_Encheres->Est_Ouverte())
        throw Dao::Erreur(QStringLiteral("Variable objet ou variable de bloc With non définie"));
    if (g_lots_en_cours && g_ecritures_du_lot == 0) g_lots_en_cours->Valider();
    return *Base_Encheres;
}

// Accepts only a non-empty run of ASCII digits: "0123" passes, "12a" and "" do not.
bool Numero_Objet_Valide(const QString& numero_objet) {
    if (numero_objet.isEmpty()) return false;
    for (const QChar c : numero_objet)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

void Verifier_Numero_Objet(const QString& numero_objet) {
    if (!Numero_Objet_Valide(numero_objet))
        throw Dao::Erreur(QStringLiteral("Numéro d'objet refusé : ") + numero_objet);
}

// Returns true only when the body ends normally. An exception that is neither Dao::Erreur nor a
// std::exception is not caught here and propagates.
bool Avec_Gestionnaire(const QString& fichier_diagnostic, const std::function<void()>& corps) {
    try {
        corps();
        return true;
    } catch (const Dao::Erreur& e) {
        Gestion_Erreurs::Signaler_Echec(e.Description(), fichier_diagnostic);
    } catch (const std::exception& e) {
        Gestion_Erreurs::Signaler_Echec(QString::fromLocal8Bit(e.what()), fichier_diagnostic);
    }
    return false;
}

// Puts a sign slot first (blank or "-"), uses 15 significant digits with an upper-case exponent,
// and drops the zero before the point. For example 0.5 gives " .5", -2 gives "-2", and 1e20 gives
// " 1E+20". NaN and infinities are written as " 0".
QString Nombre_SQL(double valeur) {
    if (!std::isfinite(valeur)) valeur = 0;
    if (valeur == 0) return QStringLiteral(" 0");
    const QString signe = valeur < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    QString t = QString::number(std::fabs(valeur), 'g', 15);
    t.replace(QLatin1Char('e'), QLatin1Char('E'));
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    return signe + t;
}

// Gives " 1" for true and "-1" for false; Egale_Un reads only 1 as yes, so -1 reads back as no.
QString Drapeau_SQL(bool valeur) { return Nombre_SQL(valeur ? 1 : -1); }

// Base_Encheres is replaced only after the check and the upgrade both succeed; on failure it keeps
// its previous value and the new connection is dropped.
bool Ouvrir_Base_De_Donnees() {
    return Avec_Gestionnaire(QStringLiteral("Debug100.err"), [&] {
        auto base = Dao::Database::OpenDatabase(Fichier_Base_De_Donnees(), Mot_De_Passe_Base);
        // A database that cannot be written would lose every save of the run without a word:
        // refuse it here, where the start-up can say so. Then bring an older schema up to date.
        Verifier_Ecriture(*base);
        Mettre_A_Niveau_Schema(*base);
        Base_Encheres = std::move(base);
    });
}

// Does nothing without an open connection or inside an existing transaction. base_ is assigned
// only after BeginTrans succeeds, so Terminer has nothing to commit otherwise.
Lot_Ecritures::Lot_Ecritures(const QString& fichier_diagnostic) : fichier_diagnostic_(fichier_diagnostic) {
    if (!Base_Encheres || !Base_Encheres->Est_Ouverte() || Base_Encheres->En_Transaction()) return;
    try {
        Base_Encheres->BeginTrans();
        base_ = Base_Encheres.get();
    } catch (const Dao::Erreur&) {
        // Without a lot each write commits on its own, as usual.
    }
}

Lot_Ecritures::~Lot_Ecritures() { Terminer(); }

// Clears base_ before anything else, so a second call returns true without work. A failed commit
// is reported and rolled back, which loses every write of the lot.
bool Lot_Ecritures::Terminer() {
    if (!base_) return true;
    const Dao::Database* base = base_;
    base_ = nullptr;
    // Closed (or replaced) meanwhile: the engine has rolled the lot back.
    if (Base_Encheres.get() != base || !Base_Encheres->Est_Ouverte() || !Base_Encheres->En_Transaction()) return false;
    try {
        Base_Encheres->CommitTrans();
        return true;
    } catch (const Dao::Erreur& e) {
        Gestion_Erreurs::Signaler_Echec(e.Description(), fichier_diagnostic_);
        Base_Encheres->Rollback();
        return false;
    }
}

// Pushes itself as the running lot task and remembers the one it hides, so these tasks nest like a
// stack.
Lots_Ecritures::Lots_Ecritures(const QString& fichier_diagnostic, int intervalle_ms)
    : fichier_diagnostic_(fichier_diagnostic), intervalle_ms_(intervalle_ms), precedent_(g_lots_en_cours) {
    g_lots_en_cours = this;
}

// Pops itself only when it is still the current task.
Lots_Ecritures::~Lots_Ecritures() {
    Terminer();
    if (g_lots_en_cours == this) g_lots_en_cours = precedent_;
}

// perdu_ stays set once a commit fails, so Terminer reports the loss even if later lots commit.
bool Lots_Ecritures::Valider() {
    if (!lot_) return true;
    const bool stocke = lot_->Terminer();
    lot_.reset();
    if (!stocke) perdu_ = true;
    return stocke;
}

// Opens no lot after Terminer, while one is already open, or inside a transaction begun elsewhere.
// Its timer measures how long the lot has been open.
void Lots_Ecritures::Ouvrir() {
    if (termine_ || lot_ || !Base_Encheres || !Base_Encheres->Est_Ouverte() || Base_Encheres->En_Transaction()) return;
    lot_.emplace(fichier_diagnostic_);
    ouvert_depuis_.start();
}

// Returns false only when the commit it triggers fails. For example, with a 500 ms interval, a
// call 600 ms after opening commits the lot, and the next Ecriture opens a new one.
bool Lots_Ecritures::Continuer() {
    if (termine_ || !lot_) return true;
    if (ouvert_depuis_.elapsed() >= intervalle_ms_ || (Base_Encheres && Base_Encheres->Transaction_Perdue()))
        return Valider();
    return true;
}

// Only the first call commits; later calls only repeat whether any lot was lost.
bool Lots_Ecritures::Terminer() {
    if (!termine_) {
        Valider();
        termine_ = true;
    }
    return !perdu_;
}

void Lots_Ecritures::Valider_Lot_En_Cours() {
    if (g_lots_en_cours) g_lots_en_cours->Valider();
}

// The counter rises before Ouvrir, so Base() calls made inside this scope leave the new lot open.
Lots_Ecritures::Ecriture::Ecriture() {
    ++g_ecritures_du_lot;
    if (g_lots_en_cours) g_lots_en_cours->Ouvrir();
}

Lots_Ecritures::Ecriture::~Ecriture() { --g_ecritures_du_lot; }

// Errors from Close are swallowed, so the connection is always dropped.
void Fermer_Base_De_Donnees() {
    try {
        if (Base_Encheres) Base_Encheres->Close();
    } catch (...) {}
    Base_Encheres.reset();
}

// Succeeds only when the body raised nothing and a row with id 1 was read. A conversion that
// throws part-way leaves the globals already assigned with their new values.
bool Charger_Configuration() {
    bool resultat = false;
    const bool lue = Avec_Gestionnaire(QStringLiteral("Debug42.err"), [&] {
        auto rs = Base().OpenRecordset(QStringLiteral("SELECT * FROM Config where id=1"));
        while (!rs->Eof()) {
            resultat = true;
            Heure_Ebay_Courante = rs->Fields(QStringLiteral("date_heure_ebay")).Vers_Date();
            Heure_Systeme_Synchro = rs->Fields(QStringLiteral("date_heure_system")).Vers_Date();
            Periode_Rafraichissement = rs->Fields(QStringLiteral("Secondes_Avant_Rafraichir")).Vers_Long();
            Secondes_Avant_Rafraichissement = Periode_Rafraichissement;
            Option_Rafraichir_Au_Demarrage = rs->Fields(QStringLiteral("Rafraichir_Encheres_Au_Demarrage")).Egale_Un();
            Option_Telechargement_Images = rs->Fields(QStringLiteral("Telechargement_Images_Encheres")).Egale_Un();
            Option_Avertir_Fin_Enchere = rs->Fields(QStringLiteral("Avertir_Fin_Enchere")).Egale_Un();
            Option_Confirmer_Reduire = rs->Fields(QStringLiteral("Confirmer_Reduire_Pivex")).Egale_Un();
            const Dao::Valeur secondes = rs->Fields(QStringLiteral("Avertir_Secondes_Avant_Fin_Enchere"));
            // A Null, zero or negative count of seconds becomes -1, and is saved back as "-1".
            Option_Avertir_Secondes_Avant_Fin = secondes.Est_Null() ? -1 : secondes.Vers_Long();
            if (Option_Avertir_Secondes_Avant_Fin <= 0) Option_Avertir_Secondes_Avant_Fin = -1;
            Option_Avertir_A_Chaque_Nouvelle_Enchere =
                rs->Fields(QStringLiteral("Avertir_A_Chaque_Nouvelle_Enchere")).Vers_Booleen_Oui();
            rs->MoveNext();
        }
        rs->Close();
    });
    return lue && resultat;
}

bool Enregistrer_Heure_Ebay(Date heure_ebay, Date heure_systeme) {
    return Avec_Gestionnaire(QStringLiteral("Debug12.err"), [&] {
        // Dates pass through Cdate, which reads day-first text into the stored form.
        Base().Execute(QStringLiteral("UPDATE Config SET date_heure_ebay = Cdate('") +
                       Dates::Vers_Texte_SQL(heure_ebay) + QStringLiteral("'), date_heure_system = Cdate('") +
                       Dates::Vers_Texte_SQL(heure_systeme) + QStringLiteral("') where id=1"));
    });
}

bool Enregistrer_Configuration() {
    return Avec_Gestionnaire(QStringLiteral("Debug17.err"), [&] {
        const QString rafraichir = Drapeau_SQL(Option_Rafraichir_Au_Demarrage);
        const QString images = Drapeau_SQL(Option_Telechargement_Images);
        const QString avertir = Drapeau_SQL(Option_Avertir_Fin_Enchere);
        Base().Execute(QStringLiteral("UPDATE Config SET Secondes_Avant_Rafraichir = ") +
                       Nombre_SQL(Periode_Rafraichissement) + QStringLiteral(" , Rafraichir_Encheres_Au_Demarrage = ") +
                       rafraichir + QStringLiteral(" , Telechargement_Images_Encheres = ") + images +
                       QStringLiteral(" , Avertir_Fin_Enchere = ") + avertir +
                       QStringLiteral(" , Avertir_Secondes_Avant_Fin_Enchere = ") +
                       Nombre_SQL(Option_Avertir_Secondes_Avant_Fin) +
                       QStringLiteral(" , Avertir_A_Chaque_Nouvelle_Enchere = ") +
                       Drapeau_SQL(Option_Avertir_A_Chaque_Nouvelle_Enchere) + QStringLiteral(" where id=1"));
    });
}

// Sets the flag to 0 on every row of Enchere.
bool Desactiver_Declenchements_Encheres() {
    return Avec_Gestionnaire(QStringLiteral("Debug21.err"),
                             [&] { Base().Execute(QStringLiteral("UPDATE Enchere SET Declenchement_Enchere = 0")); });
}

void Desactiver_Confirmation_Reduire() {
    Avec_Gestionnaire(QStringLiteral("Debug45.err"),
                      [&] { Base().Execute(QStringLiteral("UPDATE Config SET Confirmer_Reduire_Pivex = 0")); });
}

}  // namespace Gestion_BDD

namespace Gestion_Application {

// Marks apostrophes so the text can sit inside a quoted literal, then decodes "&gt;" before
// "&amp;", so "&amp;gt;" is decoded only once, to "&gt;".
QString Preparer_Texte_Pour_BDD(QString texte) {
    texte.replace(QLatin1Char('\''), QStringLiteral("#$1$#"));
    texte.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    texte.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return texte;
}

// Undoes only the apostrophe marker; the decoded entities stay decoded. Any "#$1$#" already
// present in the original text also comes back as an apostrophe.
QString Restaurer_Texte_De_BDD(QString texte) {
    if (!texte.contains(u"#$1$#")) return texte;  // most texts: no copy, no search table
    texte.replace(QStringLiteral("#$1$#"), QStringLiteral("'"));
    return texte;
}

}  // namespace Gestion_Application
