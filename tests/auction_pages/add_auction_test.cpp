// The whole road of adding an auction, over the network: the item page from the fake
// site, the analysis, the picture, the stored row.
#include <QDir>
#include <QFile>

#include "auction_pages/http_client.h"
#include "auction_pages/wait_loop.h"
#include "foundations/store/auction_records.h"
#include "foundations/store/database.h"
#include "support/http_test_base.h"
#include "support/temp_database.h"

namespace {
// Each test gets a temporary store and the fake site serving the fixture folder, with picture
// download on unless a test turns it off.
class AddAuction : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        site.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        Option_Telechargement_Images = true;
    }
    // The add button's request for the lamp; true when the wait ended on a result.
    static bool Ajouter_Lampe() {
        // Sets the globals that the request layer reads, then starts the exchange. The wait pumps
        // events until the request state leaves En_Attente, and gives false if it never does.
        Type_Requete_Courante = Types_Requete_HTTP::Page_Objet;
        Reponse_HTTP.clear();
        Serveur_Requete = QStringLiteral("cgi.ebay.fr");
        Adresse_Requete = QStringLiteral("http://cgi.ebay.fr") + Chemin_Lampe;
        Port_Requete = 80;
        Mode_Rafraichissement = false;
        Etat_Application::Connection_Ebay();
        return Gestion_Application::Attendre_Avec_DoEvents(
            [] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; });
    }
    // The lamp's stored row, column by column.
    static QStringList Ligne_Lampe() {
        // Looks the row up by item number; an empty list means no row was stored.
        auto rs = Gestion_BDD::Base().OpenRecordset(
            QStringLiteral("SELECT * FROM Enchere WHERE Numero_Objet = '110000000101'"));
        if (rs->Eof()) return {};
        QStringList valeurs;
        // Each column is read as text and kept as "column=value", so two lists compare every
        // parsed field.
        for (const char* colonne : {"Titre_Enchere", "Nombre_Encheres", "Enchere_En_Cours", "Montant_Achat_Immediat",
                                    "Frais_Livraison", "Enchere_Minimum", "Fin_Enchere", "Pseudo_Vendeur",
                                    "Profil_Evaluation", "Evaluations_Positives", "Power_Seller"})
            valeurs << QString::fromLatin1(colonne) + QLatin1Char('=') +
                           rs->Fields(QString::fromLatin1(colonne)).Vers_Texte();
        return valeurs;
    }
    static inline const QString Chemin_Lampe = QStringLiteral("/ws/eBayISAPI.dll?ViewItem&item=110000000101");
    Base_Temporaire base;
};
}  // namespace

TEST_F(AddAuction, ItemPageFromTheSiteBecomesAStoredAuctionWithItsPicture) {
    Type_Requete_Courante = Types_Requete_HTTP::Page_Objet;
    Reponse_HTTP.clear();
    Serveur_Requete = QStringLiteral("cgi.ebay.fr");
    Adresse_Requete = QStringLiteral("http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=110000000101");
    Port_Requete = 80;
    Mode_Rafraichissement = false;
    Etat_Application::Connection_Ebay();
    ASSERT_TRUE(Gestion_Application::Attendre_Avec_DoEvents(
        [] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; }));
    // On failure the progress label is printed to show where the add stopped.
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    EXPECT_TRUE(Gestion_BDD::Verifier_Enchere_Existe(QStringLiteral("110000000101")))
        << Progression::Label_Progression.toStdString();
    // The picture is saved under the store's Pictures folder, named by item number, and the fake
    // site records that the image path was asked for.
    EXPECT_TRUE(QFile::exists(QDir(base.Dossier()).filePath(QStringLiteral("Pictures/110000000101.jpg"))));
    EXPECT_TRUE(site.Chemins.contains("/fr/110000000101_1.jpg"));
}

// The same page sent in chunks of 1 to 100 bytes, the connection kept open as a server
// does for "Keep-Alive", is stored exactly as when it is sent plainly.
TEST_F(AddAuction, AChunkedItemPageIsStoredAsAPlainOne) {
    // Pictures are off, so only the page exchange decides the stored row.
    Option_Telechargement_Images = false;
    ASSERT_TRUE(Ajouter_Lampe());
    const QStringList simple = Ligne_Lampe();
    ASSERT_FALSE(simple.isEmpty()) << Progression::Label_Progression.toStdString();
    // Checks first that the plain send itself parsed the fixture's bid count.
    ASSERT_TRUE(simple.contains(QStringLiteral("Nombre_Encheres=7"))) << simple.join(QLatin1Char(' ')).toStdString();
    // The row is deleted so that the second add stores the item afresh instead of finding it
    // already there.
    ASSERT_TRUE(Gestion_BDD::Supprimer_Enchere_BDD(QStringLiteral("110000000101")));

    QFile fichier(QStringLiteral(PIVEX_FIXTURES_DIR "/items/fr_lampe_achat_immediat_110000000101.html"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    Faux_Ebay::Reponse fragmentee = Faux_Ebay::Reponse::Page(fichier.readAll());
    fragmentee.Fragmente = true;
    // taille runs 1, 10, 19 and so on up to 100, and each step adds the pair taille and 101 -
    // taille (1/100, 10/91, …, 100/1): 24 chunk sizes.
    for (int taille = 1; taille <= 100; taille += 9) fragmentee.Tailles_Fragments << taille << 101 - taille;
    // The connection stays open after the body, so the end of the reply cannot be seen from a
    // closed connection.
    fragmentee.Apres_Envoi = Faux_Ebay::Reponse::Garder;
    site.Definir(Chemin_Lampe, fragmentee);
    ASSERT_TRUE(Ajouter_Lampe());
    EXPECT_EQ(Etat_Requete_Courante, Etats_Telechargement::Termine);
    // The whole row must equal the row from the plain send, column by column.
    EXPECT_EQ(Ligne_Lampe(), simple) << Progression::Label_Progression.toStdString();
}
