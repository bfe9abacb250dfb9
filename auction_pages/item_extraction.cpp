#include "auction_pages/item_extraction.h"

#include <QTimer>

#include "auction_pages/downloads.h"
#include "auction_pages/item_page_tables.h"
#include "foundations/diagnostics.h"
#include "foundations/ebay_dates.h"
#include "foundations/globals.h"
#include "foundations/reg_exp.h"
#include "foundations/sites.h"
#include "foundations/store/auction_lists.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/text_repair.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"

namespace Gestion_Sites_Ebay {

namespace {

constexpr int Ligne_Extraction_Impossible = 22;
constexpr int Ligne_Telechargement_Image = 23;
constexpr int Ligne_Annonce_Existante = 24;

enum class Issue { Aucun_Cas, Pris, Echec };

// The case trial: each case in order until one gives a non-empty text that the field
// accepts (accepter takes the value and answers true).
template <typename F>
Issue Essayer(const Class_Infos_Extraire_Enchere* liste, const Gestion_Application::Recherche_Texte& page,
              F&& accepter) {
    if (!liste) return Issue::Aucun_Cas;
    const qint16 n = liste->Nombre_Cas();
    if (n < 1) return Issue::Aucun_Cas;
    for (qint16 i = 1; i <= n; ++i) {
        const QString v = liste->Extraire_Valeur(page, i);
        if (!v.isEmpty() && accepter(v)) return Issue::Pris;
    }
    return Issue::Echec;
}

// The first match of a pattern, case ignored; "" when none.
QString Premiere_Correspondance(const QString& motif, const QString& texte) {
    RegExp re;
    re.Pattern = motif;
    re.IgnoreCase = true;
    re.Global = false;
    const QList<Correspondance> m = re.Execute(texte);
    return m.isEmpty() ? QString() : m.first().Value;
}

qint16 Devise_Du_Texte(const QString& texte) {
    const QString mot = Premiere_Correspondance(QStringLiteral(u"[a-zA-Z]+|\u00A3"), texte);
    if (mot.isEmpty()) return -1;
    return Get_Code_Devise(mot);
}

Infos_Enchere_Extraites Refus(Infos_Enchere_Extraites infos, int ligne) {
    infos.Refusee = true;
    infos.Message_Refus = Gestion_Langues::Get_Texte_Site_Ebay(Gestion_Langues::Langue_Francais, ligne);
    return infos;
}

}  // namespace

QString Numero_Objet_Demande(const QString& adresse) {
    const qsizetype p = Gestion_Application::Minuscules_Recherche(adresse).lastIndexOf(QLatin1String("item="));
    if (p < 0) return QString();
    qsizetype fin = p + 5;
    while (fin < adresse.size() && adresse.at(fin) >= u'0' && adresse.at(fin) <= u'9') ++fin;
    return adresse.mid(p + 5, fin - p - 5);
}

Infos_Enchere_Extraites Lire_Infos_Enchere(const QString& page, const QString& serveur, const QString& adresse,
                                           bool mode_rafraichissement, const Arguments_Extraction& a) {
    Infos_Enchere_Extraites r;
    const auto liste = [&a](int champ) { return a.Listes[size_t(champ)]; };
    const qint16 site = qint16(Get_Site_Ebay(serveur).toInt());
    r.Pays_Site_Ebay = site;
    const auto montant = [site](const QString& v) { return Convertir_Prix_Selon_Site(v, site); };
    // Every field searches the same page: what one search has shown serves the next ones.
    const Gestion_Application::Recherche_Texte recherche(page);

    // A page cut before its end may lack any field and must not be stored.
    if (!recherche.Contient(QStringLiteral("</html>"))) return Refus(r, Ligne_Extraction_Impossible);

    // 1. Picture address, over the page read with its apostrophes as double quotes.
    if (!mode_rafraichissement) {
        const Gestion_Application::Recherche_Texte guillemets(page, true);
        Essayer(liste(Champ_Adresse_Image), guillemets, [&r](const QString& v) {
            r.Adresse_Image = QStringLiteral("http://") + v;
            return true;
        });
    }

    // 2. End date.
    if (Essayer(liste(Champ_Fin_Enchere), recherche, [&r](const QString& v) {
            Date d = r.Fin_Enchere;
            if (!Gestion_Date_Heure::Convertir_Date_Ebay(v, d)) return false;
            r.Fin_Enchere = d;
            return true;
        }) == Issue::Echec)
        return Refus(r, Ligne_Extraction_Impossible);

    // 3. Seller, 4. status.
    if (Essayer(liste(Champ_Pseudo_Vendeur), recherche, [&r](const QString& v) {
            if (Gestion_Application::Contient_Guillemet_Ou_Apostrophe(v)) return false;
            r.Pseudo_Vendeur = v;
            return true;
        }) == Issue::Echec)
        r.Pseudo_Vendeur = QStringLiteral("??????????");
    r.Statut_Enchere = (r.Pseudo_Vendeur == Compte_Ebay_Utilisateur) ? 2 : 0;

    // 5. Feedback score.
    if (Essayer(liste(Champ_Profil_Evaluation), recherche, [&r](const QString& v) {
            const QString m = Premiere_Correspondance(QStringLiteral("[-]?[0-9]+"), v);
            if (m.isEmpty()) return false;
            bool ok = false;
            const qint32 n = m.toInt(&ok);
            if (ok) r.Profil_Evaluation = n;  // beyond 32 bits: the value stays
            return true;
        }) == Issue::Echec)
        r.Profil_Evaluation = 0;

    // 6. Positive-feedback percentage.
    if (Essayer(liste(Champ_Evaluations_Positives), recherche, [&](const QString& v) {
            const double x = montant(v);
            if (!(x <= 100)) return false;
            r.Evaluations_Positives = x;
            return true;
        }) == Issue::Echec)
        r.Evaluations_Positives = 0;

    // 7. PowerSeller mark, anywhere in the reply.
    r.Power_Seller = recherche.Contient(a.Texte_Power_Seller) ? 1 : 0;

    // 8. Title.
    if (Essayer(liste(Champ_Titre_Enchere), recherche, [&r](const QString& v) {
            r.Titre_Enchere = v;
            return true;
        }) == Issue::Echec)
        r.Titre_Enchere = QStringLiteral("???????????????????????");

    // 9. Item number: the first run of digits.
    if (Essayer(liste(Champ_Numero_Objet), recherche, [&r](const QString& v) {
            const QString m = Premiere_Correspondance(QStringLiteral("[0-9]+"), v);
            if (m.isEmpty()) return false;
            r.Numero_Objet = m;
            return true;
        }) == Issue::Echec)
        return Refus(r, Ligne_Extraction_Impossible);
    // A refresh must get back the item it asked for.
    if (mode_rafraichissement) {
        const QString demande = Numero_Objet_Demande(adresse);
        if (demande.isEmpty() || demande != r.Numero_Objet) return Refus(r, Ligne_Extraction_Impossible);
    }

    // 10. Number of bids (no sign in the pattern).
    if (Essayer(liste(Champ_Nombre_Encheres), recherche, [&r](const QString& v) {
            const QString m = Premiere_Correspondance(QStringLiteral("[0-9]+"), v);
            if (m.isEmpty()) return false;
            bool ok = false;
            const qint32 n = m.toInt(&ok);
            if (ok) r.Nombre_Encheres = n;
            return true;
        }) == Issue::Echec)
        r.Nombre_Encheres = 0;

    // 11. Minimum next bid.
    if (Essayer(liste(Champ_Enchere_Minimum), recherche, [&](const QString& v) {
            r.Enchere_Minimum = montant(v);
            return true;
        }) == Issue::Echec)
        r.Enchere_Minimum = 0;

    // 12. Price: the current bid, else the starting price; 13. its currency.
    QString texte_prix;
    const auto prendre_prix = [&](const QString& v) {
        const double x = montant(v);
        if (!(x > 0)) return false;
        r.Enchere_En_Cours = x;
        texte_prix = v;
        return true;
    };
    if (Essayer(liste(Champ_Enchere_En_Cours), recherche, prendre_prix) != Issue::Pris) {
        if (Essayer(liste(Champ_Prix_Depart), recherche, prendre_prix) == Issue::Echec) r.Enchere_En_Cours = 0;
    }
    if (r.Enchere_En_Cours > 0) {
        r.Devise_Enchere = Devise_Du_Texte(texte_prix);
        // 14. Converted current amount (an amount of 0 is taken).
        Essayer(liste(Champ_Montant_Environ_1), recherche, [&](const QString& v) {
            r.Montant_Devise_Enchere_En_Cours = montant(v);
            return true;
        });
    }

    // 15. Buy-it-now price; 16. its currency when the price gave none.
    QString texte_achat;
    if (Essayer(liste(Champ_Montant_Achat_Immediat), recherche, [&](const QString& v) {
            const double x = montant(v);
            if (!(x > 0)) return false;
            r.Montant_Achat_Immediat = x;
            texte_achat = v;
            return true;
        }) == Issue::Echec)
        r.Montant_Achat_Immediat = 0;
    if (r.Montant_Achat_Immediat > 0) {
        if (r.Devise_Enchere == -1) r.Devise_Enchere = Devise_Du_Texte(texte_achat);
        // 17. Converted buy-it-now amount: the second converted amount when the page
        // also shows a converted current amount, else the first.
        const int champ = r.Montant_Devise_Enchere_En_Cours > 0 ? Champ_Montant_Environ_3 : Champ_Montant_Environ_2;
        Essayer(liste(champ), recherche, [&](const QString& v) {
            r.Montant_Devise_Achat_Immediat = montant(v);
            return true;
        });
    }

    // 18. Some price is needed.
    if (!(r.Enchere_En_Cours > 0) && !(r.Montant_Achat_Immediat > 0)) return Refus(r, Ligne_Extraction_Impossible);

    // 19. Shipping cost.
    if (Essayer(liste(Champ_Frais_Livraison), recherche, [&](const QString& v) {
            r.Frais_Livraison = montant(v);
            return true;
        }) == Issue::Echec)
        r.Frais_Livraison = 0;

    // 20. eBay Motors.
    r.Enchere_Ebay_Motors = Gestion_Application::Minuscules_Recherche(adresse).contains(QLatin1String("/ebaymotors/"));

    // The item number reaches SQL text and a file name: digits only.
    if (!Gestion_BDD::Numero_Objet_Valide(r.Numero_Objet)) return Refus(r, Ligne_Extraction_Impossible);
    return r;
}

namespace {

// The page's auction under the fields of a stored one, its texts taken from the page's
// values (not copied: a title can be large).
Enchere_En_Memoire Enchere_De_La_Page(Infos_Enchere_Extraites& r) {
    Enchere_En_Memoire e;
    e.Numero_Objet = r.Numero_Objet;
    e.Titre_Enchere = std::move(r.Titre_Enchere);
    e.Nombre_Encheres = r.Nombre_Encheres;
    e.Enchere_En_Cours = r.Enchere_En_Cours;
    e.Fin_Enchere = r.Fin_Enchere;
    e.Montant_Achat_Immediat = r.Montant_Achat_Immediat;
    e.Pays_Site_Ebay = r.Pays_Site_Ebay;
    e.Statut_Enchere = r.Statut_Enchere;
    e.Pseudo_Vendeur = std::move(r.Pseudo_Vendeur);
    e.Profil_Evaluation = r.Profil_Evaluation;
    e.Evaluations_Positives = r.Evaluations_Positives;
    e.Power_Seller = r.Power_Seller;
    e.Devise_Enchere = r.Devise_Enchere;
    e.Montant_Devise_Enchere_En_Cours = r.Montant_Devise_Enchere_En_Cours;
    e.Montant_Devise_Achat_Immediat = r.Montant_Devise_Achat_Immediat;
    e.Enchere_Minimum = r.Enchere_Minimum;
    e.Enchere_Ebay_Motors = r.Enchere_Ebay_Motors ? 1 : 0;
    e.Frais_Livraison = r.Frais_Livraison;
    return e;
}

}  // namespace

void Enregistrer_Infos_Enchere(Infos_Enchere_Extraites r, bool mode_rafraichissement) {
    const auto refuser = [mode_rafraichissement](const QString& message) {
        if (mode_rafraichissement) {
            // See the reply handling: a refresh leaves the address box alone and reports
            // to whichever waiting window is up.
            Gestion_Application::Ecrire_Message_Etat(message, true);
            return;
        }
        Etat_Application::Definir_T_Adresse(QString());
        if (Etat_Application::Desactiver_Photo_Ajouter) Etat_Application::Desactiver_Photo_Ajouter();
        Progression::Afficher_Message(message, true);
    };
    if (r.Refusee) {
        refuser(r.Message_Refus);
        return;
    }

    if (mode_rafraichissement) {
        // The refresh of all writes its pages in lots: this page goes into the open one.
        const Gestion_BDD::Lots_Ecritures::Ecriture ecriture;
        // The update names the auction by its item number and changes nothing when the
        // auction has left the store while its page was awaited (ended, deleted): the
        // refresh succeeded only if the auction is still there to hold the page.
        Rafraichissement_Reussi = Gestion_BDD::Mettre_A_Jour_Enchere_BDD(Enchere_De_La_Page(r)) &&
                                  Gestion_BDD::Verifier_Enchere_Existe(r.Numero_Objet);
        return;
    }

    if (Gestion_BDD::Verifier_Enchere_Existe(r.Numero_Objet)) {
        refuser(Gestion_Langues::Get_Texte_Site_Ebay(Gestion_Langues::Langue_Francais, Ligne_Annonce_Existante));
        return;
    }
    if (!r.Adresse_Image.isEmpty() && Option_Telechargement_Images) {
        Progression::Afficher_Message(
            Gestion_Langues::Get_Texte_Site_Ebay(Gestion_Langues::Langue_Francais, Ligne_Telechargement_Image), false);
        Gestion_Application::Telecharger_Image_Enchere(r.Adresse_Image, r.Numero_Objet);
        // The program quit while the picture came: the store is closed, the addition ends
        // here with nothing stored.
        if (Application_En_Fermeture) return;
    }
    // A new auction starts with the warnings of the settings window.
    Enchere_En_Memoire enchere = Enchere_De_La_Page(r);
    enchere.Avertir_Secondes_Avant_Fin_Enchere = Option_Avertir_Secondes_Avant_Fin;
    enchere.Avertir_Si_Prix_Max_Depasse = 0;
    enchere.Avertir_A_Chaque_Nouvelle_Enchere = Option_Avertir_A_Chaque_Nouvelle_Enchere ? 1 : 0;
    enchere.Avertir_Fin_Enchere = Option_Avertir_Fin_Enchere ? 1 : 0;
    if (!Gestion_BDD::Ajouter_Enchere_BDD(enchere)) {
        // The store refused the row: nothing is watched, so nothing may look added. The
        // address stays in its box for another try once the cause is mended.
        Progression::Afficher_Message(
            Gestion_Langues::Get_Texte_Enregistrement(Gestion_Langues::Langue_Francais,
                                                      Gestion_Langues::Ligne_Annonce_Non_Enregistree),
            true);
        return;
    }
    // The title is stored: the reload below reads it back, so it is not held twice meanwhile.
    enchere.Titre_Enchere = QString();
    if (Etat_Application::Montrer_Enchere_Ajoutee) Etat_Application::Montrer_Enchere_Ajoutee(r.Numero_Objet);
}

void Extraire_Infos_Enchere(const Extractions_Annonce& e) {
    Arguments_Extraction a;
    a.Listes[Champ_Titre_Enchere] = &e.Extraction_Titre_Enchere;
    a.Listes[Champ_Fin_Enchere] = &e.Extraction_Fin_Enchere;
    a.Listes[Champ_Nombre_Encheres] = &e.Extraction_Nombre_Encheres;
    a.Listes[Champ_Enchere_En_Cours] = &e.Extraction_Enchere_En_Cours;
    a.Listes[Champ_Prix_Depart] = &e.Extraction_Prix_Depart;
    a.Listes[Champ_Montant_Achat_Immediat] = &e.Extraction_Montant_Achat_Immediat;
    a.Listes[Champ_Numero_Objet] = &e.Extraction_Numero_Objet;
    a.Listes[Champ_Pseudo_Vendeur] = &e.Extraction_Pseudo_Vendeur;
    a.Listes[Champ_Profil_Evaluation] = &e.Extraction_Profil_Evaluation;
    a.Listes[Champ_Evaluations_Positives] = &e.Extraction_Evaluations_Positives;
    a.Texte_Power_Seller = e.VS_Texte_Power_Seller;
    a.Listes[Champ_Adresse_Image] = &e.Extraction_Adresse_Image;
    a.Listes[Champ_Montant_Environ_1] = &e.Extraction_Montant_Environ_1;
    a.Listes[Champ_Montant_Environ_2] = &e.Extraction_Montant_Environ_2;
    a.Listes[Champ_Montant_Environ_3] = &e.Extraction_Montant_Environ_3;
    a.Listes[Champ_Enchere_Minimum] = &e.Extraction_Enchere_Minimum;
    a.Listes[Champ_Frais_Livraison] = &e.Extraction_Frais_Livraison;
    const bool rafraichir = Mode_Rafraichissement;
    Enregistrer_Infos_Enchere(Lire_Infos_Enchere(Reponse_HTTP, Serveur_Requete, Adresse_Requete, rafraichir, a),
                              rafraichir);
}

}  // namespace Gestion_Sites_Ebay
