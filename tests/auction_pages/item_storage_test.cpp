// Adding and refreshing auctions from item pages, through the HTTP client and the fake
// site, on a temporary database: what lands in Enchere, in the running table, on the
// windows and in the Pictures folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "auction_pages/http_client.h"
#include "auction_pages/wait_loop.h"
#include "foundations/globals.h"
#include "foundations/sites.h"
#include "foundations/store/auction_table.h"
#include "foundations/store/database.h"
#include "foundations/store/grids.h"
#include "foundations/texts.h"
#include "foundations/window_state.h"
#include "main_window/adding.h"
#include "support/clock_rhythm.h"
#include "support/http_test_base.h"
#include "support/temp_database.h"

namespace {

QString Message(int ligne) { return Gestion_Langues::Get_Texte_Site_Ebay(1, ligne); }

QByteArray Fixture(const QString& numero) {
    const QDir dossier(QStringLiteral(PIVEX_FIXTURES_DIR "/items"));
    const QStringList noms = dossier.entryList({QStringLiteral("*") + numero + QStringLiteral("*.html")}, QDir::Files);
    QFile f(dossier.filePath(noms.value(0)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Adresse(const QString& hote, const QString& numero) {
    return QStringLiteral("http://") + hote + QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=") + numero;
}

class ItemStorage : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        ASSERT_TRUE(pages_.isValid());
        site.Dossier_Annonces = pages_.path();
        Option_Telechargement_Images = true;
        Compte_Ebay_Utilisateur = QStringLiteral("mon_compte");
        Ligne_Selectionnee = -1;
        clics_ = 0;
        Etat_Application::Grille_1_Click = [this] {
            ++clics_;
            // What the real handler compares: the grid's row, already the new one, and 0.
            ligne_pendant_clic_ = Etat_Application::Grille_1().Row();
            selection_pendant_clic_ = Ligne_Selectionnee;
        };
        Etat_Application::Timer_Gestion_Heure().stop();
        ui::Brancher_Enchere_Ajoutee();
    }
    // A fixture page served under another item number.
    void Servir(const QString& modele, const QString& numero, const QByteArray& corps = QByteArray()) {
        QByteArray page = corps.isEmpty() ? Fixture(modele) : corps;
        page.replace(modele.toLatin1(), numero.toLatin1());
        QFile f(QDir(pages_.path()).filePath(numero + QStringLiteral(".html")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(page);
    }
    // One item-page request as the add button or the refresh of an auction makes it.
    // A refresh that rewrote nothing ends as failed; an add always ends as done.
    void Demander(const QString& hote, const QString& adresse, bool rafraichir,
                  qint16 etat_attendu = Etats_Telechargement::Termine) {
        Type_Requete_Courante = Types_Requete_HTTP::Page_Objet;
        Reponse_HTTP.clear();
        Serveur_Requete = hote;
        Adresse_Requete = adresse;
        Port_Requete = 80;
        Mode_Rafraichissement = rafraichir;
        Progression::Show();
        Etat_Application::Connection_Ebay();
        ASSERT_TRUE(Gestion_Application::Attendre_Avec_DoEvents(
            [] { return Etat_Requete_Courante != Etats_Telechargement::En_Attente; }));
        EXPECT_EQ(Etat_Requete_Courante, etat_attendu);
    }
    std::unique_ptr<Dao::Recordset> Ligne(const QString& numero) {
        return Gestion_BDD::Base().OpenRecordset(
            QStringLiteral("SELECT * FROM Enchere WHERE Numero_Objet = '%1'").arg(numero));
    }
    int Nombre_Lignes() {
        auto rs = Gestion_BDD::Base().OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM Enchere"));
        return int(rs->Fields("n").Vers_Entier());
    }
    int Images_Demandees() const {
        int n = 0;
        for (const QByteArray& c : site.Chemins) n += c.endsWith(".jpg");
        return n;
    }
    QString Image(const QString& numero) const {
        return QDir(Dossier_Application()).filePath(QStringLiteral("Pictures/") + numero + QStringLiteral(".jpg"));
    }

    Base_Temporaire base_;
    QTemporaryDir pages_;
    int clics_ = 0;
    int ligne_pendant_clic_ = -1;
    int selection_pendant_clic_ = -1;
};

}  // namespace

// Every site, as the add button asks for an item: the stored row, the running table, the
// selected row and the picture.
TEST_F(ItemStorage, AddsAnItemOfEverySite) {
    // The page of each language group that has a picture.
    const char* modeles[] = {
        "", "110000000101", "220000000201", "330000000301", "440000000401", "550000000501", "660000000601"};
    for (int s = 1; s <= 15; ++s) {
        const QString domaine = Gestion_Sites_Ebay::Get_Domaine_Site_Ebay(s);
        const QString hote = domaine.count('.') >= 2 && !domaine.startsWith(QLatin1String("ebay."))
                                 ? domaine
                                 : QStringLiteral("www.") + domaine;
        const QString numero = QStringLiteral("9000000000%1").arg(s, 2, 10, QLatin1Char('0'));
        const int langue = Gestion_Sites_Ebay::Get_Langue_Site_Ebay(s);
        Servir(modeles[langue], numero);
        SCOPED_TRACE(hote.toStdString());
        const int clics_avant = clics_;
        Etat_Application::Definir_T_Adresse(Adresse(hote, numero));

        // The list is loaded again with the clock's timer running on.
        EXPECT_TRUE(Garde_Le_Rythme_De_L_Horloge([&] { Demander(hote, Adresse(hote, numero), false); }));

        auto rs = Ligne(numero);
        ASSERT_FALSE(rs->Eof()) << Progression::Label_Progression.toStdString();
        EXPECT_EQ(rs->Fields("Pays_Site_Ebay").Vers_Entier(), s);
        EXPECT_GT(rs->Fields("Enchere_En_Cours").Vers_Double(), 0);
        EXPECT_FALSE(rs->Fields("Titre_Enchere").Vers_Texte().isEmpty());
        EXPECT_TRUE(rs->Fields("Avertir_Fin_Enchere").Vers_Booleen_Oui());  // the end notice is on
        EXPECT_EQ(rs->Fields("Avertir_Secondes_Avant_Fin_Enchere").Vers_Entier(), -1);
        EXPECT_TRUE(Tab_Numero_Objet.contains(numero));
        const int ligne = int(Tab_Numero_Objet.indexOf(numero));
        EXPECT_EQ(Etat_Application::Grille_1().Row(), ligne);
        EXPECT_EQ(Tab_Pays_Site_Ebay.value(ligne), s);
        EXPECT_EQ(clics_, clics_avant + 1);
        EXPECT_EQ(ligne_pendant_clic_, ligne);  // selected before the click...
        EXPECT_EQ(selection_pendant_clic_, 0);  // ...which then always fills the panels
        EXPECT_EQ(Ligne_Selectionnee, 0);
        EXPECT_TRUE(Etat_Application::T_Adresse.isEmpty());
        EXPECT_FALSE(Progression::Charge);
        EXPECT_TRUE(QFile::exists(Image(numero)));
    }
    EXPECT_EQ(Nombre_Lignes(), 15);
}

// A new auction gets the warnings of the settings window (its lead time, the notice of each
// new bid, the end notice) in their stored form; the other warnings start off.
TEST_F(ItemStorage, ANewAuctionStartsWithTheWarningsOfTheSettings) {
    struct Cas {
        const char* numero;
        qint32 secondes;
        bool nouvelle_enchere;
        bool fin;
        const char* stocke;  // lead time / amount / maximum passed / each new bid / end
    };
    const Cas cas[] = {
        {"900000000001", -1, false, true, "-1/-1/-1/-1/1"},  // a fresh database's settings
        {"900000000002", 5400, true, false, "5400/-1/-1/1/-1"},
        {"900000000003", 60, true, true, "60/-1/-1/1/1"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        Option_Avertir_Secondes_Avant_Fin = c.secondes;
        Option_Avertir_A_Chaque_Nouvelle_Enchere = c.nouvelle_enchere;
        Option_Avertir_Fin_Enchere = c.fin;
        Servir("110000000101", c.numero);
        Demander("www.ebay.fr", Adresse("www.ebay.fr", c.numero), false);
        auto rs = Ligne(c.numero);
        ASSERT_FALSE(rs->Eof()) << Progression::Label_Progression.toStdString();
        QStringList valeurs;
        for (const char* col :
             {"Avertir_Secondes_Avant_Fin_Enchere", "Avertir_Si_Enchere_Depasse_Montant", "Avertir_Si_Prix_Max_Depasse",
              "Avertir_A_Chaque_Nouvelle_Enchere", "Avertir_Fin_Enchere"})
            valeurs << rs->Fields(QString::fromLatin1(col)).Vers_Texte();
        EXPECT_EQ(valeurs.join(QLatin1Char('/')), QString::fromLatin1(c.stocke));
        const int ligne = int(Tab_Numero_Objet.indexOf(QString::fromLatin1(c.numero)));
        EXPECT_EQ(Tab_Avertir_Secondes_Avant_Fin_Enchere.value(ligne), c.secondes);
        EXPECT_EQ(Tab_Avertir_A_Chaque_Nouvelle_Enchere.value(ligne), c.nouvelle_enchere ? 1 : -1);
        EXPECT_EQ(Tab_Avertir_Fin_Enchere.value(ligne), c.fin ? 1 : -1);
    }
}

TEST_F(ItemStorage, AStoredItemIsRefusedWithoutDownload) {
    Servir("110000000101", "110000000101");
    Demander("www.ebay.fr", Adresse("www.ebay.fr", "110000000101"), false);
    ASSERT_EQ(Nombre_Lignes(), 1);
    const int images = Images_Demandees();
    QFile::remove(Image("110000000101"));
    Etat_Application::Definir_T_Adresse(Adresse("www.ebay.fr", "110000000101"));

    Demander("www.ebay.fr", Adresse("www.ebay.fr", "110000000101"), false);

    EXPECT_EQ(Progression::Label_Progression, Message(24));
    EXPECT_EQ(Progression::Label_Progression_Couleur, 255);
    EXPECT_TRUE(Progression::Charge);
    EXPECT_TRUE(Etat_Application::T_Adresse.isEmpty());
    EXPECT_EQ(Images_Demandees(), images);
    EXPECT_FALSE(QFile::exists(Image("110000000101")));
    EXPECT_EQ(Nombre_Lignes(), 1);
}

TEST_F(ItemStorage, NoPictureWhenTheOptionIsOff) {
    Option_Telechargement_Images = false;
    Servir("330000000301", "330000000301");
    Demander("www.ebay.co.uk", Adresse("www.ebay.co.uk", "330000000301"), false);
    EXPECT_EQ(Nombre_Lignes(), 1);
    EXPECT_EQ(Images_Demandees(), 0);
    EXPECT_FALSE(QFile::exists(Image("330000000301")));
    EXPECT_NE(Progression::Label_Progression, Message(23));  // and no picture status line
}

TEST_F(ItemStorage, ARefusedPageStoresNothing) {
    QByteArray sans_prix = Fixture("110000000101");
    sans_prix.replace("EUR 12,50", "EUR 0,00").replace("EUR 45,00", "-");
    Servir("110000000101", "110000000101", sans_prix);
    Demander("www.ebay.fr", Adresse("www.ebay.fr", "110000000101"), false);
    EXPECT_EQ(Nombre_Lignes(), 0);
    EXPECT_EQ(Progression::Label_Progression, Message(22));
    EXPECT_EQ(Images_Demandees(), 0);
}

// A refresh rewrites the columns that come from the page and nothing else.
TEST_F(ItemStorage, RefreshChangesOnlyThePageColumns) {
    const QString numero = QStringLiteral("110000000104");
    Servir(numero, numero);
    Demander("cafr.ebay.ca", Adresse("cafr.ebay.ca", numero), false);
    ASSERT_EQ(Nombre_Lignes(), 1);
    base_.Executer(QStringLiteral(
        "UPDATE Enchere SET Statut_Enchere = 1, Devise_Enchere = 5, Montant_Achat_Immediat = 999, "
        "Montant_Devise_Achat_Immediat = 77, Pays_Site_Ebay = 7, Enchere_Ebay_Motors = -1, Avertir_Fin_Enchere = 0, "
        "Prix_Max = 55, Commentaire_Enchere = 'note' WHERE Numero_Objet = '110000000104'"));

    QByteArray nouvelle = Fixture(numero);
    nouvelle.replace("EUR 20,12", "EUR 27,40")
        .replace("C $30,00", "C $41,00")
        .replace("3 ench", "5 ench")
        .replace("Canot de c", "Grand canot de c")
        .replace("C $75,00", "C $80,00")
        .replace("cedre_et_cie", "cedre_et_fils");
    Servir(numero, numero, nouvelle);
    const int images = Images_Demandees();
    Demander("cafr.ebay.ca", Adresse("cafr.ebay.ca", numero), true);

    auto rs = Ligne(numero);
    ASSERT_FALSE(rs->Eof());
    EXPECT_DOUBLE_EQ(rs->Fields("Enchere_En_Cours").Vers_Double(), 27.4);
    EXPECT_DOUBLE_EQ(rs->Fields("Montant_Devise_Enchere_En_Cours").Vers_Double(), 41);
    EXPECT_EQ(rs->Fields("Nombre_Encheres").Vers_Entier(), 5);
    EXPECT_TRUE(rs->Fields("Titre_Enchere").Vers_Texte().startsWith(QStringLiteral("Grand canot")));
    EXPECT_EQ(rs->Fields("Pseudo_Vendeur").Vers_Texte(), "cedre_et_fils");
    // Left as stored.
    EXPECT_EQ(rs->Fields("Statut_Enchere").Vers_Entier(), 1);
    EXPECT_EQ(rs->Fields("Devise_Enchere").Vers_Entier(), 5);
    EXPECT_DOUBLE_EQ(rs->Fields("Montant_Achat_Immediat").Vers_Double(), 999);
    EXPECT_DOUBLE_EQ(rs->Fields("Montant_Devise_Achat_Immediat").Vers_Double(), 77);
    EXPECT_EQ(rs->Fields("Pays_Site_Ebay").Vers_Entier(), 7);
    EXPECT_EQ(rs->Fields("Avertir_Fin_Enchere").Vers_Entier(), 0);
    EXPECT_DOUBLE_EQ(rs->Fields("Prix_Max").Vers_Double(), 55);
    EXPECT_EQ(rs->Fields("Commentaire_Enchere").Vers_Texte(), "note");
    EXPECT_EQ(Images_Demandees(), images);
}

// A refresh that gets another item, or a page cut short, leaves the stored row as it is.
TEST_F(ItemStorage, RefreshNeverOverwritesWithTheWrongPage) {
    const QString numero = QStringLiteral("220000000201");
    Servir(numero, numero);
    Demander("www.ebay.de", Adresse("www.ebay.de", numero), false);
    ASSERT_EQ(Nombre_Lignes(), 1);

    // The site answers the request with the page of another item.
    QByteArray autre = Fixture(numero);
    autre.replace("EUR 23,00", "EUR 61,00");
    autre.replace(numero.toLatin1(), "220000000999");
    site.Definir(QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=") + numero, Faux_Ebay::Reponse::Page(autre));
    Demander("www.ebay.de", Adresse("www.ebay.de", numero), true, Etats_Telechargement::Echoue);
    EXPECT_EQ(Progression::Label_Progression, Message(22));
    EXPECT_DOUBLE_EQ(Ligne(numero)->Fields("Enchere_En_Cours").Vers_Double(), 23);
    EXPECT_EQ(Nombre_Lignes(), 1);

    // The page stops before its end and the server closes the connection.
    QByteArray coupee = Fixture(numero);
    coupee.replace("EUR 23,00", "EUR 0,01");
    coupee.truncate(coupee.indexOf("</body>"));
    Faux_Ebay::Reponse r = Faux_Ebay::Reponse::Page(coupee);
    r.Longueur = false;
    site.Definir(QStringLiteral("/itm/ws/eBayISAPI.dll?ViewItem&item=") + numero, r);
    Progression::Label_Progression.clear();
    Demander("www.ebay.de", Adresse("www.ebay.de", numero), true, Etats_Telechargement::Echoue);
    EXPECT_EQ(Progression::Label_Progression, Message(22));
    EXPECT_DOUBLE_EQ(Ligne(numero)->Fields("Enchere_En_Cours").Vers_Double(), 23);
}

// A refresh is done only when the auction it asked for is stored and took the page: not when
// the auction left the store while its page was awaited, nor for an address naming no item.
TEST_F(ItemStorage, RefreshIsDoneOnlyForTheStoredAuctionItAskedFor) {
    const QString numero = QStringLiteral("220000000201");
    Servir(numero, numero);
    Demander("www.ebay.de", Adresse("www.ebay.de", numero), true, Etats_Telechargement::Echoue);
    EXPECT_EQ(Nombre_Lignes(), 0);

    Demander("www.ebay.de", Adresse("www.ebay.de", numero), false);
    ASSERT_EQ(Nombre_Lignes(), 1);
    QByteArray autre = Fixture(numero);
    autre.replace("EUR 23,00", "EUR 61,00");
    site.Definir(Adresse(QString(), QString()).mid(7), Faux_Ebay::Reponse::Page(autre));
    Demander("www.ebay.de", Adresse("www.ebay.de", QString()), true, Etats_Telechargement::Echoue);
    EXPECT_DOUBLE_EQ(Ligne(numero)->Fields("Enchere_En_Cours").Vers_Double(), 23);
}
